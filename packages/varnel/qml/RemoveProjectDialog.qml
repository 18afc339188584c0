import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// Whether to take a project off the list (its folder stays on disk): the confirm button closes the
// route with true, the cancel button with false; Escape and the route going count as false too.
// Enter never removes by accident: the cancel button takes the focus after the first frame.
Kit.Dialog {
    id: dialog
    objectName: dialog.keyBase

    property string keyBase
    property string body
    property string cancelLabel
    property string confirmLabel

    function answer(value) {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(value)
    }

    open: true

    readonly property Kit.FocusNode cancelFocus: Kit.FocusNode {
        objectName: dialog.keyBase + ".cancel"
    }
    readonly property Connections firstFrame: Connections {
        target: dialog.Window.window
        function onFrameSwapped() {
            dialog.firstFrame.enabled = false
            if (dialog.cancelFocus.target)
                dialog.cancelFocus.requestFocus()
        }
    }

    actions: [
        Kit.Button {
            objectName: dialog.keyBase + ".cancel"
            text: dialog.cancelLabel
            variant: Kit.ButtonStyle.Secondary
            focusNode: dialog.cancelFocus
            onPressed: dialog.answer(false)
        },
        Kit.Button {
            objectName: dialog.keyBase + ".confirm"
            text: dialog.confirmLabel
            variant: Kit.ButtonStyle.Destructive
            onPressed: dialog.answer(true)
        }
    ]

    Kit.WrappedText {
        objectName: dialog.keyBase + ".body"
        Layout.fillWidth: true
        Layout.maximumWidth: 420
        wrapMode: Text.Wrap
        text: dialog.body
    }
}
