import QtQuick

// A plain text of the managed dialogs and the hand-off notice in one of their resolved styles
// (`ManagedHandoffLook`): it never reads markup, and wraps at its width.
Text {
    required property var textLook

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font: textLook.font
    color: textLook.color
    lineHeightMode: Text.ProportionalHeight
    // Undefined until the style first resolves in a theme.
    lineHeight: textLook.lineHeight !== undefined ? textLook.lineHeight : 1
}
