import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The notice of the last publication outcome, which the page lays over itself: its tone, title and
// message from the tools' model, and the follow-up actions of the outcome. Nothing shows without one.
Item {
    id: root

    required property KnowledgePublicationToolsModel model

    implicitWidth: toast.implicitWidth
    implicitHeight: root.model.noticeShown ? toast.implicitHeight : 0
    visible: root.model.noticeShown

    VarnelToast {
        id: toast
        objectName: "knowledge.publish.notice"
        width: root.width
        tone: root.model.noticeTone
        title: root.model.noticeTitle
        message: root.model.noticeMessage
        closeIcon: Component { RenewalAsset { name: "knowledge/publish-close"; size: 16 } }
        onClose: root.model.dismissNotice()
        actions: [
            Kit.Button {
                objectName: "knowledge.publish.open-public"
                visible: root.model.noticeActions === "published"
                text: "열기"
                variant: Kit.ButtonStyle.Secondary
                size: Kit.ButtonStyle.Sm
                onPressed: root.model.openPublic()
            },
            Kit.Button {
                objectName: "knowledge.publish.copy"
                visible: root.model.noticeActions === "published"
                text: root.model.copyLabel
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                onPressed: root.model.copy()
            },
            Kit.Button {
                objectName: "knowledge.publish.retry"
                visible: root.model.noticeActions === "retry"
                text: root.model.retryLabel
                variant: Kit.ButtonStyle.Secondary
                size: Kit.ButtonStyle.Sm
                interactive: !root.model.busy
                onPressed: root.model.retry()
            }
        ]
    }
}
