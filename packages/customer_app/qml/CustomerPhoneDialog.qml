import QtQuick
import varnel.customer_app

// "휴대폰으로 열기": how to open the app on a phone. Closes with "share" when the customer wants the
// share page's link.
CustomerDialog {
    id: dialog
    objectName: "customer.phone"

    maximumWidth: 520
    fill: true
    shadow: true
    width: 520
    height: dialog.implicitHeight

    CustomerText {
        objectName: "customer.phone.title"
        width: parent.width
        size: 22
        weight: Font.Bold
        text: "휴대폰으로 열기"
    }
    CustomerText {
        objectName: "customer.phone.text"
        width: parent.width
        color: CustomerPalette.label
        text: "공유 화면에서 미리보기 링크를 복사해 휴대폰으로 보내 주세요. 받은 링크는 휴대폰 브라우저에서 열 수 있어요."
    }
    Flow {
        width: parent.width
        spacing: 8

        CustomerButton {
            objectName: "customer.phone.close"
            label: "닫기"
            onPressed: CustomerDialogRoute.close(dialog)
        }
        CustomerButton {
            objectName: "customer.phone.share"
            label: "공유 링크 확인"
            primary: true
            onPressed: CustomerDialogRoute.close(dialog, "share")
        }
    }
}
