import QtQuick
import varnel.ui
import varnel.customer_app

// Confirms signing out of this computer or deleting the account; see CustomerAccountDialogModel.
CustomerDialog {
    id: dialog
    objectName: "customer.account.dialog"

    required property var model

    maximumWidth: 480
    fill: true
    shadow: true
    width: 480
    height: dialog.implicitHeight
    Component.onCompleted: dialog.model.view = dialog

    CustomerText {
        objectName: "customer.account.title"
        width: parent.width
        size: 24
        weight: Font.Bold
        text: dialog.model.title
    }

    VarnelPanel {
        visible: dialog.model.deleting
        width: parent.width
        leftPadding: 16
        rightPadding: 16
        topPadding: 14
        bottomPadding: 14
        color: CustomerPalette.tint
        radius: 12
        outlined: false
        Column {
            width: 480 - 52 - 32
            spacing: 6
            CustomerText { width: parent.width; text: "· 만든 앱, 공유 링크, 공개 주소가 모두 지워져요" }
            CustomerText { width: parent.width; text: "· 스토어에 올린 앱은 스토어에서 따로 내려야 해요" }
            CustomerText { width: parent.width; text: "· 되돌릴 수 없어요" }
        }
    }

    Column {
        visible: dialog.model.deleting
        width: parent.width
        spacing: 6
        CustomerText {
            size: 13
            weight: 500
            lineHeight: 1.4
            color: CustomerPalette.label
            text: "확인을 위해 이메일을 입력하세요"
        }
        CustomerField {
            objectName: "customer.account.email"
            width: parent.width
            enabled: !dialog.model.submitting
            hint: dialog.model.accountEmail
            onChanged: text => dialog.model.email = text
        }
    }

    CustomerText {
        visible: !dialog.model.deleting
        width: parent.width
        color: CustomerPalette.label
        text: "이 컴퓨터에서만 로그아웃돼요. 만드는 중이던 작업은 서버에서 계속되고, 다시 로그인하면 그대로 보여요."
    }

    CustomerText {
        objectName: "customer.account.error"
        visible: dialog.model.errorText.length > 0
        width: parent.width
        color: CustomerPalette.error
        text: dialog.model.errorText
    }

    Item {
        width: parent.width
        height: 44

        Row {
            spacing: 8
            anchors.right: dialog.model.deleting ? undefined : parent.right
            anchors.left: dialog.model.deleting ? parent.left : undefined
            CustomerButton {
                objectName: "customer.account.cancel"
                height: 40
                width: 88
                label: "취소"
                active: dialog.model.cancelEnabled
                onPressed: dialog.model.cancel()
            }
            CustomerButton {
                visible: !dialog.model.deleting
                objectName: "customer.account.signOut"
                height: 40
                width: 120
                primary: true
                label: dialog.model.actionText
                active: dialog.model.actionEnabled
                onPressed: dialog.model.startSubmit()
            }
        }
        CustomerButton {
            visible: dialog.model.deleting
            objectName: "customer.account.delete"
            anchors.right: parent.right
            height: 40
            width: 120
            destructive: true
            label: dialog.model.actionText
            active: dialog.model.actionEnabled
            onPressed: dialog.model.startSubmit()
        }
    }
}
