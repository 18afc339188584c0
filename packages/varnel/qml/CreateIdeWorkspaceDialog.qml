import QtQuick
import varnel.vexa_kit as Kit

// Made for one showing and destroyed when it closes, so every showing starts with an empty name. It
// handles no dismissal, so a tap outside closes nothing; Escape still pops its route, and the object
// then goes with it.
Kit.Dialog {
    id: dialog
    objectName: "ide.workspace.create_dialog"

    property var host: null

    function close() {
        dialog.open = false
        dialog.destroy()
    }

    open: true
    title: "새 작업 공간 만들기"
    actions: [
        Kit.Button {
            objectName: "ide.workspace.create_dialog.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Ghost
            interactive: true
            onPressed: dialog.close()
        },
        Kit.Button {
            objectName: "ide.workspace.create_dialog.create"
            text: "만들기"
            variant: Kit.ButtonStyle.Primary
            interactive: String(nameField.value || "").trim().length > 0
            onPressed: {
                dialog.host.createWorkspace(nameField.value)
                dialog.close()
            }
        }
    ]

    Kit.TextField {
        id: nameField
        objectName: "ide.workspace.create_dialog.name"
        width: 280
        autofocus: true
    }

    // The content holds items only, so the route's end is followed from here.
    Component.onCompleted: dialog.controller.shownChanged.connect(() => {
        if (!dialog.controller.shown && dialog.open)
            dialog.destroy()
    })
}
