import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.varnel

// The update check: the session's status and what updating now would interrupt; "닫기" closes it.
Kit.Dialog {
    id: dialog
    objectName: "varnel.workbench.update_dialog"

    required property VarnelUpdateDialogModel model

    open: true
    title: dialog.model.title
    actions: [
        Kit.Button {
            objectName: "varnel.workbench.update_dialog.close"
            text: "닫기"
            variant: Kit.ButtonStyle.Primary
            onPressed: {
                const route = Kit.DialogOverlayHandler.routeOf(dialog)
                if (route)
                    route.close(true)
            }
        }
    ]

    ColumnLayout {
        Kit.WrappedText {
            objectName: "varnel.workbench.update_dialog.status"
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            wrapMode: Text.Wrap
            text: dialog.model.statusText
        }
        Kit.WrappedText {
            objectName: "varnel.workbench.update_dialog.interruption"
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            visible: dialog.model.interruptionText.length > 0
            wrapMode: Text.Wrap
            text: dialog.model.interruptionText
        }
    }
}
