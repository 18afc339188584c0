import QtQuick
import varnel.vexa_kit

// Read-only text the reader can select with the mouse, in the theme's selection colours; the cursor
// is never shown. Plain text always.
TextEdit {
    id: selectable

    readOnly: true
    selectByMouse: true
    cursorVisible: false
    textFormat: TextEdit.PlainText
    font: style.value.font
    color: style.value.color
    selectionColor: style.value.selectionColor
    cursorDelegate: Rectangle {
        objectName: "varnel.vexa_kit.selectableText.cursor"
        width: style.value.cursorWidth
        color: style.value.cursorColor
        visible: selectable.cursorVisible
    }

    SelectableTextStyle {
        id: style
    }
}
