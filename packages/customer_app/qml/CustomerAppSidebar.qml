import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The customer editors' left column: back to the apps list, the app's avatar and name, and its
// conversations. Every list input goes to CustomerConversationList unchanged.
Rectangle {
    id: sidebar
    objectName: "editor.app-sidebar"

    property string appName
    property var conversations: []
    property var selectedId: null
    property date now: new Date()
    property var pinnedIds: []
    property var activeIds: []
    // function() each, or function(id); null hides (or, for the list's entries, turns off) the action.
    property var backAction: null
    property var newConversationAction: null
    property var selectAction: null
    property var renameAction: null
    property var togglePinAction: null
    property var deleteAction: null

    width: 260
    color: CustomerPalette.sidebar

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: CustomerPalette.sidebarLine
    }

    Column {
        id: head
        x: 8
        y: 12
        width: sidebar.width - 1 - 16
        spacing: 4

        VarnelNavigationItem {
            objectName: "customer.nav.apps"
            width: head.width
            label: "내 앱"
            icon: Component { Kit.Icon { name: "lucide:chevron-left" } }
            onPressed: if (sidebar.backAction) sidebar.backAction()
        }

        Item {
            width: head.width
            height: 32 + 12

            Rectangle {
                id: avatar
                objectName: "editor.app-avatar"
                x: 10
                y: 6
                width: 32
                height: 32
                radius: 16
                color: CustomerPalette.appAvatar

                CustomerText {
                    anchors.fill: parent
                    size: 14
                    weight: 600
                    lineHeight: 1
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                    text: CustomerAppAvatar.text(sidebar.appName)
                }
            }

            CustomerText {
                objectName: "editor.app-name"
                anchors.verticalCenter: avatar.verticalCenter
                x: avatar.x + avatar.width + 10
                width: parent.width - x - 8
                size: 15
                weight: 600
                lineHeight: 1
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                elide: Text.ElideRight
                text: sidebar.appName
            }
        }
    }

    Rectangle {
        id: divider
        y: head.y + head.height + 8
        width: sidebar.width - 1
        height: 1
        color: CustomerPalette.sidebarLine
    }

    CustomerConversationList {
        objectName: "editor.app-sidebar.list"
        x: 8
        y: divider.y + 1 + 8
        width: sidebar.width - 1 - 16
        height: sidebar.height - y
        entries: sidebar.conversations
        selectedId: sidebar.selectedId
        now: sidebar.now
        pinnedIds: sidebar.pinnedIds
        activeIds: sidebar.activeIds
        createAction: sidebar.newConversationAction
        selectAction: sidebar.selectAction
        renameAction: sidebar.renameAction
        pinAction: sidebar.togglePinAction
        deleteAction: sidebar.deleteAction
    }
}
