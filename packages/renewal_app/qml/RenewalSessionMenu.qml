import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// A session's context menu round the session's view: a right click opens it at the pointer, and a
// view built by `builder` gets `openMenu`, which opens (or closes) it at the view's right edge.
// Without `openAction` the session's own open action runs.
Item {
    id: menu

    required property RenewalSessionItem session
    // The wrapped view when no builder is given.
    property Component child: null
    // Builds the wrapped view; the view receives `openMenu` (a function) when it has such a property.
    property Component builder: null
    property var openAction: null
    property var openWorktreeAction: null
    property var agentSettingsAction: null
    readonly property alias model: model
    readonly property bool open: context.open

    objectName: "renewal.session.menu." + (menu.session?.id ?? "")
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    RenewalSessionMenuModel {
        id: model
        session: menu.session
        host: context.host
        openAction: menu.openAction
        openWorktreeAction: menu.openWorktreeAction
        agentSettingsAction: menu.agentSettingsAction
        icons: ({
            "terminal": terminalIcon,
            "folder-open": folderIcon,
            "copy": copyIcon,
            "git-branch": branchIcon,
            "settings": settingsIcon
        })
    }

    Component { id: terminalIcon; Kit.Icon { name: "lucide:terminal" } }
    Component { id: folderIcon; Kit.Icon { name: "lucide:folder-open" } }
    Component { id: copyIcon; Kit.Icon { name: "lucide:copy" } }
    Component { id: branchIcon; Kit.Icon { name: "lucide:git-branch" } }
    Component { id: settingsIcon; Kit.Icon { name: "lucide:settings" } }

    Kit.ContextMenu {
        id: context
        anchors.fill: parent

        Loader {
            id: content
            // A row made for a board slot reads its session from its parent while it is made.
            readonly property RenewalSessionItem rowSession: menu.session
            width: context.width
            height: context.height
            sourceComponent: menu.builder !== null ? menu.builder : menu.child
            onLoaded: {
                if (content.item.hasOwnProperty("openMenu"))
                    content.item.openMenu = function() { model.toggleFromButton() }
            }
        }
    }
}
