import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// One managed conversation, in the chat panel or, when `chat.codePanel` holds, in the code panel
// beside the editor. The chat panel: the editor selection's chip, the messages (with the hand-off
// notice at the top and the file changes of the current turn below them), the error line, the
// pending feedback tray and the composer with the session menu. Everything shown comes from `chat`
// (a ManagedAgentChatViewState); every press goes back to it. The message list scrolls only under
// the person's hand.
Item {
    id: view

    property QtObject chat: null

    objectName: view.chat ? view.chat.key : ""

    // The state's scheduled reads wait for this view's frames.
    onChatChanged: if (view.chat) view.chat.attachView(view)
    Component.onCompleted: if (view.chat) view.chat.attachView(view)

    ManagedAgentChatStyle {
        id: chatLook
    }

    Rectangle {
        anchors.fill: parent
        color: chatLook.value.background
    }

    Connections {
        target: view.chat
        function onOpenHandoff() { view.chat.showHandoff(view) }
    }

    Loader {
        anchors.fill: parent
        active: view.chat !== null && view.chat.codePanel
        sourceComponent: Component {
            ManagedAgentCodePanel {
                chat: view.chat
                look: chatLook.value
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: view.chat !== null && !view.chat.codePanel
        sourceComponent: Component {
            Item {
                id: body

                readonly property real margin: chatLook.sideMargin(body.width)

                Kit.FocusNode {
                    id: inputFocus
                }

                Connections {
                    target: view.chat
                    function onFocusInputRequested() { inputFocus.requestFocus() }
                }

                Item {
                    id: content
                    objectName: "managed.chat.content"

                    readonly property real available: Math.max(0, body.width - 2 * body.margin)

                    width: Math.min(content.available, chatLook.value.contentMaxWidth)
                    x: body.margin + (content.available - content.width) / 2
                    y: chatLook.value.topMargin
                    height: Math.max(0, body.height - chatLook.value.topMargin - chatLook.value.bottomMargin)

                    ManagedAgentContextChip {
                        id: chip
                        visible: view.chat.hasContext
                        chat: view.chat
                        look: chatLook.value
                    }

                    Flickable {
                        id: list
                        objectName: "managed.chat.messages"
                        y: chip.visible ? chip.implicitHeight + chatLook.value.gap : 0
                        width: content.width
                        height: Math.max(0, content.height - y - foot.height - chatLook.value.gap)
                        contentWidth: width
                        contentHeight: column.implicitHeight
                        flickableDirection: Flickable.VerticalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true

                        Column {
                            id: column
                            width: list.width
                            spacing: chatLook.value.messageGap

                            // The hand-off notice goes here while the conversation has a hand-off.
                            Item {
                                objectName: "managed.handoff.notice.slot"
                                visible: view.chat.hasHandoff
                                width: column.width
                                height: visible ? notice.implicitHeight : 0

                                ManagedHandoffNotice {
                                    id: notice
                                    width: column.width
                                    notice: view.chat.handoffNotice
                                }
                            }

                            Repeater {
                                model: view.chat.messages

                                ManagedAgentChatViewMessage {
                                    width: column.width
                                    bubbleMaxWidth: chatLook.value.bubbleMaxWidth
                                    gap: chatLook.value.messageGap
                                }
                            }

                            ManagedAgentChatApproval {
                                width: column.width
                                chat: view.chat
                                look: chatLook.value
                            }
                        }
                    }

                    Column {
                        id: foot
                        y: content.height - foot.height
                        width: content.width
                        spacing: chatLook.value.gap

                        Text {
                            objectName: "managed.chat.error"
                            visible: text.length > 0
                            width: foot.width
                            text: view.chat.errorText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: chatLook.value.bodyFont
                            color: chatLook.value.error
                        }

                        Flickable {
                            objectName: "managed.chat.tray_box"
                            visible: view.chat.hasPendingFeedback
                            width: foot.width
                            height: visible ? Math.min(tray.implicitHeight, isFinite(view.height)
                                    ? view.height * chatLook.value.trayMaxFraction : chatLook.value.trayUnboundedHeight) : 0
                            contentHeight: tray.implicitHeight
                            flickableDirection: Flickable.VerticalFlick
                            boundsBehavior: Flickable.StopAtBounds
                            clip: true

                            WorkspaceChatFeedbackTray {
                                id: tray
                                width: foot.width
                                model: view.chat.tray
                            }
                        }

                        WorkspaceChatComposer {
                            objectName: "managed.chat.composer"
                            width: foot.width
                            controller: view.chat.input
                            focusNode: inputFocus
                            hint: view.chat.hint
                            busy: view.chat.busy
                            allowEmpty: view.chat.hasPendingFeedback
                            sendBlocked: view.chat.sendBlocked
                            inputKey: "managed.chat.input"
                            accessory: Component {
                                ManagedAgentChatViewMenu {
                                    chat: view.chat
                                    look: chatLook.value
                                }
                            }
                            onSend: view.chat.send()
                        }
                    }
                }
            }
        }
    }

    // The review opened without a place of its own covers the whole window until it is left.
    Item {
        objectName: "managed.chat.review_page"
        parent: view.Window.window ? view.Window.window.contentItem : view
        anchors.fill: parent
        z: 1000
        visible: view.chat !== null && view.chat.reviewPage !== null

        Rectangle {
            anchors.fill: parent
            color: chatLook.value.background
        }

        Loader {
            anchors.fill: parent
            active: parent.visible
            sourceComponent: Component {
                ManagedFileReviewPageView {
                    page: view.chat.reviewPage
                }
            }
        }
    }
}
