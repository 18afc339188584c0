/*
 * Finds the page an item sits in and relays that page's transition values to QML. The host creates
 * one RouteAnimations per page on demand; a RouteTransition asks the host for it and passes on its
 * change signals. Whenever the link to the host changes, the reader looks its page up again.
 */
#include "vexa_kit/window/route_transition.h"

#include "vexa_kit/theme/scope_tree.h"
#include "vexa_kit/window/overlay_route.h"

namespace varnel::vexa_kit {

RouteTransitionHost::RouteTransitionHost(QObject* parent) : QObject(parent) {}

RouteAnimations* RouteTransitionHost::of(QQuickItem* page) const
{
    if (!page)
        return nullptr;
    // Direct children only, so the values of a page in a nested navigator are not mistaken for
    // this page's own.
    if (auto* existing = page->findChild<RouteAnimations*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new RouteAnimations(page);
}

RouteAnimations* RouteTransitionHost::enclosing(QObject* subject) const
{
    auto* navigator = qobject_cast<QQuickItem*>(parent());
    if (!navigator)
        return nullptr;
    // The navigator's own pages, and the pages of the routes it holds on the overlay.
    const auto isPage = [navigator](QQuickItem* at) {
        return at->parentItem() == navigator || qobject_cast<OverlayRoutePage*>(at) != nullptr;
    };
    auto* item = qobject_cast<QQuickItem*>(subject);
    // The subject may itself be the page, so it is tested before the search through its ancestors.
    QQuickItem* page = item && isPage(item) ? item : ScopeTree::nearest(subject, isPage);
    return of(page);
}

void RouteTransitionHost::componentComplete()
{
    if (auto* navigator = qobject_cast<QQuickItem*>(parent()))
        published_.emplace(navigator, QPointer(this));
}

RouteTransition::RouteTransition(QObject* attachee)
    : QObject(attachee), attachee_(attachee), link_(ScopeLink<RouteTransitionHostValue>::at(attachee))
{
    // Without a link the reader keeps its defaults, 1 and 0, and never signals.
    if (!link_)
        return;
    connect(link_, &ScopeLinkBase::changed, this, &RouteTransition::follow);
    follow();
}

// A new host above (the page was placed in a navigator, or moved to another) means another page.
void RouteTransition::follow()
{
    RouteTransitionHost* host = link_ ? link_->value().data() : nullptr;
    RouteAnimations* animations = host ? host->enclosing(attachee_) : nullptr;
    // The same page again keeps its connections; connecting twice would emit changed twice per
    // step.
    if (animations == animations_)
        return;
    // Otherwise the page left behind would go on emitting changed here. On the first call the
    // handles are empty and this does nothing.
    disconnect(primaryWatch_);
    disconnect(secondaryWatch_);
    animations_ = animations;
    if (animations) {
        primaryWatch_ = connect(animations, &RouteAnimations::primaryChanged, this, &RouteTransition::changed);
        secondaryWatch_ = connect(animations, &RouteAnimations::secondaryChanged, this, &RouteTransition::changed);
    }
    // Emitted when the page is lost too, as inRoute and both values then fall back to their
    // defaults.
    emit changed();
}

RouteTransition* RouteTransition::qmlAttachedProperties(QObject* object)
{
    return new RouteTransition(object);
}

} // namespace varnel::vexa_kit
