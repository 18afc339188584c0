import QtQuick
import varnel.vexa_kit
import varnel.run_app

// One line of code-like text (types, paths, sizes) in the coding face, cut with an ellipsis at the
// end. Its size and colour come from the kit's text roles in `steps`, over the inherited style.
Text {
    id: root

    property var steps: []
    property int maxLines: 1

    textFormat: Text.PlainText
    maximumLineCount: root.maxLines
    wrapMode: root.maxLines > 1 ? Text.Wrap : Text.NoWrap
    elide: Text.ElideRight
    font: annotationStyle.mono(style.value.font)
    color: style.value.color
    lineHeightMode: style.value.lineHeightMode
    lineHeight: style.value.lineHeight

    WrappedTextStyle {
        id: style
        steps: root.steps
    }

    PreviewAnnotationStyle {
        id: annotationStyle
    }
}
