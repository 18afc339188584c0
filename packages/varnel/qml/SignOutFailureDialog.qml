import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// Said when a sign-out could not finish; "확인" closes it.
Kit.Dialog {
    id: dialog
    objectName: "varnel.app.sign_out_failure"

    open: true
    title: "로그아웃을 마치지 못했어요"
    actions: [
        Kit.Button {
            objectName: "varnel.app.sign_out_failure.ok"
            text: "확인"
            variant: Kit.ButtonStyle.Primary
            onPressed: {
                const route = Kit.DialogOverlayHandler.routeOf(dialog)
                if (route)
                    route.close(true)
            }
        }
    ]

    Kit.WrappedText {
        objectName: "varnel.app.sign_out_failure.text"
        Layout.fillWidth: true
        Layout.maximumWidth: 420
        wrapMode: Text.Wrap
        text: "실행 중인 작업과 연결 상태를 확인하고 다시 시도해 주세요."
    }
}
