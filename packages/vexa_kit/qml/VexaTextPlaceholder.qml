import QtQuick
import varnel.vexa_kit

// Stands in for text that is still loading: one bar per line, rounded by half the line height, in
// the window's pulsing placeholder colour.
Column {
    id: placeholder
    objectName: "varnel.vexa_kit.textPlaceholder"

    property int lines: 1
    // In pixels.
    required property real lineHeight

    spacing: placeholder.lineHeight / 2

    Repeater {
        model: placeholder.lines

        Rectangle {
            objectName: "varnel.vexa_kit.textPlaceholder.bar"
            width: placeholder.width
            height: placeholder.lineHeight
            radius: Placeholder.textRadius(placeholder.lineHeight)
            color: Placeholder.color
        }
    }
}
