import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The apps a customer account shared with the workspace; it only shows roster data.
Kit.Dialog {
    id: dialog
    objectName: "ide.members.apps.dialog"

    property QtObject model: null
    property string heading: ""
    property var projects: []

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close()
    }

    open: true
    title: dialog.heading
    onDismiss: dialog.close()

    actions: [
        Kit.Button {
            objectName: "ide.members.apps.close"
            text: "닫기"
            variant: Kit.ButtonStyle.Ghost
            interactive: true
            onPressed: dialog.close()
        }
    ]

    Column {
        Connections {
            target: dialog.model
            function onDialogsClosed() { dialog.close() }
        }
        width: 508
        spacing: 12
        CustomerText {
            width: parent.width
            text: "이 작업 공간에 공유된 앱 정보예요. 고객 권한으로 접속하거나 앱을 변경하지 않아요."
        }
        CustomerText {
            objectName: "ide.members.apps.empty"
            visible: dialog.projects.length === 0
            color: CustomerPalette.dim
            text: "공유된 앱이 없어요."
        }
        Repeater {
            model: dialog.projects
            delegate: VarnelPanel {
                id: app
                required property var modelData
                width: 508
                padding: 14
                radius: 12
                color: CustomerPalette.tint
                outlined: false
                CustomerText { objectName: "ide.members.apps.project"; text: app.modelData }
            }
        }
    }
}
