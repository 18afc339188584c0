import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The app's saved points, newest first: the current one marked, any other one to go back to.
CustomerDialog {
    id: dialog
    objectName: "customer.remote.history"

    required property var model

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(true)
    }

    maximumWidth: 520
    fill: true
    shadow: true
    width: Math.min(520, parent ? parent.width : 520)
    height: dialog.implicitHeight
    Component.onCompleted: dialog.model.loadHistory()
    onModelChanged: dialog.model.loadHistory()

    CustomerText { width: parent.width; size: 20; weight: Font.Bold; text: "변경 기록" }
    CustomerText {
        objectName: "customer.remote.history.empty"
        visible: dialog.model.savedPoints.length === 0
        width: parent.width
        size: 13
        color: CustomerPalette.label
        text: "고친 내용이 여기에 쌓여요."
    }

    Repeater {
        model: dialog.model.savedPoints

        Column {
            id: point
            required property var modelData
            objectName: "customer.remote.point." + modelData.id
            width: dialog.innerWidth
            spacing: 8

            Rectangle { width: parent.width; height: 1; color: CustomerPalette.line }

            Row {
                width: parent.width
                spacing: 8

                Column {
                    width: parent.width - (point.modelData.head ? now.width : revert.width) - 8
                    spacing: 2

                    CustomerText {
                        width: parent.width
                        text: point.modelData.label
                        size: 14
                        color: point.modelData.head ? CustomerPalette.text : CustomerPalette.label
                    }
                    CustomerText { text: point.modelData.date; size: 12; color: CustomerPalette.label }
                }

                CustomerText {
                    id: now
                    objectName: "customer.remote.point." + point.modelData.id + ".now"
                    visible: point.modelData.head
                    text: "지금"
                    size: 13
                    color: CustomerPalette.success
                }

                CustomerButton {
                    id: revert
                    objectName: "customer.remote.point." + point.modelData.id + ".revert"
                    visible: !point.modelData.head
                    height: 32
                    label: "이 시점으로 되돌리기"
                    quiet: true
                    active: !dialog.model.busy && !dialog.model.turnActive
                    onPressed: dialog.model.revert(point.modelData.commit, (reverted) => { if (reverted) dialog.close() })
                }
            }
        }
    }

    CustomerButton {
        objectName: "customer.remote.history.close"
        anchors.right: parent.right
        label: "닫기"
        quiet: true
        onPressed: dialog.close()
    }
}
