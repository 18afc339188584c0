#pragma once
// The route stack as the routes pushed on it see it: what a declarative view that owns a route (the
// kit's Dialog) needs to show it, to tell whether it is still there and on top, and to close it. The
// navigator's OverlayRouteStack is the real one; tests drive a view over a stand-in.

#include <QVariant>

namespace varnel::vexa_kit {

class OverlayRoute;

class RouteStack {
public:
    virtual ~RouteStack() = default;

    // Puts `route` on top and takes ownership of it.
    virtual void push(OverlayRoute* route) = 0;
    // Takes the topmost route off, completing it with `result` (invalid: no value).
    virtual void pop(const QVariant& result) = 0;
    // Takes `route` off where it is, without a value and without its exit transition.
    virtual void remove(OverlayRoute* route) = 0;
    // On the stack and not yet popped or removed.
    virtual bool isActive(const OverlayRoute* route) const = 0;
    virtual bool isTopmost(const OverlayRoute* route) const = 0;
};

} // namespace varnel::vexa_kit
