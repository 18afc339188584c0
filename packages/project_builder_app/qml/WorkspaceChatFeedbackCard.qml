import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// The screen feedback sent with one turn, on the trailing side: its items, and its full text
// folded away until asked for.
Item {
    id: root

    // workspaceChatFeedbackMap of the turn's feedback.
    required property var feedback
    property bool unfolded: false

    objectName: "varnel.workspace_chat.feedback"
    implicitHeight: panel.implicitHeight

    WorkspaceChatFeedbackStyle {
        id: feedbackLook
    }

    Rectangle {
        id: panel
        anchors.right: parent.right
        width: Math.min(root.width, feedbackLook.value.cardMaxWidth)
        implicitHeight: column.implicitHeight + 2 * feedbackLook.value.padding
        radius: feedbackLook.value.radius
        color: feedbackLook.value.box
        border.color: feedbackLook.value.outline
        border.width: feedbackLook.value.borderWidth

        Column {
            id: column
            x: feedbackLook.value.padding
            y: feedbackLook.value.padding
            width: panel.width - 2 * feedbackLook.value.padding
            spacing: feedbackLook.value.gap

            Row {
                width: column.width
                spacing: feedbackLook.value.gap / 2

                Kit.Icon {
                    name: "lucide:mouse-pointer-click"
                    size: feedbackLook.value.iconSize
                    color: feedbackLook.value.info
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: cardTitle
                    objectName: "varnel.workspace_chat.feedback.title"
                    text: root.feedback.title
                    font: feedbackLook.value.titleFont
                    color: feedbackLook.value.text
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "varnel.workspace_chat.feedback.headline"
                    visible: root.feedback.headline.length > 0
                    width: Math.max(0, column.width - cardTitle.width - feedbackLook.value.iconSize - feedbackLook.value.gap)
                    text: root.feedback.headline
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: feedbackLook.value.smallFont
                    color: feedbackLook.value.muted
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            Repeater {
                model: root.feedback.items

                Column {
                    required property var modelData
                    objectName: "varnel.workspace_chat.feedback.item." + modelData.number
                    width: column.width
                    spacing: feedbackLook.value.gap / 2

                    WorkspaceChatFeedbackTags {
                        item: parent.modelData
                        width: parent.width
                    }
                    Text {
                        x: feedbackLook.value.numberSize + feedbackLook.value.gap / 2
                        width: parent.width - x
                        text: parent.modelData.request
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: feedbackLook.value.smallFont
                        color: feedbackLook.value.text
                    }
                    Text {
                        x: feedbackLook.value.numberSize + feedbackLook.value.gap / 2
                        width: parent.width - x
                        visible: parent.modelData.source.length > 0
                        text: parent.modelData.source
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font: feedbackLook.value.smallMono
                        color: feedbackLook.value.muted
                    }
                }
            }

            Rectangle {
                visible: root.unfolded
                width: column.width
                height: visible ? fullText.implicitHeight + 2 * feedbackLook.value.gap : 0
                radius: feedbackLook.value.radius
                color: feedbackLook.value.chip

                WorkspaceChatMonoText {
                    id: fullText
                    objectName: "varnel.workspace_chat.feedback.text"
                    x: feedbackLook.value.gap
                    y: feedbackLook.value.gap
                    width: parent.width - 2 * feedbackLook.value.gap
                    text: root.unfolded ? root.feedback.text : ""
                }
            }

            Kit.Button {
                objectName: "varnel.workspace_chat.feedback.toggle"
                text: root.unfolded ? "원문 접기" : "전체 메시지 보기"
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                onPressed: root.unfolded = !root.unfolded
            }
        }
    }
}
