import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The message input at the foot of an agent chat: the caller's text in a multi-line field over a row
// of the optional accessory and "보내기". It never sets or clears the text. Enter alone sends
// non-blank text; Enter with a modifier breaks the line; the button follows every change of the
// text and of the input method's composition. While the chat is busy the field is disabled and the
// composer dimmed.
Item {
    id: root

    signal send(string text)

    // The caller's TextEditingController and FocusNode.
    property alias controller: field.controller
    property alias focusNode: field.focusNode
    property string hint
    property bool busy: false
    property bool allowEmpty: false
    property bool sendBlocked: false
    property Component accessory: null
    property string inputKey
    readonly property alias logic: logic

    objectName: "varnel.workspace_chat.composer"
    implicitHeight: column.implicitHeight + composerLook.value.paddingTop + composerLook.value.paddingBottom
    opacity: root.busy ? composerLook.value.busyOpacity : 1

    VarnelChatComposerStyle {
        id: composerLook
        objectName: "varnel.ui.chat_composer.style"
    }

    VarnelChatComposerLogic {
        id: logic
        objectName: "varnel.ui.chat_composer.logic"
        controller: field.logic.effectiveController
        input: field.input
        busy: root.busy
        allowEmpty: root.allowEmpty
        sendBlocked: root.sendBlocked
        onSendRequested: (text) => root.send(text)
    }

    Rectangle {
        objectName: "varnel.ui.chat_composer.box"
        anchors.fill: parent
        color: composerLook.value.background
        radius: composerLook.value.radius
        border.color: composerLook.value.borderColor
        border.width: composerLook.value.borderWidth
    }

    Column {
        id: column
        x: composerLook.value.paddingLeft
        y: composerLook.value.paddingTop
        width: root.width - composerLook.value.paddingLeft - composerLook.value.paddingRight
        spacing: composerLook.value.gap

        Kit.TextField {
            id: field
            objectName: root.inputKey
            width: column.width
            minLines: composerLook.value.minLines
            maxLines: composerLook.value.maxLines
            keyboardType: Kit.TextFieldController.Multiline
            enabled: !root.busy
            hintText: root.hint
            Component.onCompleted: composerLook.styleField(field.fieldStyle)
        }

        Item {
            objectName: "varnel.ui.chat_composer.actions"
            width: column.width
            height: Math.max(composerLook.value.buttonHeight, accessoryView.height)

            Loader {
                id: accessoryView
                objectName: "varnel.ui.chat_composer.accessory"
                active: root.accessory !== null
                sourceComponent: root.accessory
                anchors.verticalCenter: parent.verticalCenter
            }

            // Rebuilt as sending turns possible or not: the application button is disabled exactly
            // when it has no press handler.
            Loader {
                objectName: "varnel.ui.chat_composer.send_seat"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: logic.canSend ? sendable : unsendable
            }
        }
    }

    Component {
        id: sendable

        VarnelButton {
            objectName: "varnel.workspace_chat.send"
            label: "보내기"
            primary: true
            height: composerLook.value.buttonHeight
            onPressed: logic.send()
        }
    }

    Component {
        id: unsendable

        VarnelButton {
            objectName: "varnel.workspace_chat.send"
            label: "보내기"
            primary: true
            height: composerLook.value.buttonHeight
        }
    }
}
