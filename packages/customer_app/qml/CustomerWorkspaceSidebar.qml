import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The shell's left column of navigation entries, 232 wide or 64 collapsed. During the guest tour it
// is dimmed and takes neither pointer nor keyboard.
Rectangle {
    id: sidebar
    objectName: "customer.sidebar.render"

    required property var shell
    readonly property bool collapsed: sidebar.shell.sidebarCollapsed

    width: sidebar.collapsed ? 64 : 232
    color: CustomerPalette.bar
    opacity: sidebar.shell.browsing ? 0.35 : 1
    enabled: !sidebar.shell.browsing

    Rectangle {
        x: parent.width - 1
        width: 1
        height: parent.height
        color: CustomerPalette.divider
    }

    Flickable {
        id: scroll
        objectName: "customer.sidebar"
        x: sidebar.collapsed ? 10 : 12
        y: 16
        width: sidebar.width - 2 * x
        height: sidebar.height - 32
        contentWidth: width
        contentHeight: entries.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        CustomerWorkspaceNavigation {
            id: entries
            width: scroll.width
            shell: sidebar.shell
            sidebar: true
        }
    }
}
