import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui as Ui

// The development environment's root view of one workspace scope: the kit's root in the dark mode
// with the application's two themes and toasts, the local-workspace status over the agent-team
// session list, and inside it the renewed main window made for the current sessions.
Kit.VexaApp {
    id: app
    objectName: "varnel.app"

    required property var appState

    title: app.appState.title
    theme: app.appState.lightTheme
    darkTheme: app.appState.darkTheme
    themeMode: Kit.VexaLayerController.Dark
    appBuilder: Ui.VarnelToastLayer.appBuilder
    supportedLocales: ["en_US"]
    home: Component {
        Loader {
            objectName: "varnel.app.home"
            sourceComponent: app.appState.localWorkspaceStatus !== null ? withStatus : bare

            Component {
                id: withStatus
                LocalWorkspaceStatusView {
                    status: app.appState.localWorkspaceStatus
                    AgentTeamSessionsView {
                        anchors.fill: parent
                        list: app.appState.agentTeamSessions
                        builder: app.appState.renewedShell
                        appState: app.appState
                    }
                }
            }
            Component {
                id: bare
                AgentTeamSessionsView {
                    list: app.appState.agentTeamSessions
                    builder: app.appState.renewedShell
                    appState: app.appState
                }
            }
        }
    }
}
