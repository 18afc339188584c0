import QtQuick
import varnel.vexa_kit

// Turns its child (typically a kit button) into the opener of a menu of `entries` that drops down
// below it, left edges aligned, 4 px down, and stays there when the page scrolls. A click toggles
// it; the child's own activation (its press, Enter or Space) and the accessibility press open it.
// The trigger is announced as a button, expanded while the menu is open.
//
//   Kit.DropdownMenu {
//       entries: [ MenuEntry { label: "삭제"; tone: MenuEntry.Critical; onTriggered: remove() } ]
//       Kit.Button { text: "더 보기"; onPressed: {} }
//   }
Item {
    id: dropdown

    default property alias child: detector.data
    property alias entries: host.entries
    property alias controller: host.controller
    readonly property alias activeController: host.activeController
    readonly property alias open: host.open
    // Qt Quick 6.4's accessibility has no expanded state to announce; automation reads this.
    readonly property bool expanded: host.open
    readonly property alias host: host

    implicitWidth: detector.implicitWidth
    implicitHeight: detector.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.onPressAction: host.openMenu()

    DropdownMenuHost {
        id: host
        objectName: "varnel.vexa_kit.dropdown_menu.host"
        anchors.fill: parent
        panel: Component {
            Menu {
                objectName: "varnel.vexa_kit.dropdown_menu.menu"
            }
        }

        ClickableActivationScope {
            objectName: "varnel.vexa_kit.dropdown_menu.activation"
            anchors.fill: parent
            onActivated: host.openMenu()

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
                blocking: true
            }

            TriggerTapDetector {
                id: detector
                objectName: "varnel.vexa_kit.dropdown_menu.tap"
                anchors.fill: parent
                onTap: host.toggle()
            }
        }
    }
}
