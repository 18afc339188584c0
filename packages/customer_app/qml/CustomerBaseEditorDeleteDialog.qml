import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// "대화를 삭제할까요?": "삭제" closes the route with true, "취소" with false.
CustomerDialog {
    id: dialog
    objectName: "customer.base.delete.dialog"

    function close(value) {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(value)
    }

    maximumWidth: 520
    fill: true
    shadow: true
    width: 520
    height: dialog.implicitHeight

    CustomerText {
        width: parent.width
        size: 20
        weight: Font.Bold
        text: "대화를 삭제할까요?"
    }

    CustomerText {
        width: parent.width
        color: CustomerPalette.label
        text: "대화 목록에서 사라져요. 만들어진 앱과 버전은 그대로 남아요."
    }

    Item {
        width: parent.width
        height: 40

        CustomerButton {
            objectName: "customer.base.delete.cancel"
            anchors.left: parent.left
            label: "취소"
            onPressed: dialog.close(false)
        }
        CustomerButton {
            objectName: "customer.base.delete.confirm"
            anchors.right: parent.right
            destructive: true
            label: "삭제"
            onPressed: dialog.close(true)
        }
    }
}
