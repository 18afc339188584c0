import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.renewal_app

// Renaming an app in this device's list: the name field, the error under it while there is one,
// and 취소 and 저장. While the name is being saved nothing can be pressed and neither Escape nor
// the back gesture closes the dialog; a saved name closes it.
Kit.Dialog {
    id: dialog
    objectName: "renewal.project.rename.dialog"

    required property RenewalProjectRenameModel model

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(undefined)
    }

    readonly property Connections saving: Connections {
        target: dialog.model
        function onSaved() {
            const route = Kit.DialogOverlayHandler.routeOf(dialog)
            if (route)
                route.close(true)
        }
    }

    open: true
    busy: dialog.model.saving
    title: "앱 이름 바꾸기"
    dialogStyle: dialog.model.dialogStyle

    actions: [
        Kit.Button {
            objectName: "renewal.project.rename.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Secondary
            interactive: !dialog.model.saving
            onPressed: dialog.close()
        },
        Kit.Button {
            objectName: "renewal.project.rename.save"
            text: dialog.model.saveLabel
            variant: Kit.ButtonStyle.Primary
            interactive: !dialog.model.saving
            onPressed: dialog.model.confirm()
        }
    ]

    ColumnLayout {
        objectName: "renewal.project.rename.content"
        Layout.fillWidth: true
        spacing: 12

        Kit.WrappedText {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "이 기기 앱 목록에 표시되는 이름을 바꿉니다. 폴더와 파일은 그대로입니다."
        }
        Kit.TextField {
            objectName: "renewal.project.rename.name"
            Layout.fillWidth: true
            controller: dialog.model.nameController
            readOnly: dialog.model.saving
            enabled: !dialog.model.saving
            autofocus: true
            onSubmitted: dialog.model.confirm()
        }
        Kit.WrappedText {
            objectName: "renewal.project.rename.error"
            visible: dialog.model.error.length > 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            steps: ["bodySmall", "onErrorContainer"]
            text: dialog.model.error
        }
    }
}
