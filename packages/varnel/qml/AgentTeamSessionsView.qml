import QtQuick
import varnel.renewal_app

// The agent-team session list: makes `builder` once with the required properties `appState` and
// `sessions`, keeps `sessions` bound to the list's current rows so the made view follows them, and
// makes it again when the builder, the state or the list changes. Without a builder an empty view
// stands in its place. The made view sits under the task host, so the window's task slot and the
// views that open tasks in it (a managed review, the agent terminals) share its one controller.
Item {
    id: view
    objectName: "varnel.app.agent_team_sessions"

    property var list: null
    property Component builder: null
    property var appState: null

    readonly property var sessions: view.list !== null ? view.list.sessions : []
    property Item built: null
    property Item host: null

    function rebuild() {
        if (view.host !== null) {
            view.host.destroy()
            view.host = null
            view.built = null
        }
        if (view.builder === null || view.appState === null)
            return
        const host = hostMaker.createObject(view)
        const made = view.builder.createObject(host, {appState: view.appState, sessions: view.sessions})
        if (made === null) {
            host.destroy()
            return
        }
        made.sessions = Qt.binding(function() { return view.sessions })
        host.anchors.fill = view
        made.anchors.fill = host
        host.child = made
        view.host = host
        view.built = made
        // The sessions' terminals and menus open in the window's task slot, which the host holds.
        if (view.list !== null)
            view.list.context = host
    }

    Component {
        id: hostMaker

        RenewalTaskHost {
            objectName: "varnel.app.task_host"
        }
    }

    onBuilderChanged: view.rebuild()
    onAppStateChanged: view.rebuild()
    onListChanged: view.rebuild()
    Component.onCompleted: view.rebuild()
}
