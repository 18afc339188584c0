#pragma once
// What the kit's navigator (VexaNavigator) does with each page it pushes: the route's fixed
// settings, the timing it reads anew at every push and every pop, and which neighbouring routes its
// fade-rise transition can run against.

#include "vexa_kit/window/page_transition_style.h"

#include <chrono>

namespace varnel::vexa_kit {

// What the route stack knows of a neighbouring route.
struct RouteTraits {
    bool isPageRoute = false;
    bool isRoutePageRoute = false;
    bool fullscreenDialog = false;
    bool isModal = false;
    bool hasDelegatedTransition = false;
};

class RoutePageRoute {
public:
    static constexpr bool maintainState = true;
    static constexpr bool fullscreenDialog = false;
    static constexpr bool allowSnapshotting = true;
    static constexpr bool barrierDismissible = false;

    static RouteTraits traits() { return {.isPageRoute = true, .isRoutePageRoute = true}; }

    struct Timing {
        std::chrono::milliseconds forward;
        std::chrono::milliseconds reverse;
    };
    // Read through the navigator, so the theme and reduced motion in force at that moment decide.
    static Timing timing(QQuickItem* navigator);

    static bool canTransitionTo(const RouteTraits& next);
    static bool canTransitionFrom(const RouteTraits& previous);
};

} // namespace varnel::vexa_kit
