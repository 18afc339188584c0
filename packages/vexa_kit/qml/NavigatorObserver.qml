import QtQuick

// Told about every change of a navigator's stack. For the first route `previousRoute` is empty; on
// a pop, `route` is the page that left and `previousRoute` the one now on top; a removal (a route
// taken off where it is, not necessarily the top one) names the route and the one now on top.
QtObject {
    signal didPush(string route, string previousRoute)
    signal didPop(string route, string previousRoute)
    signal didRemove(string route, string topRoute)
}
