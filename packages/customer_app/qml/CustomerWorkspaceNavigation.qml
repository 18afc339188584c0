import QtQuick
import varnel.ui
import varnel.customer_app

// The shell's navigation entries: in the sidebar (a column, the "계정" heading before "설정",
// collapsing with the sidebar) or in the strip (a row). The entry of the shell's navigation page is
// selected; during the guest tour none can be pressed.
Item {
    id: navigation

    required property var shell
    property bool sidebar: false
    readonly property bool collapsed: navigation.sidebar && navigation.shell.sidebarCollapsed

    implicitWidth: navigation.sidebar ? column.implicitWidth : row.implicitWidth
    implicitHeight: navigation.sidebar ? column.implicitHeight : row.implicitHeight

    component Entry: Column {
        id: entryBox

        required property var modelData
        // The row's own width, for the strip, where nothing else gives one.
        readonly property real naturalWidth: entryItem.implicitWidth

        VarnelNavigationSection {
            objectName: "customer.nav.section"
            visible: navigation.sidebar && entryBox.modelData.section !== ""
            width: entryBox.width
            title: entryBox.modelData.section
            collapsed: navigation.collapsed
        }
        VarnelNavigationItem {
            id: entryItem
            objectName: "customer.nav." + entryBox.modelData.page
            width: entryBox.width
            label: entryBox.modelData.label
            selected: navigation.shell.navigationPage === entryBox.modelData.page
            collapsed: navigation.collapsed
            enabled: !navigation.shell.browsing
            icon: Component {
                VarnelNavigationIcon {
                    glyph: entryBox.modelData.glyph
                }
            }
            onPressed: navigation.shell.choose(entryBox.modelData.page)
        }
        Item {
            width: 1
            height: 2
        }
    }

    Column {
        id: column
        visible: navigation.sidebar
        width: navigation.width

        Repeater {
            model: navigation.sidebar ? navigation.shell.navigation : []
            delegate: Entry {
                width: column.width
            }
        }
    }

    Row {
        id: row
        visible: !navigation.sidebar
        spacing: 4

        Repeater {
            model: navigation.sidebar ? [] : navigation.shell.navigation
            delegate: Entry {
                id: stripEntry
                width: stripEntry.naturalWidth
            }
        }
    }
}
