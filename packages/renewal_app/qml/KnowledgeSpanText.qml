import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// A run of styled text the reader can select. The runs are written into the document as text by
// KnowledgeSpanWriter, so nothing of a document is read as markup.
TextEdit {
    id: root

    // KnowledgeViewsLook of the enclosing view.
    required property var look
    property var spans: []
    property font baseFont: root.look.paragraph
    property color baseColor: root.look.onSurface
    // A multiple of the size; 0 keeps the face's own.
    property real proportionalLineHeight: 0

    readOnly: true
    selectByMouse: true
    cursorVisible: false
    wrapMode: TextEdit.Wrap
    font: root.baseFont
    color: root.baseColor
    selectionColor: selection.value.selectionColor
    cursorDelegate: Item {}

    Kit.SelectableTextStyle {
        id: selection
    }

    KnowledgeSpanWriter {
        target: root.textDocument
        spans: root.spans
        font: root.baseFont
        color: root.baseColor
        linkColor: root.look.link
        codeFont: root.look.code
        codeFill: root.look.highContainer
        lineHeight: root.proportionalLineHeight
    }
}
