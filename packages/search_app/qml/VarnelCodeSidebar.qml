import QtQuick
import varnel.vexa_kit as Kit
import varnel.search_app

// The left side bar in code mode: the application's side-bar header over the navigation pane, on the
// side bar's panel background with a one-point divider on its right edge. The workbench gives the
// header (the app side-bar header with the workspace's title, its action and the identity) and the
// pane, and places the bar 260 wide (`paneLook.value.sidebarWidth`).
Item {
    id: root

    property Component header: null
    property Component pane: null
    readonly property alias look: paneLook

    implicitWidth: paneLook.value.sidebarWidth

    NavigationPaneStyle {
        id: paneLook
    }

    Rectangle {
        objectName: "varnel.navigation.sidebar_background"
        anchors.fill: parent
        color: paneLook.value.panelBackground
    }

    Loader {
        id: headerSlot
        objectName: "varnel.navigation.sidebar_header"
        width: root.width - rightEdge.width
        active: root.header !== null
        height: active && item ? item.implicitHeight : 0
        sourceComponent: root.header
    }

    Loader {
        objectName: "varnel.navigation.sidebar_pane"
        anchors.top: headerSlot.bottom
        anchors.bottom: parent.bottom
        width: root.width - rightEdge.width
        sourceComponent: root.pane
    }

    Rectangle {
        id: rightEdge
        objectName: "varnel.navigation.sidebar_edge"
        anchors.right: parent.right
        width: 1
        height: root.height
        color: paneLook.value.divider
    }
}
