import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

// A window's route stack. The first route ("/") is `home`, else the route named "/"; `pushNamed`
// adds a page made from `routes[name]`, `popRoute` removes the top one. Covered pages stay alive,
// hidden, so they keep their state; the first route is never popped, so a window never goes blank.
// `pushRoute` adds a route object (a dialog's), whose page goes on the window's overlay above every
// page, so the page beneath stays drawn; `popRouteWith(result)` pops the topmost one, completing it
// with `result`, and `popRoute` pops it (without a value) before any page.
// Pages find the stack through the attached `T.StackView.view`; anything inside a page reads its
// transition through the attached `RouteTransition`.
T.StackView {
    id: navigator
    objectName: "varnel.vexa_kit.navigator"

    property Component home
    // Route name to Component.
    property var routes: ({})
    property list<NavigatorObserver> observers
    // The names of the routes on the stack, the first route first.
    readonly property var routeNames: names.concat(overlayRoutes.names)
    readonly property string currentRoute: routeNames.length > 0 ? routeNames[routeNames.length - 1] : ""
    property var names: []
    // The routes pushed as objects, above the pages; C++ reaches it as OverlayRouteStack::of(item).
    readonly property alias overlayRoutes: overlayRoutes

    function routeComponent(name) {
        return routes && routes[name] instanceof Component ? routes[name] : null
    }

    function pushNamed(name) {
        const page = routeComponent(name)
        if (!page) {
            console.warn("VexaNavigator: no route named", name)
            return false
        }
        const previous = currentRoute
        const pushed = push(page)
        if (!pushed)
            return false
        routeSemantics.scopeRoute(pushed)
        names = names.concat([name])
        for (let i = 0; i < observers.length; ++i)
            observers[i].didPush(name, previous)
        return true
    }

    function pushRoute(route) {
        return overlayRoutes.pushRoute(route)
    }

    // Pops the topmost route object, completing it with `result`; false when there is none.
    function popRouteWith(result) {
        return overlayRoutes.popRoute(result)
    }

    // The topmost route object (a dialog's) goes first, without a value.
    function popRoute() {
        if (overlayRoutes.depth > 0)
            return overlayRoutes.popRoute(undefined)
        if (depth <= 1)
            return false
        const popped = currentRoute
        pop()
        names = names.slice(0, depth)
        for (let i = 0; i < observers.length; ++i)
            observers[i].didPop(popped, currentRoute)
        return true
    }

    initialItem: home ? home : routeComponent("/")

    OverlayRouteStack {
        id: overlayRoutes

        onRoutePushed: name => {
            const all = navigator.names.concat(overlayRoutes.names)
            for (let i = 0; i < navigator.observers.length; ++i)
                navigator.observers[i].didPush(name, all.length > 1 ? all[all.length - 2] : "")
        }
        onRoutePopped: name => {
            const all = navigator.names.concat(overlayRoutes.names)
            for (let i = 0; i < navigator.observers.length; ++i)
                navigator.observers[i].didPop(name, all.length > 0 ? all[all.length - 1] : "")
        }
        onRouteRemoved: name => {
            const all = navigator.names.concat(overlayRoutes.names)
            for (let i = 0; i < navigator.observers.length; ++i)
                navigator.observers[i].didRemove(name, all.length > 0 ? all[all.length - 1] : "")
        }
    }

    RoutePageSemantics {
        id: routeSemantics
    }

    // Resolved where the navigator sits, so each push and each pop runs with the theme's scaling and
    // the reduced-motion setting of that moment.
    PageTransitionStyle {
        id: pageTransition
    }

    // Each page's own transition values (`primary`: its entrance and exit; `secondary`: a page
    // pushed above it and popped off it again), which its content reads as `RouteTransition`.
    RouteTransitionHost {
        id: routeAnimations
    }

    // A pushed page fades in while rising into place; a popped one sinks back while fading out. The
    // page below neither moves nor fades; it stays shown until the push is over, and only its
    // secondary value follows the page above.
    pushEnter: Transition {
        id: pushEnterTransition
        NumberAnimation {
            target: routeAnimations.of(pushEnterTransition.ViewTransition.item)
            property: "primary"
            from: 0
            to: 1
            duration: pageTransition.value.duration
        }
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: pageTransition.value.duration
            easing: pageTransition.value.enterCurve
        }
        NumberAnimation {
            property: "y"
            from: pageTransition.value.riseDistance
            to: 0
            duration: pageTransition.value.duration
            easing: pageTransition.value.enterCurve
        }
    }
    pushExit: Transition {
        id: pushExitTransition
        NumberAnimation {
            target: routeAnimations.of(pushExitTransition.ViewTransition.item)
            property: "secondary"
            from: 0
            to: 1
            duration: pageTransition.value.duration
        }
    }
    popEnter: Transition {
        id: popEnterTransition
        NumberAnimation {
            target: routeAnimations.of(popEnterTransition.ViewTransition.item)
            property: "secondary"
            from: 1
            to: 0
            duration: pageTransition.value.reverseDuration
        }
    }
    popExit: Transition {
        id: popExitTransition
        NumberAnimation {
            target: routeAnimations.of(popExitTransition.ViewTransition.item)
            property: "primary"
            from: 1
            to: 0
            duration: pageTransition.value.reverseDuration
        }
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: pageTransition.value.reverseDuration
            easing: pageTransition.value.exitCurve
        }
        NumberAnimation {
            property: "y"
            from: 0
            to: pageTransition.value.riseDistance
            duration: pageTransition.value.reverseDuration
            easing: pageTransition.value.exitCurve
        }
    }
    // Replacing is no push or pop: it changes pages at once. StackView frees a page only through
    // its transitions, so it has one, empty.
    replaceEnter: Transition {}
    replaceExit: Transition {}

    Component.onCompleted: {
        if (depth === 0)
            return
        routeSemantics.scopeRoute(currentItem)
        names = ["/"]
        for (let i = 0; i < observers.length; ++i)
            observers[i].didPush("/", "")
    }
}
