import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// One row of the side bar: the kit's navigation item in sidebar mode with the application's sizes.
// The label and the `count` (a Component, usually a VarnelNavigationCount) show only while expanded;
// the label is the row's tooltip whenever it is hidden. Collapsed, the row sits centred in a narrow
// box. Presses report `pressed`; without a handler the row is disabled.
Item {
    id: root

    signal pressed()

    property string label
    property Component icon: null
    property bool selected: false
    property bool collapsed: false
    property Component count: null
    readonly property alias row: row

    implicitWidth: root.collapsed ? look.collapsedRowBox : row.implicitWidth
    implicitHeight: row.implicitHeight

    VarnelNavigationLook {
        id: look
    }

    VarnelNavigationItemLook {
        target: row.itemStyle
        collapsed: root.collapsed
    }

    Kit.NavigationBarItem {
        id: row
        objectName: "varnel.ui.navigationItem.row"
        x: root.collapsed ? (root.width - width) / 2 : 0
        width: root.collapsed ? implicitWidth : root.width
        height: root.height
        mode: Kit.NavigationItemStyle.Sidebar
        icon: root.icon
        label: root.collapsed ? "" : root.label
        tooltip: root.label
        badge: root.collapsed ? null : root.count
        selected: root.selected
        itemEnabled: root.handlesPress
        onPressed: root.pressed()
    }

    // Whether the caller handles `pressed`, as the kit's clickable counts it.
    readonly property bool handlesPress: probe.handlesPress
    Kit.Clickable {
        id: probe
        visible: false
        reportsTo: root
    }
}
