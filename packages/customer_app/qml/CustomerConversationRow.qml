import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// One conversation of the list: its title, and on the right the menu trigger while the row is
// hovered, focused or its menu is open, else the loader of an active conversation.
Item {
    id: row
    objectName: "editor.conversation." + row.conversationId

    signal pressed()

    property string conversationId
    property string title
    property bool selected: false
    property bool active: false
    property bool pinned: false
    property var selectAction: null
    property var renameAction: null
    property var pinAction: null
    property var deleteAction: null

    readonly property bool hasMenu: row.renameAction !== null || row.pinAction !== null || row.deleteAction !== null
    readonly property bool showsActions: entry.hovered || trigger.isHovered || entry.focused || trigger.isFocusHighlighted || menu.open

    implicitHeight: entry.implicitHeight
    onPressed: row.selectAction(row.conversationId)

    CustomerSidebarEntry {
        id: entry
        anchors.fill: parent
        label: row.title
        icon: ""
        selected: row.selected || menu.open
        onPressed: row.pressed()
        trailing: Component { Item { implicitWidth: 20; implicitHeight: 20 } }
    }

    Item {
        id: slot
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20

        Kit.Tooltip {
            objectName: "editor.conversation.tooltip." + row.conversationId
            visible: row.hasMenu
            anchors.fill: parent
            message: row.title + " 대화 메뉴"

            Kit.Clickable {
                id: trigger
                objectName: "editor.conversation.menu." + row.conversationId
                width: slot.width
                height: slot.height
                opacity: row.showsActions ? 1 : 0
                onPressed: menu.toggle(trigger)

                Kit.Icon {
                    anchors.centerIn: parent
                    name: "lucide:ellipsis"
                    size: 16
                }
            }
        }

        Kit.Loading {
            objectName: "editor.conversation.loader." + row.conversationId
            anchors.centerIn: parent
            visible: row.active && !(row.hasMenu && row.showsActions)
            width: 16
            height: 16
        }
    }

    CustomerConversationMenuHost {
        id: menu
        anchors.fill: parent
        panel: Component { Kit.Menu { width: 180 } }
        entries: [
            Kit.MenuEntry {
                label: "이름 바꾸기"
                icon: Component { Kit.Icon { name: "lucide:pencil" } }
                disabled: row.renameAction === null
                onTriggered: row.renameAction(row.conversationId)
            },
            Kit.MenuEntry {
                label: row.pinned ? "고정 해제" : "고정"
                disabled: row.pinAction === null
                onTriggered: row.pinAction(row.conversationId)
            },
            Kit.MenuEntry { kind: Kit.MenuEntry.Divider },
            Kit.MenuEntry {
                label: "삭제"
                tone: Kit.MenuEntry.Critical
                disabled: row.deleteAction === null || row.active
                onTriggered: row.deleteAction(row.conversationId)
            }
        ]
    }
}
