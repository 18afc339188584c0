import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The publishing dialog's review of the service's masked draft: what was masked, every document's
// full content as it will be public, and the confirmation.
Column {
    id: root

    required property KnowledgePublicationToolsModel model

    spacing: 16

    RenewalText {
        objectName: "knowledge.publish.review.missing"
        visible: !root.model.hasReviewDraft
        text: "검토본을 다시 준비해 주세요."
    }

    Column {
        width: root.width
        visible: root.model.hasReviewDraft
        spacing: 16

        RenewalText {
            objectName: "knowledge.publish.review.summary"
            text: root.model.reviewSummary
            weight: Font.DemiBold
        }
        RenewalText {
            width: root.width
            maxLines: null
            size: 12
            color: RenewalLook.muted
            text: "아래 검토본이 그대로 공개돼요. 남은 개인정보와 내부 내용을 확인해 주세요."
        }
        Repeater {
            model: root.model.reviewDocuments

            Column {
                id: document
                required property var modelData
                width: root.width
                spacing: 6

                RenewalText {
                    width: document.width
                    text: document.modelData.title
                    weight: Font.DemiBold
                }
                Rectangle {
                    width: document.width
                    height: content.implicitHeight + 24
                    radius: 12
                    color: RenewalLook.tile
                    border.color: RenewalLook.border

                    TextEdit {
                        id: content
                        objectName: "knowledge.publish.review." + document.modelData.id
                        x: 12
                        y: 12
                        width: parent.width - 24
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        color: RenewalLook.text
                        font.family: RenewalLook.fontFamily
                        font.pixelSize: 13
                        text: document.modelData.content
                    }
                }
            }
        }
    }

    Flow {
        width: root.width
        layoutDirection: Qt.RightToLeft
        spacing: 8

        Kit.Button {
            objectName: "knowledge.publish.review.accept"
            text: "공개할 내용 확인"
            variant: Kit.ButtonStyle.Primary
            onPressed: root.model.acceptReview()
        }
        Kit.Button {
            objectName: "knowledge.publish.review.back"
            text: "돌아가기"
            variant: Kit.ButtonStyle.Secondary
            onPressed: root.model.leaveReview()
        }
    }
}
