import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The knowledge page's "게시" button and, while the tools have a controller, the publishing dialog:
// the main body (address, documents to include, the warning, the buttons), the review of the
// service's masked draft, or the withdrawal question. Nothing here decides: every press goes to the
// tools' model.
Item {
    id: root

    required property KnowledgePublicationToolsModel model

    implicitWidth: openButton.implicitWidth
    implicitHeight: openButton.implicitHeight

    KnowledgePublicationStyle {
        id: look
    }

    Kit.Button {
        id: openButton
        objectName: "knowledge.publish.open"
        text: root.model.openLabel
        variant: Kit.ButtonStyle.Primary
        size: Kit.ButtonStyle.Md
        interactive: root.model.openEnabled
        leading: Component { RenewalAsset { name: "knowledge/publish-header-globe"; size: 16 } }
        onPressed: root.model.open()
    }

    Kit.Dialog {
        id: dialog
        objectName: "knowledge.publish.dialog"
        open: root.model.bound && root.model.dialogOpen
        busy: root.model.busy
        title: root.model.dialogTitle
        dialogStyle: root.model.dialogStyle
        onDismiss: root.model.close()
        trailing: Kit.Button {
            objectName: "knowledge.publish.close"
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Sm
            shape: Kit.ButtonStyle.Square
            interactive: !root.model.busy
            child: Component { RenewalAsset { name: "knowledge/publish-close"; size: 16 } }
            onPressed: root.model.close()
        }

        Flickable {
            id: scroller
            objectName: "knowledge.publish.content"
            implicitWidth: root.model.contentWidth
            implicitHeight: Math.min(bodies.implicitHeight, root.model.maxContentHeight(root.Window.height))
            Layout.preferredWidth: root.model.contentWidth
            Layout.preferredHeight: scroller.implicitHeight
            contentWidth: scroller.width
            contentHeight: bodies.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Item {
                id: bodies
                width: scroller.width
                implicitHeight: root.model.reviewing ? review.implicitHeight
                              : root.model.confirmingRevoke ? withdrawal.implicitHeight : main.implicitHeight

                KnowledgePublishMainBody {
                    id: main
                    width: bodies.width
                    visible: !root.model.reviewing && !root.model.confirmingRevoke
                    model: root.model
                    look: look.value
                }
                KnowledgePublishReviewBody {
                    id: review
                    width: bodies.width
                    visible: root.model.reviewing
                    model: root.model
                }
                Column {
                    id: withdrawal
                    objectName: "knowledge.publish.withdrawal"
                    width: bodies.width
                    visible: !root.model.reviewing && root.model.confirmingRevoke
                    spacing: 16

                    RenewalText {
                        width: withdrawal.width
                        maxLines: null
                        text: "기존 공개 주소에서 문서를 볼 수 없게 돼요. 다시 게시할 수 있어요."
                    }
                    Flow {
                        width: withdrawal.width
                        layoutDirection: Qt.RightToLeft
                        spacing: 8

                        Kit.Button {
                            objectName: "knowledge.publish.revoke.confirm"
                            text: "비공개로 전환"
                            variant: Kit.ButtonStyle.Primary
                            interactive: root.model.canRevoke
                            onPressed: root.model.confirmRevoke()
                        }
                        Kit.Button {
                            objectName: "knowledge.publish.revoke.cancel"
                            text: "취소"
                            variant: Kit.ButtonStyle.Secondary
                            interactive: !root.model.busy
                            onPressed: root.model.cancelRevoke()
                        }
                    }
                }
            }
        }
    }
}
