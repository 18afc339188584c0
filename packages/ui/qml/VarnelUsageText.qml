import QtQuick
import varnel.ui

// A text of the usage views in one of their resolved styles; outside text stays plain.
Text {
    // A DisplayTextStyle of the usage look.
    property var textStyle

    font: textStyle.font
    color: textStyle.color
    lineHeightMode: textStyle.lineHeight !== undefined ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: textStyle.lineHeight ?? 1
    textFormat: Text.PlainText
}
