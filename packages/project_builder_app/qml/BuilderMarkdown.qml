import QtQuick
import varnel.project_builder_app

// One model reply as chat Markdown: a read-only selectable text whose document the C++ writes, over
// the painted code boxes, quote rules and dividers.
Item {
    id: root

    property string text
    readonly property alias blockCount: document.blockCount

    implicitHeight: document.blockCount > 0 ? reply.contentHeight : 0
    implicitWidth: reply.implicitWidth

    BuilderMarkdownStyle {
        id: markdownLook
    }

    BuilderMarkdownDocument {
        id: document
        objectName: "varnel.workspace_chat.markdown.document"
        anchors.fill: parent
        markdown: root.text
        look: markdownLook.value
        target: reply.textDocument
    }

    TextEdit {
        id: reply
        objectName: "varnel.workspace_chat.markdown.text"
        width: root.width
        readOnly: true
        selectByMouse: true
        persistentSelection: false
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        selectionColor: markdownLook.value.selection
        selectedTextColor: markdownLook.value.text
        visible: document.blockCount > 0
    }
}
