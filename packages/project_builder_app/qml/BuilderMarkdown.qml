import QtQuick
import varnel.vexa_kit as Kit
import varnel.project_builder_app

// One model reply as chat Markdown: a read-only selectable text whose document the C++ writes, over
// the painted code boxes, quote rules and dividers, with the copy menu on a secondary click.
Item {
    id: root

    property string text
    readonly property alias blockCount: document.blockCount

    implicitHeight: document.blockCount > 0 ? reply.contentHeight : 0
    implicitWidth: reply.implicitWidth

    BuilderMarkdownStyle {
        id: markdownLook
    }

    Kit.MenuEntry {
        id: copyEntry
        objectName: "varnel.workspace_chat.markdown.copy"
        label: "복사"
        disabled: reply.selectedText.length === 0
        onTriggered: reply.copy()
    }

    Kit.MenuEntry {
        id: selectAllEntry
        objectName: "varnel.workspace_chat.markdown.select_all"
        label: "모두 선택"
        onTriggered: reply.selectAll()
    }

    Kit.ContextMenu {
        anchors.fill: parent
        entries: [copyEntry, selectAllEntry]
        menuEnabled: document.blockCount > 0

        Item {
            anchors.fill: parent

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
                // The selection stays while the copy menu has the focus.
                persistentSelection: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                selectionColor: markdownLook.value.selection
                selectedTextColor: markdownLook.value.text
                visible: document.blockCount > 0
            }
        }
    }
}
