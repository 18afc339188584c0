import QtQuick

// The agent-team session list: makes `builder` once with the required properties `appState` and
// `sessions`, keeps `sessions` bound to the list's current rows so the made view follows them, and
// makes it again when the builder, the state or the list changes. Without a builder an empty view
// stands in its place.
Item {
    id: view
    objectName: "varnel.app.agent_team_sessions"

    property var list: null
    property Component builder: null
    property var appState: null

    readonly property var sessions: view.list !== null ? view.list.sessions : []
    property Item built: null

    function rebuild() {
        if (view.built !== null) {
            view.built.destroy()
            view.built = null
        }
        if (view.builder === null || view.appState === null)
            return
        const made = view.builder.createObject(view, {appState: view.appState, sessions: view.sessions})
        if (made === null)
            return
        made.sessions = Qt.binding(function() { return view.sessions })
        made.anchors.fill = view
        view.built = made
    }

    onBuilderChanged: view.rebuild()
    onAppStateChanged: view.rebuild()
    onListChanged: view.rebuild()
    Component.onCompleted: view.rebuild()
}
