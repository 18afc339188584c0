import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// Confirms disabling a member; it stays open when the change failed.
Kit.Dialog {
    id: dialog
    objectName: "ide.members.disable.dialog"

    property QtObject model: null
    property string name: ""
    readonly property bool busyNow: dialog.model !== null && dialog.model.busy

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close()
    }

    open: true
    busy: dialog.busyNow
    title: dialog.name + " 님을 비활성화할까요?"
    onDismiss: dialog.close()

    actions: [
        Kit.Button {
            objectName: "ide.members.disable.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Ghost
            interactive: !dialog.busyNow
            onPressed: dialog.close()
        },
        Kit.Button {
            objectName: "ide.members.disable.submit"
            text: "비활성화"
            variant: Kit.ButtonStyle.Destructive
            interactive: dialog.model !== null && dialog.model.writable
            onPressed: dialog.model.confirmDisable()
        }
    ]

    Column {
        Connections {
            target: dialog.model
            function onDisableEnded(ok) {
                if (ok)
                    dialog.close()
            }
            function onDialogsClosed() { dialog.close() }
        }
        width: 428
        spacing: 4
        CustomerText { width: parent.width; text: "이 작업 공간의 새 요청을 사용할 수 없어요." }
        CustomerText { width: parent.width; text: "이미 실행 중인 로컬 작업은 기기에서 정리해야 해요." }
    }
}
