import QtQuick
import varnel.customer_app

// A text of the publishing views: Pretendard tightened by 1 % of the size (2 % from 20 up), or
// GeistMono with its letters kept apart; outside text is shown as it is.
Text {
    id: text

    property real size: 14
    property int weight: 400
    property bool mono: false

    color: PublicationPalette.text
    font: PublicationPalette.font(text.size, text.weight, text.mono)
    lineHeight: 1.5
    lineHeightMode: Text.ProportionalHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
