import QtQuick
import varnel.customer_app

// The customer mode's text: Pretendard at `size` and `weight`, tightened by a hundredth of the size,
// line height 1.5 unless given; outside text is shown as it is, never as markup.
Text {
    id: text

    property real size: 14
    property int weight: 400

    color: CustomerPalette.text
    font: CustomerPalette.font(text.size, text.weight)
    lineHeight: 1.5
    lineHeightMode: Text.ProportionalHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
