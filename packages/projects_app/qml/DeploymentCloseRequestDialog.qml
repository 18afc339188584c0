import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// Whether to close a request whose run the service never showed: "요청 닫기" answers yes.
Kit.Dialog {
    id: dialog
    objectName: "deployment.pending.close"

    required property DeploymentCloseQuestion model

    function answer(yes) {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(yes)
    }

    open: true
    title: "이 요청을 닫을까요?"
    dialogStyle: dialog.model.dialogStyle

    actions: [
        VarnelButton {
            objectName: "deployment.pending.close.cancel"
            label: "취소"
            onPressed: dialog.answer(false)
        },
        VarnelButton {
            objectName: "deployment.pending.close.confirm"
            label: "요청 닫기"
            primary: true
            onPressed: dialog.answer(true)
        }
    ]

    DeploymentText {
        Layout.fillWidth: true
        maxLines: null
        text: "서비스에서 이 요청의 실행을 찾지 못한 경우에만 닫혀요. 닫으면 이 환경에 다시 배포할 수 있어요."
    }
}
