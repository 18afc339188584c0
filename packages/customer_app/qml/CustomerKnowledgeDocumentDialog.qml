import QtQuick
import varnel.ui
import varnel.customer_app

// One knowledge document's summary and content; see CustomerKnowledgeDocumentDialogModel.
CustomerDialog {
    id: dialog
    objectName: "knowledge.document.dialog"

    required property var model

    maximumWidth: 680
    fill: true
    shadow: true
    width: Math.min(680, parent ? parent.width : 680)
    height: dialog.implicitHeight
    Component.onCompleted: dialog.model.view = dialog

    CustomerText { width: parent.width; size: 20; weight: Font.Bold; text: dialog.model.title }
    CustomerText { width: parent.width; size: 13; color: CustomerPalette.label; text: dialog.model.note }
    CustomerText {
        visible: dialog.model.review
        width: parent.width
        size: 13
        color: CustomerPalette.label
        text: "현재 앱과 문서를 비교해 직접 수정해 주세요. 저장하면 현재 버전을 확인한 문서로 표시해요."
    }

    CustomerField {
        id: summary
        objectName: "knowledge.document.summary"
        width: parent.width
        label: "요약"
        hint: "문서 요약 (160자 이내)"
        initialValue: dialog.model.summary
        enabled: !dialog.model.running
    }

    CustomerField {
        id: content
        objectName: "knowledge.document.content"
        width: parent.width
        label: "내용"
        hint: "문서 내용 (40,000자 이내)"
        lines: 10
        initialValue: dialog.model.content
        enabled: !dialog.model.running
    }

    CustomerText {
        objectName: "knowledge.document.error"
        visible: dialog.model.errorText.length > 0
        width: parent.width
        color: CustomerPalette.error
        text: dialog.model.errorText
    }

    Row {
        anchors.right: parent.right
        spacing: 8
        CustomerButton {
            objectName: "knowledge.document.close"
            width: 88
            label: "닫기"
            active: !dialog.model.running
            onPressed: dialog.model.close()
        }
        CustomerButton {
            objectName: "knowledge.document.save"
            width: 96
            primary: true
            label: dialog.model.running ? "저장 중" : "저장"
            active: !dialog.model.running
            onPressed: dialog.model.startSave(summary.text, content.text)
        }
    }
}
