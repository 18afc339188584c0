import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// The content of every menu panel: its entries as a column of rows on a popup panel, each row as
// wide as the panel. Label rows head sections, action rows run their `onTriggered` (closing the
// menu first unless they have children, which follow indented and always shown), check and radio
// rows report their new value through `onToggled` and leave the menu open, divider rows draw a
// line. When some entry is a check or radio entry every row keeps the mark slot, and label rows
// keep the leading slot when some entry has an icon too, so labels line up. The panel scrolls its
// rows when it is given less height than it wants.
//
//   Kit.Menu {
//       MenuEntry { kind: MenuEntry.Label; label: "편집" }
//       MenuEntry { label: "복사"; onTriggered: copy() }
//   }
Item {
    id: menu

    // The state rows come from: the menu's own (fed by `entries`), or one an owner hands over.
    property MenuState menuState: ownState
    default property alias entries: ownState.entries
    readonly property alias menuLook: menuStyle
    readonly property alias panel: panel

    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight

    MenuState {
        id: ownState
        objectName: "varnel.vexa_kit.menu.state"
    }

    MenuStyle {
        id: menuStyle
        objectName: "varnel.vexa_kit.menu.style"
        menuState: menu.menuState
        popup: panel.look
    }

    VexaSemantics {
        objectName: "varnel.vexa_kit.menu.semantics"
        anchors.fill: parent
        role: "menu"
        container: true

        MenuRowScope {
            anchors.fill: parent
            role: "menuItem"

            PopupScrollScope {
                anchors.fill: parent
                scrolls: !menu.menuState.nested

                Popup {
                    id: panel
                    objectName: "varnel.vexa_kit.menu.panel"
                    anchors.fill: parent

                    Repeater {
                        model: menu.menuState.rows

                        MenuRowEntry {}
                    }
                }
            }
        }
    }

    component CheckMark: Icon {
        name: "lucide:check"
    }

    component MenuRowEntry: Item {
        id: entry

        required property var modelData
        readonly property int kind: entry.modelData.kind

        objectName: "varnel.vexa_kit.menu.entry"
        Layout.fillWidth: true
        implicitWidth: loader.implicitWidth
        implicitHeight: loader.implicitHeight

        Loader {
            id: loader
            width: entry.width
            sourceComponent: entry.kind === MenuEntry.Label ? labelRow
                             : entry.kind === MenuEntry.Action ? actionRow
                             : entry.kind === MenuEntry.Checkbox || entry.kind === MenuEntry.Radio ? toggleRow
                             : entry.kind === MenuEntry.Divider ? dividerRow : spacerRow
        }

        Component {
            id: labelRow

            Item {
                objectName: "varnel.vexa_kit.menu.label"
                implicitWidth: labelContent.implicitWidth + menuStyle.value.labelRowPaddingLeft + menuStyle.value.labelRowPaddingRight
                implicitHeight: labelContent.implicitHeight + menuStyle.value.labelRowPaddingTop + menuStyle.value.labelRowPaddingBottom

                RowLayout {
                    id: labelContent
                    x: menuStyle.value.labelRowPaddingLeft
                    y: menuStyle.value.labelRowPaddingTop
                    width: parent.width - menuStyle.value.labelRowPaddingLeft - menuStyle.value.labelRowPaddingRight
                    spacing: menuStyle.value.labelRowGap

                    Item {
                        objectName: "varnel.vexa_kit.menu.label.leading"
                        visible: menu.menuState.reserveLeading || entry.modelData.icon !== null
                        implicitWidth: menu.menuState.reserveLeading ? menuStyle.value.leadingSlotWidth : labelIcon.implicitWidth
                        implicitHeight: labelIcon.implicitHeight

                        Loader {
                            id: labelIcon
                            sourceComponent: entry.modelData.icon
                        }
                    }

                    DefaultTextStyle {
                        Layout.fillWidth: true
                        implicitWidth: labelText.implicitWidth
                        implicitHeight: labelText.implicitHeight
                        font: menuStyle.value.labelText.font
                        color: menuStyle.value.labelText.color
                        lineHeight: menuStyle.value.labelText.lineHeight

                        WrappedText {
                            id: labelText
                            objectName: "varnel.vexa_kit.menu.label.text"
                            width: parent.width
                            text: entry.modelData.label
                            elide: Text.ElideRight
                        }
                    }

                    Loader {
                        sourceComponent: entry.modelData.trailing
                        visible: entry.modelData.trailing !== null
                    }
                }
            }
        }

        Component {
            id: actionRow

            ColumnLayout {
                spacing: 0

                MenuItem {
                    objectName: "varnel.vexa_kit.menu.row"
                    Layout.fillWidth: true
                    text: entry.modelData.label
                    size: MenuItemStyle.Sm
                    tone: entry.modelData.critical ? MenuItemStyle.Critical : MenuItemStyle.Neutral
                    description: entry.modelData.description
                    leading: entry.modelData.icon
                    trailing: entry.modelData.trailing
                    reserveMarkSlot: menu.menuState.reserveMark
                    hasSubmenu: entry.modelData.hasSubmenu
                    selected: entry.modelData.selected
                    interactive: entry.modelData.enabled
                    itemStyle: menuStyle.value.itemStyle
                    onPressed: entry.modelData.press()
                }

                Loader {
                    id: nested
                    objectName: "varnel.vexa_kit.menu.nested"
                    active: entry.modelData.hasSubmenu
                    visible: active
                    Layout.fillWidth: true
                    Layout.leftMargin: menuStyle.value.submenuIndent
                    Component.onCompleted: {
                        if (entry.modelData.hasSubmenu)
                            nested.setSource(Qt.resolvedUrl("Menu.qml"), { menuState: entry.modelData.submenu })
                    }
                }
            }
        }

        Component {
            id: toggleRow

            VexaSemantics {
                role: entry.kind === MenuEntry.Checkbox ? "menuItemCheckbox" : "menuItemRadio"
                checked: entry.modelData.marked
                enabledState: entry.modelData.enabled
                implicitWidth: toggle.implicitWidth
                implicitHeight: toggle.implicitHeight

                MenuRowScope {
                    anchors.fill: parent
                    role: ""

                    MenuItem {
                        id: toggle
                        objectName: "varnel.vexa_kit.menu.row"
                        width: parent.width
                        text: entry.modelData.label
                        size: MenuItemStyle.Sm
                        tone: entry.modelData.critical ? MenuItemStyle.Critical : MenuItemStyle.Neutral
                        description: entry.modelData.description
                        leading: entry.modelData.icon
                        trailing: entry.modelData.trailing
                        mark: entry.modelData.marked ? checkMark : null
                        reserveMarkSlot: menu.menuState.reserveMark
                        selected: entry.modelData.marked
                        interactive: entry.modelData.enabled
                        itemStyle: menuStyle.value.itemStyle
                        onPressed: entry.modelData.press()
                    }
                }
            }
        }

        Component {
            id: checkMark

            CheckMark {}
        }

        Component {
            id: dividerRow

            Item {
                implicitHeight: menuStyle.value.dividerPaddingTop + line.implicitHeight + menuStyle.value.dividerPaddingBottom

                Divider {
                    id: line
                    objectName: "varnel.vexa_kit.menu.divider"
                    y: menuStyle.value.dividerPaddingTop
                    width: parent.width
                    isSeparator: true
                }
            }
        }

        Component {
            id: spacerRow

            Item {
                objectName: "varnel.vexa_kit.menu.spacer"
            }
        }
    }
}
