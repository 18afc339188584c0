/*
 * Takes a page's push and pop durations from the resolved transition and decides which
 * neighbouring routes it can animate against.
 */
#include "vexa_kit/window/route_page.h"

namespace varnel::vexa_kit {

RoutePageRoute::Timing RoutePageRoute::timing(QQuickItem* navigator)
{
    const ResolvedPageTransition transition = resolvePageTransition(navigator);
    return {std::chrono::milliseconds(transition.duration), std::chrono::milliseconds(transition.reverseDuration)};
}

bool RoutePageRoute::canTransitionTo(const RouteTraits& next)
{
    // Tested first, so a full-screen page is refused even if it is a RoutePageRoute.
    if (next.isPageRoute && next.fullscreenDialog)
        return false;
    return next.isRoutePageRoute || (next.isModal && next.hasDelegatedTransition);
}

bool RoutePageRoute::canTransitionFrom(const RouteTraits& previous)
{
    return previous.isPageRoute;
}

} // namespace varnel::vexa_kit
