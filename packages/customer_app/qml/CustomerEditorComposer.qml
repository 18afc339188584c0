import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The chat input: the text over a right-aligned row of the extra run, when it is offered, and send;
// both wait for a text that is not blank. Send has no key of its own: the owner decides.
Item {
    id: root
    objectName: "editor.composer"

    // A TextEditingController and a FocusNode, or null for the field's own.
    property var controller: null
    property var focusNode: null
    property string hint
    property bool composerEnabled: true
    // Functions, or null: no extra run button / a disabled send.
    property var sendAction: null
    property var extraRunAction: null

    readonly property bool canSend: CustomerEditorRules.canSend(field.text, root.composerEnabled)

    implicitHeight: card.height
    opacity: root.composerEnabled ? 1 : 0.45

    Rectangle {
        id: card
        width: root.width
        height: column.implicitHeight + 26
        radius: 14
        color: CustomerPalette.tint

        Column {
            id: column
            x: 16
            y: 14
            width: card.width - 28
            spacing: 12

            Kit.TextArea {
                id: field
                objectName: "editor.composer.field"
                width: parent.width
                controller: root.controller
                placeholder: root.hint
                enabled: root.composerEnabled
                lines: Math.max(1, Math.min(4, field.input.lineCount))
                Component.onCompleted: if (root.focusNode) field.logic.focusNode = root.focusNode
            }

            Row {
                anchors.right: parent.right
                spacing: 8

                CustomerButton {
                    objectName: "editor.composer.extra"
                    visible: typeof root.extraRunAction === "function"
                    height: 32
                    label: "크레딧 추가 실행"
                    active: root.canSend
                    onPressed: root.extraRunAction()
                }

                CustomerButton {
                    objectName: "editor.composer.send"
                    height: 32
                    label: "보내기"
                    primary: true
                    active: root.canSend && typeof root.sendAction === "function"
                    onPressed: root.sendAction()
                }
            }
        }
    }
}
