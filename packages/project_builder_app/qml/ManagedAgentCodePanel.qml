import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// The code panel form of a managed conversation, beside the editor: the header with the hand-off
// button, the editor selection (its read button or its chip), the messages all on the start side
// with the file changes and the error line last, the pending feedback tray and the request box.
// `chat` is the ManagedAgentChatViewState, `look` the panel's resolved look.
Item {
    id: panel
    objectName: "managed.code.panel"

    required property QtObject chat
    required property var look

    Item {
        id: inner
        x: panel.look.codeMargin
        y: panel.look.codeMargin
        width: Math.max(0, panel.width - 2 * panel.look.codeMargin)
        height: Math.max(0, panel.height - 2 * panel.look.codeMargin)

        Column {
            id: top
            width: inner.width
            spacing: panel.look.codeGap

            Item {
                id: header
                width: top.width
                height: Math.max(title.implicitHeight, badge.height, handoff.visible ? handoff.implicitHeight : 0)

                Text {
                    id: title
                    objectName: "managed.code.title"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "AI"
                    font: panel.look.titleFont
                    color: Kit.DefaultTextStyle.color
                }
                // The kit's information badge, drawn here so that its text can end in an ellipsis
                // when the panel is narrow.
                Kit.BadgeStyle {
                    id: badgeLook
                    form: Kit.BadgeStyle.Label
                    size: Kit.BadgeStyle.Md
                    tone: Kit.BadgeStyle.Info
                }
                Rectangle {
                    id: badge
                    objectName: "managed.code.badge"

                    readonly property string label: "Varnel AI"
                    readonly property var look: badgeLook.value
                    readonly property real available: header.width - x
                            - (handoff.visible ? handoff.implicitWidth + panel.look.codeInlineGap : 0)

                    x: title.width + panel.look.codeInlineGap
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: badge.look.paddingLeft + dot.width + badge.look.gap + badgeText.implicitWidth
                            + badge.look.paddingRight
                    implicitHeight: Math.max(badge.look.minHeight,
                            badgeText.implicitHeight + badge.look.paddingTop + badge.look.paddingBottom)
                    width: Math.max(0, Math.min(badge.implicitWidth, badge.available))
                    height: badge.implicitHeight
                    radius: Math.min(badge.look.radius, width / 2, height / 2)
                    color: badge.look.restingBackground
                    border.color: badge.look.borderColor
                    border.width: badge.look.borderWidth
                    clip: true

                    Rectangle {
                        id: dot
                        x: badge.look.paddingLeft
                        anchors.verticalCenter: parent.verticalCenter
                        width: badge.look.dotDiameter
                        height: badge.look.dotDiameter
                        radius: width / 2
                        color: badge.look.dotColor
                    }
                    Text {
                        id: badgeText
                        objectName: "managed.code.badge.text"
                        x: dot.x + dot.width + badge.look.gap
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, badge.width - x - badge.look.paddingRight)
                        text: badge.label
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: badge.look.textStyle.font
                        color: badge.look.textStyle.color
                    }
                }
                Kit.Button {
                    id: handoff
                    objectName: "managed.code.handoff.open"
                    visible: panel.chat.handoffTarget
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Outline
                    text: "이어서 하기"
                    interactive: panel.chat.canHandoff
                    onPressed: panel.chat.chooseCodeHandoff()
                }
            }

            Item {
                width: top.width
                height: panel.chat.hasContext ? chip.implicitHeight : capture.implicitHeight

                Kit.Button {
                    id: capture
                    objectName: "managed.code.capture"
                    visible: !panel.chat.hasContext
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Outline
                    text: panel.chat.captureLabel
                    interactive: !panel.chat.reading
                    onPressed: panel.chat.readContext()
                }
                ManagedAgentContextChip {
                    id: chip
                    visible: panel.chat.hasContext
                    chat: panel.chat
                    look: panel.look
                }
            }
        }

        Flickable {
            id: list
            objectName: "managed.code.messages"
            y: top.height + panel.look.codeGap
            width: inner.width
            height: Math.max(0, inner.height - y - foot.height - panel.look.codeGap)
            contentWidth: width
            contentHeight: column.implicitHeight
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                width: list.width
                spacing: panel.look.codeGap

                Item {
                    objectName: "managed.code.handoff.notice.slot"
                    visible: panel.chat.hasHandoff
                    width: column.width
                    height: visible ? notice.implicitHeight : 0

                    ManagedHandoffNotice {
                        id: notice
                        width: column.width
                        notice: panel.chat.handoffNotice
                    }
                }

                Repeater {
                    model: panel.chat.messages

                    ManagedAgentChatViewMessage {
                        width: column.width
                        bubbleMaxWidth: column.width
                        gap: panel.look.messageGap
                        bubbleAtEnd: false
                    }
                }

                ManagedAgentChatApproval {
                    width: column.width
                    chat: panel.chat
                    prefix: "managed.code"
                    fill: false
                    look: panel.look
                }

                Text {
                    objectName: "managed.code.error"
                    visible: text.length > 0
                    width: column.width
                    text: panel.chat.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: panel.look.bodyFont
                    color: panel.look.error
                }
            }
        }

        Column {
            id: foot
            y: inner.height - foot.height
            width: inner.width
            spacing: panel.look.codeGap

            Flickable {
                objectName: "managed.code.tray_box"
                visible: panel.chat.hasPendingFeedback
                width: foot.width
                height: visible ? Math.min(tray.implicitHeight, isFinite(panel.height)
                        ? panel.height * panel.look.codeTrayMaxFraction : panel.look.codeTrayUnboundedHeight) : 0
                contentHeight: tray.implicitHeight
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                WorkspaceChatFeedbackTray {
                    id: tray
                    width: foot.width
                    model: panel.chat.tray
                }
            }

            Kit.TextField {
                objectName: "managed.chat.input"
                width: foot.width
                enabled: !panel.chat.busy
                controller: panel.chat.input
                minLines: 1
                maxLines: panel.look.codeInputMaxLines
                keyboardType: Kit.TextFieldController.Multiline
                hintText: panel.chat.codeHint
            }

            Item {
                width: foot.width
                height: send.implicitHeight

                Kit.Button {
                    id: send
                    objectName: "managed.code.send"
                    anchors.right: parent.right
                    variant: Kit.ButtonStyle.Primary
                    size: Kit.ButtonStyle.Sm
                    text: "보내기"
                    interactive: panel.chat.codeSendEnabled
                    onPressed: panel.chat.send()
                }
            }
        }
    }
}
