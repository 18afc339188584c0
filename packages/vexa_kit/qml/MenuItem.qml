import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// One pressable menu row: the mark slot, the leading icon, the label (with a description under it),
// a chevron for a submenu and a trailing view, on a fill with a wash for hover, focus and press.
// Its fill, wash, colours and measures come from its MenuItemStyle; `interactive` undefined means
// enabled exactly when the row has an `onPressed` handler. It announces the role of the nearest
// MenuRowScope (a button outside any); an empty role announces nothing of its own.
Item {
    id: row

    signal pressed()

    property string text
    // A text, or undefined for none.
    property var description: undefined
    property Component leading: null
    property Component trailing: null
    // The check mark's view; null for none.
    property Component mark: null
    property bool reserveMarkSlot: false
    property bool hasSubmenu: false
    property bool selected: false
    property var interactive: undefined
    property alias size: style.size
    property alias tone: style.tone
    property alias itemStyle: style.itemStyle
    readonly property alias itemLook: style
    readonly property bool isEnabled: row.interactive !== undefined ? !!row.interactive : clickable.handlesPress
    readonly property bool hovered: clickable.isHovered
    readonly property bool focused: clickable.isFocusHighlighted
    readonly property bool isPressed: clickable.isPressed
    readonly property alias glideHighlighted: glide.highlighted
    readonly property var look: style.value
    readonly property var scopeRole: MenuRowScope.role
    readonly property bool hasDescription: row.description !== undefined && row.description !== null
    readonly property int partAlignment: row.hasDescription ? Qt.AlignTop : Qt.AlignVCenter

    implicitWidth: content.implicitWidth + row.look.paddingLeft + row.look.paddingRight
    implicitHeight: Math.max(row.look.minHeight, content.implicitHeight + row.look.paddingTop + row.look.paddingBottom)

    MenuItemStyle {
        id: style
        objectName: "varnel.vexa_kit.menu_item.style"
        enabled: row.isEnabled
        selected: row.selected
        hovered: row.hovered
        focused: row.focused
        pressed: row.isPressed
        glideHighlighted: glide.highlighted
    }

    MenuGlideRowLink {
        id: glide
        objectName: "varnel.vexa_kit.menu_item.glide"
        anchors.fill: parent
        accepts: row.isEnabled
        onActivated: {
            if (row.isEnabled && clickable.handlesPress)
                row.pressed()
        }
    }

    VexaSemantics {
        objectName: "varnel.vexa_kit.menu_item.semantics"
        anchors.fill: parent
        role: row.scopeRole === undefined ? "button" : row.scopeRole
        selected: row.selected
        enabledState: row.isEnabled

        Clickable {
            id: clickable
            objectName: "varnel.vexa_kit.menu_item.clickable"
            anchors.fill: parent
            reportsTo: row
            enabled: row.isEnabled
            enableFeedback: row.isEnabled
            isButton: false
            pressStyle: row.look.pressStyle

            Rectangle {
                id: box
                objectName: "varnel.vexa_kit.menu_item.box"
                width: row.width
                height: row.height
                radius: row.look.radius
                color: row.look.fill
                clip: true
                Behavior on color {
                    enabled: style.settled
                    ColorAnimation { duration: row.look.durationMs; easing: row.look.curve }
                }

                Rectangle {
                    objectName: "varnel.vexa_kit.menu_item.wash"
                    anchors.fill: parent
                    radius: row.look.radius
                    color: row.look.wash
                    visible: row.look.hasWash
                }

                IconThemeScope {
                    x: row.look.paddingLeft
                    y: row.hasDescription ? row.look.paddingTop : (box.height - content.implicitHeight) / 2
                    width: box.width - row.look.paddingLeft - row.look.paddingRight
                    height: content.implicitHeight
                    size: row.look.leadingIconSize
                    color: row.look.contentColor

                    RowLayout {
                        id: content
                        objectName: "varnel.vexa_kit.menu_item.content"
                        anchors.fill: parent
                        spacing: row.look.gap

                        Item {
                            objectName: "varnel.vexa_kit.menu_item.markSlot"
                            visible: row.mark !== null || row.reserveMarkSlot
                            Layout.alignment: row.partAlignment
                            implicitWidth: row.look.markSlotWidth
                            implicitHeight: markLoader.item ? markLoader.height : 0

                            IconThemeScope {
                                width: markLoader.width
                                height: markLoader.height
                                size: row.look.markIconSize
                                color: row.look.contentColor

                                Loader {
                                    id: markLoader
                                    objectName: "varnel.vexa_kit.menu_item.mark"
                                    sourceComponent: row.mark
                                }
                            }
                        }

                        Loader {
                            objectName: "varnel.vexa_kit.menu_item.leading"
                            sourceComponent: row.leading
                            visible: row.leading !== null
                            Layout.alignment: row.partAlignment
                        }

                        DefaultTextStyle {
                            objectName: "varnel.vexa_kit.menu_item.text"
                            Layout.fillWidth: true
                            Layout.alignment: row.partAlignment
                            implicitWidth: Math.max(label.implicitWidth, descriptionText.visible ? descriptionText.implicitWidth : 0)
                            implicitHeight: label.implicitHeight
                                            + (descriptionText.visible ? row.look.lineGap + descriptionText.implicitHeight : 0)
                            font: row.look.label.font
                            color: row.look.label.color
                            lineHeight: row.look.label.lineHeight

                            WrappedText {
                                id: label
                                objectName: "varnel.vexa_kit.menu_item.label"
                                width: parent.width
                                text: row.text
                                elide: Text.ElideRight
                            }

                            DefaultTextStyle {
                                y: label.implicitHeight + row.look.lineGap
                                width: parent.width
                                height: descriptionText.implicitHeight
                                visible: row.hasDescription
                                font: row.look.description.font
                                color: row.look.description.color
                                lineHeight: row.look.description.lineHeight

                                WrappedText {
                                    id: descriptionText
                                    objectName: "varnel.vexa_kit.menu_item.description"
                                    width: parent.width
                                    visible: row.hasDescription
                                    text: row.hasDescription ? row.description : ""
                                    wrapMode: Text.Wrap
                                }
                            }
                        }

                        IconThemeScope {
                            visible: row.hasSubmenu
                            Layout.alignment: row.partAlignment
                            implicitWidth: chevron.implicitWidth
                            implicitHeight: chevron.implicitHeight
                            size: row.look.chevronSize
                            color: row.look.contentColor

                            Icon {
                                id: chevron
                                objectName: "varnel.vexa_kit.menu_item.chevron"
                                name: "lucide:chevron-right"
                            }
                        }

                        Loader {
                            objectName: "varnel.vexa_kit.menu_item.trailing"
                            sourceComponent: row.trailing
                            visible: row.trailing !== null
                            Layout.alignment: row.partAlignment
                        }
                    }
                }
            }
        }
    }
}
