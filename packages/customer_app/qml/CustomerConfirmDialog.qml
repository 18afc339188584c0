import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// A customer question as the content of its dialog route: the action closes the route with true,
// "돌아가기" with false; a dismissal leaves it without a value, which answers false.
CustomerDialog {
    id: dialog
    objectName: "customer.confirm.dialog"

    required property string message
    required property string actionLabel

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
        objectName: "customer.confirm.message"
        width: parent.width
        size: 18
        weight: Font.Bold
        text: dialog.message
    }

    Item {
        width: parent.width
        height: 40

        CustomerButton {
            objectName: "customer.confirm.back"
            anchors.left: parent.left
            label: "돌아가기"
            onPressed: dialog.close(false)
        }
        CustomerButton {
            objectName: "customer.confirm.action"
            anchors.right: parent.right
            primary: true
            label: dialog.actionLabel
            onPressed: dialog.close(true)
        }
    }
}
