// The main window's menu bar on Linux, drawn from the host's menus. Every item with a key also has a
// window-wide Shortcut, so a closed menu still answers its keys; the items themselves carry no
// shortcut, which would fire the selection twice. Keys on the layout-dependent punctuation keys are
// the host's own key filter's, and are not among the host's shortcuts.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Item {
    id: root
    required property var host
    implicitHeight: bar.implicitHeight
    implicitWidth: bar.implicitWidth

    function menuTitles() {
        const out = [];
        for (let i = 0; i < bar.count; ++i)
            out.push(bar.menuAt(i).title);
        return out;
    }
    function itemTitles(menuIndex) {
        const menu = bar.menuAt(menuIndex);
        const out = [];
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i);
            out.push(item instanceof MenuSeparator ? "-" : item.text);
        }
        return out;
    }
    function itemEnabled(menuIndex, itemIndex) { return bar.menuAt(menuIndex).itemAt(itemIndex).enabled; }
    function openMenu(menuIndex) { bar.menuAt(menuIndex).popup(bar.itemAt(menuIndex), 0, bar.height); }
    // Where an item of an open menu sits in the window.
    function itemCentre(menuIndex, itemIndex) {
        const menu = bar.menuAt(menuIndex);
        if (!menu.opened)
            return Qt.point(-1, -1);
        const item = menu.itemAt(itemIndex);
        return item.mapToItem(null, item.width / 2, item.height / 2);
    }

    function rebuild() {
        while (bar.count > 0) {
            const menu = bar.menuAt(0);
            bar.removeMenu(menu);
            menu.destroy();
        }
        for (const described of root.host.menus) {
            const menu = menuComponent.createObject(bar, { title: described.title });
            for (const entry of described.items) {
                if (entry.separator)
                    menu.addItem(separatorComponent.createObject(bar));
                else
                    menu.addItem(itemComponent.createObject(bar, { text: entry.title, enabled: entry.enabled,
                        commandId: entry.id, keyLabel: entry.keyLabel, quits: entry.quit }));
            }
            bar.addMenu(menu);
        }
    }

    MenuBar {
        id: bar
        objectName: "nativeMenuBar"
        width: root.width
    }

    Component { id: menuComponent; Menu {} }
    Component { id: separatorComponent; MenuSeparator {} }
    Component {
        id: itemComponent
        MenuItem {
            id: entry
            property string commandId
            property string keyLabel
            property bool quits: false
            onTriggered: entry.quits ? root.host.quit() : root.host.select(entry.commandId)
            contentItem: RowLayout {
                spacing: entry.spacing * 4
                Text {
                    Layout.fillWidth: true
                    text: entry.text
                    font: entry.font
                    color: entry.enabled ? entry.palette.windowText : entry.palette.mid
                }
                Text {
                    text: entry.keyLabel
                    visible: entry.keyLabel.length > 0
                    font: entry.font
                    color: entry.palette.mid
                }
            }
        }
    }

    Repeater {
        model: root.host.shortcuts
        delegate: Item {
            required property var modelData
            Shortcut {
                sequence: modelData.sequence
                enabled: modelData.enabled
                context: Qt.WindowShortcut
                onActivated: root.host.select(modelData.id)
            }
        }
    }
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.WindowShortcut
        onActivated: root.host.quit()
    }

    Connections {
        target: root.host
        function onMenusChanged() { root.rebuild() }
    }
    Component.onCompleted: rebuild()
}
