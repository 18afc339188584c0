import QtQuick
import varnel.ui
import varnel.customer_app

// Asks for a conversation's new title; see CustomerConversationRenameModel.
CustomerDialog {
    id: dialog
    objectName: "customer.conversation.rename"

    required property var model

    maximumWidth: 520
    fill: true
    shadow: true
    width: 520
    height: dialog.implicitHeight
    Component.onCompleted: dialog.model.view = dialog

    CustomerText {
        width: parent.width
        size: 20
        weight: Font.Bold
        text: "대화 이름 바꾸기"
    }

    CustomerField {
        id: field
        objectName: "customer.conversation.rename.field"
        width: parent.width
        autofocus: true
        initialValue: dialog.model.title
        onSubmitted: text => dialog.model.save(text)
    }

    CustomerText {
        width: parent.width
        size: 13
        color: CustomerPalette.label
        text: "120자 이내로 입력해 주세요."
    }

    Row {
        anchors.right: parent.right
        spacing: 8
        CustomerButton {
            objectName: "customer.conversation.rename.cancel"
            width: 88
            label: "취소"
            onPressed: dialog.model.cancel()
        }
        CustomerButton {
            objectName: "customer.conversation.rename.save"
            width: 88
            primary: true
            label: "저장"
            onPressed: dialog.model.save(field.text)
        }
    }
}
