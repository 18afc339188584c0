import QtQuick
import varnel.vexa_kit

// One result of the palette: its label on a rounded box that fades to the highlight colour while
// highlighted, under a hover or press layer. The row's position is its place among the navigable
// items, so equal items are rows of their own.
Clickable {
    id: row

    required property var modelData
    required property CommandPaletteController logic
    required property var values
    readonly property int position: row.modelData.position
    readonly property bool highlighted: row.logic.highlight === row.position
    readonly property bool layered: row.logic.pressed === row.position || row.logic.hovered === row.position

    objectName: "varnel.vexa_kit.command.item"
    height: Math.max(row.values.itemHeight, label.implicitHeight + row.values.itemPadding.top + row.values.itemPadding.bottom)
    showFocusOutline: false
    isButton: true
    enableFeedback: true
    offsetOnHover: false
    Accessible.name: row.modelData.label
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
        Behavior on color { ColorAnimation { duration: row.values.durationMs; easing: row.values.curve } }

        Rectangle {
            objectName: "varnel.vexa_kit.command.itemLayer"
            anchors.fill: parent
            visible: row.layered
            radius: row.values.itemRadius
            color: row.logic.pressed === row.position ? row.values.pressedLayerColor : row.values.hoverLayerColor
        }

        DefaultTextStyle {
            x: row.values.itemPadding.left
            width: parent.width - row.values.itemPadding.left - row.values.itemPadding.right
            height: label.implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            font: row.values.labelStyle.font
            color: row.values.labelStyle.color
            lineHeight: row.values.labelStyle.lineHeight

            WrappedText {
                id: label
                objectName: "varnel.vexa_kit.command.itemLabel"
                width: parent.width
                text: row.modelData.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
