import QtQuick
import varnel.vexa_kit as Kit
import varnel.project_builder_app

// The chat's selectable monospaced text: D2Coding 12 at line height 1.5 in the on-surface colour.
Kit.SelectableText {
    id: root

    wrapMode: TextEdit.Wrap
    font: monoLook.value.mono
    color: monoLook.value.text

    onTextChanged: monoLook.spaceLines(root.textDocument)
    Component.onCompleted: monoLook.spaceLines(root.textDocument)

    WorkspaceChatFeedbackStyle {
        id: monoLook
        onValueChanged: monoLook.spaceLines(root.textDocument)
    }

}
