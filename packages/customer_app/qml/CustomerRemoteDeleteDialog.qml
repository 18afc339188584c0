import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// Deleting one app once its name is typed as it is; the request carries the text as typed.
CustomerDialog {
    id: dialog
    objectName: "customer.remote.delete"

    required property var model
    required property string appId
    required property string appName
    readonly property bool allowed: dialog.model.deleteAllowed(confirmation.text, dialog.appName) && !dialog.model.busy

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(true)
    }
    function confirm() {
        if (dialog.allowed)
            dialog.model.deleteApp(dialog.appId, confirmation.text, (deleted) => { if (deleted) dialog.close() })
    }

    maximumWidth: 480
    fill: true
    shadow: true
    width: Math.min(480, parent ? parent.width : 480)
    height: dialog.implicitHeight

    CustomerText { width: parent.width; size: 20; weight: Font.Bold; text: "이 앱을 지울까요?" }
    CustomerText {
        width: parent.width
        size: 13
        color: CustomerPalette.label
        text: "앱과 대화, 변경 기록이 모두 사라지고 되돌릴 수 없어요. 지우려면 앱 이름을 그대로 적어 주세요."
    }

    CustomerField {
        id: confirmation
        objectName: "customer.remote.delete.name"
        width: parent.width
        label: dialog.appName
        hint: dialog.appName
        autofocus: true
        enabled: !dialog.model.busy
        onSubmitted: dialog.confirm()
    }

    CustomerText {
        objectName: "customer.remote.delete.notice"
        visible: dialog.model.notice !== undefined
        width: parent.width
        size: 13
        color: CustomerPalette.warning
        text: dialog.model.notice !== undefined ? dialog.model.noticeLine() : ""
    }

    Row {
        anchors.right: parent.right
        spacing: 8

        CustomerButton {
            objectName: "customer.remote.delete.close"
            label: "닫기"
            quiet: true
            onPressed: {
                dialog.model.dismissError()
                dialog.close()
            }
        }

        CustomerButton {
            objectName: "customer.remote.delete.confirm"
            label: "지우기"
            destructive: true
            active: dialog.allowed
            onPressed: dialog.confirm()
        }
    }
}
