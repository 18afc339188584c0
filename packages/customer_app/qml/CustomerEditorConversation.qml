import QtQuick
import varnel.ui
import varnel.customer_app

// The chat editor's conversation panel over its state: the loading line, the list's failure, the
// saved requests, the pending bubble, the hint, the stand-in card, the progress card with "멈추기",
// the failure notice and the restore notice, scrolling above the composer.
Item {
    id: root
    objectName: "editor.conversation"

    required property CustomerEditorState editor

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: CustomerPalette.rule
    }

    Flickable {
        id: scroller
        x: 16
        y: 16
        width: root.width - 33
        height: composer.y - 14 - scroller.y
        contentWidth: width
        contentHeight: items.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // The newest items are at the bottom: a request, its progress or a notice that arrives is kept in view.
        onContentHeightChanged: scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)

        Column {
            id: items
            width: scroller.width
            spacing: 12

            CustomerText {
                objectName: "editor.conversation.loading"
                visible: root.editor.loadingShown
                width: parent.width
                color: CustomerPalette.label
                text: "대화를 불러오고 있어요"
            }

            CustomerEditorNotice {
                objectName: "editor.conversation.error"
                visible: root.editor.conversationsError !== null && root.editor.conversationsError !== undefined
                width: parent.width
                title: "대화를 확인해 주세요"
                message: visible ? root.editor.conversationsError : ""
                action: CustomerButton {
                    objectName: "editor.conversation.reload"
                    height: 40
                    label: "다시 불러오기"
                    onPressed: root.editor.reloadConversations()
                }
            }

            Repeater {
                model: root.editor.savedRequests
                delegate: CustomerSavedRequest {
                    required property var modelData
                    width: items.width
                    model: modelData
                    rewriteAction: root.editor.rewriteOffered ? (instruction) => root.editor.rewrite(instruction) : null
                }
            }

            Item {
                visible: typeof root.editor.pendingRequest === "string"
                width: parent.width
                height: visible ? bubble.height : 0

                Rectangle {
                    id: bubble
                    objectName: "customer.chat.request"
                    anchors.right: parent.right
                    width: Math.min(320, bubbleText.implicitWidth + 28)
                    height: bubbleText.implicitHeight + 20
                    radius: 14
                    color: CustomerPalette.rule

                    CustomerText {
                        id: bubbleText
                        x: 14
                        y: 10
                        width: Math.min(320 - 28, implicitWidth)
                        size: 15
                        text: typeof root.editor.pendingRequest === "string" ? root.editor.pendingRequest : ""
                    }
                }
            }

            CustomerText {
                objectName: "editor.conversation.hint"
                visible: typeof root.editor.hint === "string"
                width: parent.width
                size: 15
                color: CustomerPalette.label
                text: visible ? root.editor.hint : ""
            }

            Rectangle {
                objectName: "editor.conversation.current"
                visible: typeof root.editor.fallbackRevisionLabel === "string"
                width: parent.width
                height: visible ? currentRow.implicitHeight + 28 : 0
                radius: 12
                color: CustomerPalette.card

                Row {
                    id: currentRow
                    x: 14
                    y: 14
                    spacing: 10

                    CustomerBuildBadge {
                        anchors.verticalCenter: parent.verticalCenter
                        label: "반영됨"
                        applied: true
                    }
                    CustomerText {
                        anchors.verticalCenter: parent.verticalCenter
                        weight: 600
                        wrapMode: Text.NoWrap
                        text: typeof root.editor.fallbackRevisionLabel === "string" ? root.editor.fallbackRevisionLabel : ""
                    }
                }
            }

            Rectangle {
                objectName: "editor.progress"
                visible: root.editor.editingHere
                width: parent.width
                height: visible ? steps.implicitHeight + 28 : 0
                radius: 12
                color: CustomerPalette.card

                Column {
                    id: steps
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 10

                    CustomerEditorStep { label: "수정 요청 전달됨"; iconName: "editor-step-done"; tone: CustomerPalette.success }
                    CustomerEditorStep { label: "화면 고치기"; iconName: "editor-step-current"; tone: CustomerPalette.text }
                    CustomerEditorStep { label: "미리보기에 반영"; iconName: "editor-step-todo"; tone: CustomerPalette.dim }

                    CustomerButton {
                        objectName: "editor.progress.stop"
                        height: 32
                        quiet: true
                        label: "멈추기"
                        onPressed: root.editor.stop()
                    }
                }
            }

            CustomerEditorNotice {
                objectName: "editor.failure"
                visible: typeof root.editor.failureMessage === "string"
                width: parent.width
                title: "이 수정은 하지 못했어요"
                message: visible ? root.editor.failureMessage : ""
                action: Flow {
                    width: items.width - 64
                    spacing: 8

                    CustomerButton {
                        objectName: "editor.failure.retry"
                        height: 32
                        label: "다시 시도"
                        active: root.editor.retryEnabled
                        leading: Component { CustomerWorkspaceIcon { name: "editor-retry"; size: 14 } }
                        onPressed: root.editor.retry()
                    }
                    CustomerButton {
                        objectName: "editor.failure.rephrase"
                        height: 32
                        quiet: true
                        label: "다르게 말해 보기"
                        active: root.editor.rephraseEnabled
                        onPressed: root.editor.rephrase()
                    }
                }
            }

            VarnelAlert {
                objectName: "editor.restore.notice"
                visible: root.editor.restoreNoticeShown
                width: parent.width
                tone: VarnelAlertStyle.Success
                title: root.editor.restoreNoticeTitle
                message: root.editor.restoreNoticeMessage
                action: Component {
                    VarnelButton {
                        objectName: "editor.restore.reapply"
                        height: 32
                        label: "다시 적용"
                        onPressed: root.editor.reapply()
                        Component.onCompleted: pressable = Qt.binding(() => root.editor.reapplyEnabled)
                    }
                }
            }
        }
    }

    CustomerEditorComposer {
        id: composer
        x: 16
        width: root.width - 33
        y: root.height - height - 16
        controller: root.editor.composer
        focusNode: root.editor.composerFocus
        hint: root.editor.composerHint
        composerEnabled: root.editor.composerEnabled
        sendAction: () => root.editor.send()
        extraRunAction: () => root.editor.extraRun()
    }
}
