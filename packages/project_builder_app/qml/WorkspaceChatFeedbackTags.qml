import QtQuick
import varnel.vexa_kit as Kit
import varnel.project_builder_app

// One feedback item's tag row: its number in a filled circle, the intent, the widget kind in the
// monospaced face and, when there is one, the label in straight double quotes.
Flow {
    id: root

    // A map of workspaceChatFeedbackMap's items.
    required property var item

    spacing: tagsLook.value.gap / 2

    WorkspaceChatFeedbackStyle {
        id: tagsLook
    }

    Rectangle {
        objectName: "varnel.workspace_chat.tags.number"
        width: tagsLook.value.numberSize
        height: tagsLook.value.numberSize
        radius: tagsLook.value.numberSize / 2
        color: tagsLook.value.info

        Text {
            anchors.centerIn: parent
            text: root.item.number
            font: tagsLook.value.smallFont
            color: tagsLook.value.onInfo
        }
    }
    Kit.Badge {
        objectName: "varnel.workspace_chat.tags.intent"
        label: root.item.intent
        size: Kit.BadgeStyle.Sm
        tone: Kit.BadgeStyle.Info
    }
    Kit.Badge {
        objectName: "varnel.workspace_chat.tags.kind"
        label: root.item.kind
        size: Kit.BadgeStyle.Sm
        tone: Kit.BadgeStyle.Neutral
    }
    Text {
        objectName: "varnel.workspace_chat.tags.label"
        visible: root.item.label.length > 0
        text: "\"" + root.item.label + "\""
        textFormat: Text.PlainText
        font: tagsLook.value.labelFont
        color: tagsLook.value.text
    }
}
