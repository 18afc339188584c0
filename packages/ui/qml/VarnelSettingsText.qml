import QtQuick
import varnel.ui

// A settings text in one of the section styles, wrapping at its width; outside text stays plain.
Text {
    // A DisplayTextStyle of the section look.
    property var textStyle

    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    font: textStyle ? textStyle.font : Qt.font({})
    color: textStyle ? textStyle.color : "transparent"
    lineHeight: textStyle && textStyle.lineHeight !== undefined ? textStyle.lineHeight : 1
}
