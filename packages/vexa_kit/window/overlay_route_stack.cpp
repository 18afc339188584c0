/*
 * Keeps a navigator's overlay routes in a list, the lowest first, and tells each route when it
 * goes on or comes off. A push adopts the route and lists it before calling its didPush; a pop or
 * removal unlists it before calling didComplete. Signals follow those calls, so listeners find the
 * list already changed. Once complete, the stack publishes itself at its navigator, which is where
 * the static lookups find it.
 */
#include "vexa_kit/window/overlay_route_stack.h"

#include "vexa_kit/popover/root_overlay.h"
#include "vexa_kit/window/overlay_route.h"

namespace varnel::vexa_kit {

OverlayRouteStack::OverlayRouteStack(QObject* parent) : QObject(parent) {}

OverlayRouteStack::~OverlayRouteStack()
{
    // The routes go with the navigator; their awaiters hear it without a value.
    const QList<OverlayRoute*> routes = routes_;
    // Emptied before the deletes, so the destroyed handlers connected in push find nothing to
    // remove and emit no signal.
    routes_.clear();
    qDeleteAll(routes);
}

OverlayRouteStack* OverlayRouteStack::of(QQuickItem* item)
{
    auto* publication = ScopePublication<OverlayRouteStackValue>::nearest(item);
    return publication ? publication->value().data() : nullptr;
}

OverlayRouteStack* OverlayRouteStack::rootOf(QQuickItem* item)
{
    OverlayRouteStack* root = of(item);
    // Each step looks up from the navigator of the stack just found, so the loop ends only if that
    // lookup starts above the navigator's own publication.
    for (OverlayRouteStack* outer = root; outer; outer = of(outer->navigator()))
        root = outer;
    return root;
}

QStringList OverlayRouteStack::names() const
{
    QStringList names;
    for (const OverlayRoute* route : routes_)
        names.append(route->name());
    return names;
}

void OverlayRouteStack::push(OverlayRoute* route)
{
    // A refused route is not adopted: its parent stays as it was.
    if (!route || routes_.contains(route) || route->isCompleted())
        return;
    route->setParent(this);
    routes_.append(route);
    // A route deleted while on the stack (its owner's doing) leaves it, unheard.
    connect(route, &QObject::destroyed, this, [this, route] {
        // False for a route already popped or removed, so its later deletion emits nothing here.
        if (routes_.removeOne(route))
            emit namesChanged();
    });
    route->didPush(this, rootOverlayOf(navigator()));
    emit namesChanged();
    emit routePushed(route->name());
}

void OverlayRouteStack::pop(const QVariant& result)
{
    popRoute(result);
}

bool OverlayRouteStack::popRoute(const QVariant& result)
{
    if (routes_.isEmpty())
        return false;
    OverlayRoute* route = routes_.takeLast();
    // The route must outlive this call, since its name is read for the signal below.
    route->didComplete(result, true);
    emit namesChanged();
    emit routePopped(route->name());
    return true;
}

void OverlayRouteStack::remove(OverlayRoute* route)
{
    if (!routes_.removeOne(route))
        return;
    route->didComplete(QVariant(), false);
    emit namesChanged();
    emit routeRemoved(route->name());
}

bool OverlayRouteStack::isActive(const OverlayRoute* route) const
{
    return route && routes_.contains(route);
}

bool OverlayRouteStack::isTopmost(const OverlayRoute* route) const
{
    return route && top() == route;
}

bool OverlayRouteStack::pushRoute(OverlayRoute* route)
{
    // Repeats the check in push, which returns nothing, so that QML learns of a refusal.
    if (!route || routes_.contains(route) || route->isCompleted())
        return false;
    push(route);
    return true;
}

void OverlayRouteStack::componentComplete()
{
    if (auto* navigator = qobject_cast<QQuickItem*>(parent()))
        published_.emplace(navigator, QPointer(this));
}

} // namespace varnel::vexa_kit
