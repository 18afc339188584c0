import QtQuick
import varnel.ui
import varnel.customer_app

// Confirms deleting an app by its name; see CustomerProjectDeleteDialogModel.
CustomerDialog {
    id: dialog
    objectName: "customer.project.delete-dialog"

    required property var model

    maximumWidth: 520
    fill: true
    shadow: false
    width: 520
    height: dialog.implicitHeight
    Component.onCompleted: dialog.model.view = dialog

    CustomerText {
        objectName: "customer.project.delete.title"
        width: parent.width
        size: 24
        weight: Font.Bold
        text: dialog.model.title
    }

    VarnelPanel {
        width: parent.width
        leftPadding: 16
        rightPadding: 16
        topPadding: 14
        bottomPadding: 14
        color: CustomerPalette.tint
        radius: 12
        outlined: false

        Column {
            width: 520 - 52 - 32
            spacing: 6
            CustomerText { width: parent.width; text: "· 공유 미리보기 주소가 바로 닫혀요" }
            CustomerText { width: parent.width; text: "· 스토어에 올린 앱은 스토어에서 따로 내려야 해요" }
            CustomerText { width: parent.width; text: "· 앱과 저장된 내용이 목록에서 함께 사라져요" }
            CustomerText { width: parent.width; text: "· 30일 안에는 복구를 요청할 수 있어요" }
        }
    }

    CustomerField {
        objectName: "customer.project.delete-confirmation"
        width: parent.width
        label: "확인을 위해 앱 이름을 입력하세요"
        hint: dialog.model.name
        autofocus: true
        enabled: !dialog.model.deleting
        onChanged: text => dialog.model.confirmation = text
        onSubmitted: dialog.model.startSubmit()
    }

    CustomerText {
        objectName: "customer.project.delete.error"
        visible: dialog.model.errorText.length > 0
        width: parent.width
        color: CustomerPalette.error
        text: dialog.model.errorText
        Accessible.role: Accessible.AlertMessage
        Accessible.name: dialog.model.errorText

        CustomerLiveRegion {
            text: dialog.model.errorText
        }
    }

    Item {
        width: parent.width
        height: 44

        CustomerButton {
            objectName: "customer.project.delete-cancel"
            anchors.left: parent.left
            height: 40
            width: 88
            label: "취소"
            active: !dialog.model.deleting
            onPressed: dialog.model.cancel()
        }

        CustomerButton {
            objectName: "customer.project.delete-submit"
            anchors.right: parent.right
            height: 40
            width: 120
            destructive: true
            label: dialog.model.submitLabel
            active: dialog.model.submitEnabled
            onPressed: dialog.model.startSubmit()
        }
    }
}
