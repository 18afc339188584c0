import QtQuick
import varnel.vexa_kit

// One result of the palette: its label, and the item's icon, description and shortcut where it has
// them, on a rounded box that fades to the highlight colour while highlighted, under a hover or press
// layer. The row's position is its place among the navigable
// items, so equal items are rows of their own.
Clickable {
    id: row

    required property var modelData
    required property CommandPaletteController logic
    required property var values
    // False until the palette's style has resolved, so no row fades in from the default colour.
    property bool settled: true
    readonly property int position: row.modelData.position
    readonly property bool highlighted: row.logic.highlight === row.position
    readonly property bool layered: row.logic.pressed === row.position || row.logic.hovered === row.position

    objectName: "varnel.vexa_kit.command.item"
    height: Math.max(row.values.itemHeight, content.height + row.values.itemPadding.top + row.values.itemPadding.bottom)
    showFocusOutline: false
    isButton: true
    enableFeedback: true
    offsetOnHover: false
    Accessible.name: row.modelData.label
    Accessible.description: row.modelData.description || ""
    Accessible.selected: row.highlighted

    onPressed: row.logic.choose(row.position)
    onHover: (isHovered) => row.logic.setItemHovered(row.position, isHovered)
    onPressedChange: (isPressed) => row.logic.setItemPressed(row.position, isPressed)
    Component.onCompleted: row.logic.setRow(row.position, row)

    Rectangle {
        id: box
        objectName: "varnel.vexa_kit.command.itemBox"
        width: row.width
        height: row.height
        radius: row.values.itemRadius
        clip: true
        color: row.highlighted ? row.values.highlightColor : row.values.clearHighlightColor
        Behavior on color {
            enabled: row.settled
            ColorAnimation { duration: row.values.durationMs; easing: row.values.curve }
        }

        Rectangle {
            objectName: "varnel.vexa_kit.command.itemLayer"
            anchors.fill: parent
            visible: row.layered
            radius: row.values.itemRadius
            color: row.logic.pressed === row.position ? row.values.pressedLayerColor : row.values.hoverLayerColor
        }

        // Icon, label with the description under it, shortcut chip: each part only when the item
        // has it; mirrored right to left.
        Item {
            id: content
            x: row.values.itemPadding.left
            width: parent.width - row.values.itemPadding.left - row.values.itemPadding.right
            height: Math.max(texts.implicitHeight, icon.visible ? icon.height : 0, chip.visible ? chip.height : 0)
            anchors.verticalCenter: parent.verticalCenter

            readonly property real iconSpace: icon.visible ? icon.width + row.values.itemGap : 0
            readonly property real chipSpace: chip.visible ? chip.width + row.values.itemGap : 0

            IconThemeScope {
                id: icon
                objectName: "varnel.vexa_kit.command.itemIcon"
                visible: !!row.modelData.icon
                x: row.values.mirrored ? content.width - width : 0
                anchors.verticalCenter: parent.verticalCenter
                width: iconLoader.implicitWidth
                height: iconLoader.implicitHeight
                size: row.values.itemIconSize
                color: row.values.itemIconColor

                Loader {
                    id: iconLoader
                    sourceComponent: row.modelData.icon ? row.modelData.icon : null
                }
            }

            Column {
                id: texts
                x: row.values.mirrored ? content.chipSpace : content.iconSpace
                width: Math.max(0, content.width - content.iconSpace - content.chipSpace)
                anchors.verticalCenter: parent.verticalCenter

                DefaultTextStyle {
                    width: texts.width
                    height: label.implicitHeight
                    font: row.values.labelStyle.font
                    color: row.values.labelStyle.color
                    lineHeight: row.values.labelStyle.lineHeight

                    WrappedText {
                        id: label
                        objectName: "varnel.vexa_kit.command.itemLabel"
                        width: parent.width
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        horizontalAlignment: row.values.mirrored ? Text.AlignRight : Text.AlignLeft
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                DefaultTextStyle {
                    visible: description.text.length > 0
                    width: texts.width
                    height: description.implicitHeight
                    font: row.values.descriptionStyle.font
                    color: row.values.descriptionStyle.color
                    lineHeight: row.values.descriptionStyle.lineHeight

                    WrappedText {
                        id: description
                        objectName: "varnel.vexa_kit.command.itemDescription"
                        width: parent.width
                        text: row.modelData.description || ""
                        textFormat: Text.PlainText
                        horizontalAlignment: row.values.mirrored ? Text.AlignRight : Text.AlignLeft
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }

            Rectangle {
                id: chip
                objectName: "varnel.vexa_kit.command.itemShortcut"
                visible: shortcut.text.length > 0
                x: row.values.mirrored ? 0 : content.width - width
                anchors.verticalCenter: parent.verticalCenter
                width: shortcut.implicitWidth + row.values.shortcutPadding.left + row.values.shortcutPadding.right
                height: shortcut.implicitHeight + row.values.shortcutPadding.top + row.values.shortcutPadding.bottom
                radius: row.values.shortcutRadius
                color: row.values.shortcutColor

                DefaultTextStyle {
                    x: row.values.shortcutPadding.left
                    y: row.values.shortcutPadding.top
                    width: shortcut.implicitWidth
                    height: shortcut.implicitHeight
                    font: row.values.shortcutStyle.font
                    color: row.values.shortcutStyle.color
                    lineHeight: row.values.shortcutStyle.lineHeight

                    WrappedText {
                        id: shortcut
                        text: row.modelData.shortcut || ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
