import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// The workspace chat of one session: the transcript (greeting, turns, progress, the last error),
// then the pending feedback tray and the composer, in a centred column. Everything shown comes
// from `chat` (a WorkspaceChatView model); every press goes back to it.
Item {
    id: view

    required property QtObject chat

    // The chat's key, "workspace-chat-" and the session id.
    objectName: view.chat ? view.chat.key : ""

    WorkspaceChatViewStyle {
        id: chatLook
    }

    // Built only over a chat: the view may be placed before its chat is handed to it.
    Loader {
        anchors.fill: parent
        active: view.chat !== null
        sourceComponent: Component {
            Item {
                id: chatBody

            Kit.FocusNode {
                id: inputFocus
            }

            Connections {
                target: view.chat
                function onFocusInputRequested() { inputFocus.requestFocus() }
                function onJumpToEndRequested() { Qt.callLater(chatBody.jumpToEnd) }
            }

            function jumpToEnd() {
                transcript.contentY = Math.max(0, transcript.contentHeight - transcript.height)
            }

            Rectangle {
                anchors.fill: parent
                color: chatLook.value.background
            }

            Item {
                id: content
                width: Math.min(view.width, chatLook.value.contentMaxWidth)
                height: view.height
                anchors.horizontalCenter: parent.horizontalCenter

                Flickable {
                    id: transcript
                    objectName: "varnel.workspace_chat.transcript"
                    x: chatLook.value.margin
                    width: content.width - 2 * chatLook.value.margin
                    height: content.height - foot.height - chatLook.value.margin
                    contentHeight: turns.implicitHeight + 2 * chatLook.value.margin
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    onContentHeightChanged: if (transcript.atEnd) chatBody.jumpToEnd()
                    property bool atEnd: true
                    onMovementEnded: transcript.atEnd = transcript.contentY >= transcript.contentHeight - transcript.height - 1

                    Column {
                        id: turns
                        y: chatLook.value.margin
                        width: transcript.width
                        spacing: chatLook.value.turnGap

                        Column {
                            objectName: "varnel.workspace_chat.greeting"
                            visible: view.chat.turnCount === 0
                            width: turns.width
                            spacing: chatLook.value.gap

                            Kit.ChatBubble {
                                alignment: Kit.ChatAlignmentScope.Start
                                availableWidth: turns.width

                                Text {
                                    text: "앱에 대해 질문하거나 바꾸고 싶은 점을 알려 주세요."
                                    wrapMode: Text.Wrap
                                    font: Kit.DefaultTextStyle.font
                                    color: Kit.DefaultTextStyle.color
                                }
                            }
                            Flow {
                                width: turns.width
                                spacing: chatLook.value.gap

                                Repeater {
                                    model: ["여기서 뭘 할 수 있어?", "예약 버튼을 초록색으로 바꿔줘", "이 앱의 화면 구조를 설명해줘"]

                                    VarnelButton {
                                        required property string modelData
                                        required property int index
                                        objectName: "varnel.workspace_chat.suggestion." + index
                                        quiet: true
                                        height: chatLook.value.buttonHeight
                                        label: modelData
                                        onPressed: view.chat.draft(modelData)
                                    }
                                }
                            }
                        }

                        Repeater {
                            model: view.chat.turns

                            Column {
                                id: turn
                                required property var modelData
                                objectName: "varnel.workspace_chat.turn." + modelData.index
                                width: turns.width
                                spacing: chatLook.value.gap

                                Loader {
                                    width: turn.width
                                    active: turn.modelData.hasFeedback
                                    visible: active
                                    sourceComponent: WorkspaceChatFeedbackCard {
                                        width: turn.width
                                        feedback: turn.modelData.feedback
                                    }
                                }
                                Item {
                                    visible: turn.modelData.showBubble
                                    width: turn.width
                                    height: visible ? userBubble.height : 0

                                    Kit.ChatBubble {
                                        id: userBubble
                                        objectName: "varnel.workspace_chat.turn." + turn.modelData.index + ".prompt"
                                        anchors.right: parent.right
                                        alignment: Kit.ChatAlignmentScope.End
                                        availableWidth: turn.width
                                        width: Math.min(implicitWidth, chatLook.value.bubbleMaxWidth, turn.width)

                                        Text {
                                            text: turn.modelData.prompt
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: Kit.DefaultTextStyle.font
                                            color: Kit.DefaultTextStyle.color
                                        }
                                    }
                                }
                                Kit.ChatBubble {
                                    objectName: "varnel.workspace_chat.turn." + turn.modelData.index + ".reply"
                                    visible: turn.modelData.reply.length > 0
                                    height: visible ? implicitHeight : 0
                                    alignment: Kit.ChatAlignmentScope.Start
                                    availableWidth: turn.width

                                    BuilderMarkdown {
                                        text: turn.modelData.reply
                                    }
                                }
                                Loader {
                                    width: turn.width
                                    active: turn.modelData.hasChange
                                    visible: active
                                    sourceComponent: WorkspaceChatChangeCard {
                                        width: turn.width
                                        files: turn.modelData.files
                                        undone: turn.modelData.undone
                                        canToggle: turn.modelData.canToggle
                                        toggleEnabled: !view.chat.busy
                                        onToggle: view.chat.restore(turn.modelData.index)
                                    }
                                }
                            }
                        }

                        Kit.ChatBubble {
                            objectName: "varnel.workspace_chat.preparing"
                            visible: view.chat.preparing
                            height: visible ? implicitHeight : 0
                            alignment: Kit.ChatAlignmentScope.Start
                            availableWidth: turns.width
                            Accessible.role: Accessible.StatusBar
                            Accessible.name: "답변을 준비하고 있어요"

                            Text {
                                text: "답변을 준비하고 있어요"
                                font: Kit.DefaultTextStyle.font
                                color: Kit.DefaultTextStyle.color
                            }
                        }

                        WorkspaceChatStatus {
                            objectName: "varnel.workspace_chat.progress"
                            visible: view.chat.progress
                            height: visible ? implicitHeight : 0
                            width: turns.width
                            progress: true
                            step: view.chat.progressStep
                        }

                        Column {
                            objectName: "varnel.workspace_chat.error"
                            visible: view.chat.hasError
                            width: turns.width
                            spacing: chatLook.value.gap

                            WorkspaceChatStatus {
                                objectName: "varnel.workspace_chat.error.status"
                                width: turns.width
                                warning: true
                                title: view.chat.errorTitle
                                detail: view.chat.errorText
                            }
                            Row {
                                spacing: chatLook.value.gap

                                Loader {
                                    sourceComponent: view.chat.canRetry ? retryable : unretryable
                                }
                                VarnelButton {
                                    objectName: "varnel.workspace_chat.rephrase"
                                    visible: view.chat.canRephrase
                                    quiet: true
                                    height: chatLook.value.buttonHeight
                                    label: "다르게 말해 보기"
                                    onPressed: view.chat.rephrase()
                                }
                            }
                            Text {
                                objectName: "varnel.workspace_chat.retry_unavailable"
                                visible: view.chat.cannotRetry
                                width: turns.width
                                text: "앱을 다시 켜서 고른 요소가 남아 있지 않아요. 프리뷰에서 요소를 다시 골라 보내 주세요."
                                wrapMode: Text.Wrap
                                font: chatLook.value.noteFont
                                color: chatLook.value.muted
                            }
                        }
                    }
                }

                Column {
                    id: foot
                    x: chatLook.value.margin
                    y: content.height - height - chatLook.value.margin
                    width: content.width - 2 * chatLook.value.margin
                    spacing: chatLook.value.gap

                    Flickable {
                        objectName: "varnel.workspace_chat.tray_box"
                        visible: view.chat.hasPendingFeedback
                        width: foot.width
                        height: visible ? Math.min(tray.implicitHeight, view.height * chatLook.value.trayMaxFraction) : 0
                        contentHeight: tray.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true

                        WorkspaceChatFeedbackTray {
                            id: tray
                            width: foot.width
                            model: view.chat.tray
                        }
                    }

                    WorkspaceChatComposer {
                        width: foot.width
                        controller: view.chat.input
                        focusNode: inputFocus
                        hint: view.chat.hint
                        busy: view.chat.busy
                        allowEmpty: view.chat.hasPendingFeedback
                        sendBlocked: view.chat.sendBlocked
                        inputKey: "varnel.workspace_chat.input"
                        onSend: (text) => view.chat.send(text)
                    }
                }
            }

            Component {
                id: retryable

                VarnelButton {
                    objectName: "varnel.workspace_chat.retry"
                    height: chatLook.value.buttonHeight
                    label: "다시 시도"
                    leading: retryIcon
                    onPressed: view.chat.retry()
                }
            }

            Component {
                id: unretryable

                VarnelButton {
                    objectName: "varnel.workspace_chat.retry"
                    height: chatLook.value.buttonHeight
                    label: "다시 시도"
                    leading: retryIcon
                }
            }

            Component {
                id: retryIcon

                Kit.Icon {
                    name: "lucide:refresh-cw"
                    size: chatLook.value.iconSize
                }
            }
            }
        }
    }
}
