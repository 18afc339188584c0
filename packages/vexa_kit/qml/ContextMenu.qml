import QtQuick
import varnel.vexa_kit

// Wraps a target (the child) and opens a menu of `entries` on a secondary click, with the panel's
// top-left corner at the click; on the context-menu key or Shift+F10 at the centre of the focused
// view; and through `controller.show()` at the target's centre. A second trigger closes it. With
// `menuEnabled` false nothing opens it. The target keeps its own clicks.
//
//   Kit.ContextMenu {
//       entries: [ MenuEntry { label: "이름 바꾸기"; onTriggered: rename() } ]
//       TreeRow { … }
//   }
Item {
    id: contextMenu

    default property alias child: host.data
    property alias entries: host.entries
    property alias menuEnabled: host.menuEnabled
    property alias controller: host.controller
    readonly property alias activeController: host.activeController
    readonly property alias open: host.open
    readonly property alias host: host

    implicitWidth: host.implicitWidth
    implicitHeight: host.implicitHeight

    ContextMenuHost {
        id: host
        objectName: "varnel.vexa_kit.context_menu.host"
        anchors.fill: parent
        panel: Component {
            Menu {
                objectName: "varnel.vexa_kit.context_menu.menu"
            }
        }
    }
}
