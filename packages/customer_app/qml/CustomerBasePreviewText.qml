import QtQuick
import varnel.customer_app

// A text of the sample app: Pretendard, ink, lines 1.5 times the size high and a hundredth of the size tighter
// unless given; shown as plain text.
Text {
    id: text

    property real size: 14
    property int weight: 400
    // Undefined: a hundredth of the size tighter.
    property var tracking: undefined
    // The line height as a multiple of the size.
    property real leading: 1.5

    color: CustomerBasePreviewPalette.ink
    font: CustomerBasePreviewPalette.font(text.size, text.weight, text.tracking)
    lineHeight: text.size * text.leading
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
