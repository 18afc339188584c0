import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.projects_app

// Whether to merge an outside file's variables: "가져오기" answers yes, "취소" no.
Kit.Dialog {
    id: dialog
    objectName: "project.environment.import.dialog"

    required property ProjectEnvironmentImportQuestion model

    function answer(yes) {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(yes)
    }

    open: true
    title: "환경 변수를 가져올까요?"
    dialogStyle: dialog.model.dialogStyle

    actions: [
        Kit.Button {
            objectName: "project.environment.import.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Secondary
            onPressed: dialog.answer(false)
        },
        Kit.Button {
            objectName: "project.environment.import.confirm"
            text: "가져오기"
            variant: Kit.ButtonStyle.Primary
            onPressed: dialog.answer(true)
        }
    ]

    Kit.WrappedText {
        objectName: "project.environment.import.text"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: dialog.model.text
    }
}
