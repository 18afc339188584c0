import QtQuick
import varnel.vexa_kit as Kit
import varnel.project_builder_app

// One message of a managed conversation: the card of the screen feedback it carried, then its
// text, selectable; the person's in a bubble (on the end side, or on the start side in the code
// panel), the agent's as plain text.
Column {
    id: message

    required property var modelData
    property real bubbleMaxWidth
    property real gap
    property bool bubbleAtEnd: true

    objectName: "managed.chat.message." + message.modelData.index
    spacing: message.gap

    Loader {
        width: message.width
        active: message.modelData.hasFeedback
        visible: active
        sourceComponent: WorkspaceChatFeedbackCard {
            width: message.width
            feedback: message.modelData.feedback
        }
    }

    Item {
        visible: message.modelData.fromUser
        width: message.width
        height: visible ? bubble.height : 0

        Kit.ChatBubble {
            id: bubble
            objectName: "managed.chat.message." + message.modelData.index + ".bubble"
            x: message.bubbleAtEnd ? parent.width - width : 0
            alignment: message.bubbleAtEnd ? Kit.ChatAlignmentScope.End : Kit.ChatAlignmentScope.Start
            availableWidth: message.width
            width: Math.min(implicitWidth, message.bubbleMaxWidth, message.width)

            Kit.SelectableText {
                objectName: "managed.chat.message." + message.modelData.index + ".text"
                text: message.modelData.text
                wrapMode: TextEdit.Wrap
                font: Kit.DefaultTextStyle.font
                color: Kit.DefaultTextStyle.color
            }
        }
    }

    Kit.SelectableText {
        objectName: "managed.chat.message." + message.modelData.index + ".text"
        visible: !message.modelData.fromUser
        width: message.width
        height: visible ? implicitHeight : 0
        text: message.modelData.text
        wrapMode: TextEdit.Wrap
    }
}
