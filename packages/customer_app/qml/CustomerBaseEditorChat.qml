import QtQuick
import varnel.customer_app

// The base editor's chat: a scrolling column of the loading line, the conversations' notice, the
// saved requests, the phase's part and the build's notice, above the composer.
Item {
    id: root
    objectName: "customer.base." + root.editor.pagePhase

    required property CustomerBaseEditorState editor

    Flickable {
        id: scroll
        x: 20
        y: 20
        width: root.width - 40
        height: composer.y - y - 12
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column
            width: scroll.width
            spacing: 16

            CustomerText {
                objectName: "customer.base.loading"
                visible: root.editor.conversationsLoading
                width: parent.width
                text: "대화를 불러오고 있어요"
                color: CustomerPalette.label
            }

            CustomerEditorNotice {
                objectName: "customer.base.conversations-notice"
                visible: root.editor.conversationsError !== null && root.editor.conversationsError !== undefined
                width: parent.width
                title: "대화를 확인해 주세요"
                message: visible ? root.editor.conversationsError : ""
                action: CustomerButton {
                    objectName: "customer.base.reload"
                    height: 32
                    label: "다시 불러오기"
                    onPressed: root.editor.reloadConversations()
                }
            }

            Repeater {
                model: root.editor.savedRequests

                CustomerSavedRequest {
                    required property var modelData
                    width: column.width
                    model: modelData
                    rewriteAction: root.editor.rewriteOffered ? (text) => root.editor.suggest(text) : null
                }
            }

            CustomerBaseEditorMessages {
                visible: root.editor.phasePartShown
                width: parent.width
                editor: root.editor
            }

            CustomerText {
                objectName: "customer.base.ask"
                visible: !root.editor.phasePartShown
                width: parent.width
                text: "바꾸고 싶은 내용을 말해 주세요. 미리보기에서 확인할 수 있어요."
                size: 15
                color: CustomerPalette.label
            }

            CustomerEditorNotice {
                objectName: "customer.base.notice"
                visible: root.editor.errorTitle !== ""
                width: parent.width
                title: root.editor.errorTitle
                message: root.editor.errorMessage
            }
        }
    }

    CustomerEditorComposer {
        id: composer
        x: 20
        y: root.height - height - 20
        width: root.width - 40
        controller: root.editor.composer
        focusNode: root.editor.composerFocus
        hint: root.editor.composerHint
        composerEnabled: root.editor.composerEnabled
        sendAction: () => root.editor.sendNow()
    }
}
