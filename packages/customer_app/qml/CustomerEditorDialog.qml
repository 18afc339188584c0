import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// A question of the chat editor as the content of its dialog route: the cancel button at the left
// closes it with false, the action (when it has a label) at the right with true; a dismissal leaves
// it without a value, which answers false.
CustomerDialog {
    id: dialog
    objectName: "editor.dialog"

    required property string title
    required property string text
    required property string cancelLabel
    required property string actionLabel
    required property bool primary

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
        objectName: "editor.dialog.title"
        width: parent.width
        size: 20
        weight: Font.Bold
        text: dialog.title
    }

    CustomerText {
        objectName: "editor.dialog.text"
        visible: dialog.text.length > 0
        width: parent.width
        color: CustomerPalette.label
        text: dialog.text
    }

    Item {
        width: parent.width
        height: 40

        CustomerButton {
            objectName: "editor.dialog.cancel"
            anchors.left: parent.left
            label: dialog.cancelLabel
            onPressed: dialog.close(false)
        }
        CustomerButton {
            objectName: "editor.dialog.action"
            visible: dialog.actionLabel.length > 0
            anchors.right: parent.right
            primary: dialog.primary
            destructive: !dialog.primary
            label: dialog.actionLabel
            onPressed: dialog.close(true)
        }
    }
}
