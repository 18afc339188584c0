import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The host's window content: the choice page, an opening's status page, or the app's own view.
Kit.VexaApp {
    id: app
    objectName: "ide.workspace.host"

    property var host: null
    property Kit.ThemeObject hostTheme

    title: "Varnel IDE"
    theme: app.hostTheme
    darkTheme: app.hostTheme
    themeMode: Kit.VexaLayerController.Dark
    home: Component {
        Item {
            IdeWorkspaceChoicePage {
                anchors.fill: parent
                visible: app.host !== null && app.host.page === 0
                host: app.host
            }
            IdeWorkspaceStatusPage {
                anchors.fill: parent
                visible: app.host !== null && app.host.page >= 1 && app.host.page <= 4
                host: app.host
            }
            // What the app builder made, when it is a view; the host owns and deletes it.
            Item {
                id: appSlot
                objectName: "ide.workspace.app"
                readonly property var view: app.host !== null ? app.host.appView : null
                anchors.fill: parent
                visible: app.host !== null && app.host.page === 5
                onViewChanged: {
                    if (appSlot.view instanceof Item) {
                        appSlot.view.parent = appSlot
                        appSlot.view.anchors.fill = appSlot
                    }
                }
            }
            // The command line's folder that was not found, and what opened instead, over the app
            // until the person closes it.
            Loader {
                active: app.host !== null && app.host.page === 5 && app.host.launchNoticeText !== ""
                y: 16
                x: parent.width - 24 - width
                width: Math.min(420, parent.width - 32)
                sourceComponent: VarnelToast {
                    objectName: "varnel.launch_notice"
                    tone: VarnelAlertStyle.Warning
                    title: app.host.launchNoticeTitle
                    message: app.host.launchNoticeText
                    onClose: app.host.dismissLaunchNotice()
                }
            }
        }
    }
}
