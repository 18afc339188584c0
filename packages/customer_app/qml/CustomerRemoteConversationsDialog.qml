import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The app's conversations from the history already loaded; choosing one switches the editor to it.
CustomerDialog {
    id: dialog
    objectName: "customer.remote.conversations"

    required property var model

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(true)
    }

    maximumWidth: 480
    fill: true
    shadow: true
    width: Math.min(480, parent ? parent.width : 480)
    height: dialog.implicitHeight

    CustomerText { width: parent.width; size: 20; weight: Font.Bold; text: "대화 목록" }
    CustomerText {
        objectName: "customer.remote.conversations.empty"
        visible: dialog.model.conversations.length === 0
        width: parent.width
        size: 13
        color: CustomerPalette.label
        text: "아직 대화가 없어요."
    }

    Repeater {
        model: dialog.model.conversations

        CustomerButton {
            required property var modelData
            objectName: "customer.remote.conversation." + modelData.id
            width: dialog.innerWidth
            label: modelData.title
            quiet: !modelData.selected
            onPressed: {
                dialog.model.selectConversation(modelData.id)
                dialog.close()
            }
        }
    }

    CustomerButton {
        objectName: "customer.remote.conversations.close"
        anchors.right: parent.right
        label: "닫기"
        quiet: true
        onPressed: dialog.close()
    }
}
