import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// Said when a new session could not be prepared; "확인" closes it.
Kit.Dialog {
    id: dialog
    objectName: "varnel.renewal.session_failure"

    open: true
    title: "세션을 준비하지 못했어요"
    actions: [
        Kit.Button {
            objectName: "varnel.renewal.session_failure.ok"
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
        objectName: "varnel.renewal.session_failure.text"
        Layout.fillWidth: true
        Layout.maximumWidth: 420
        wrapMode: Text.Wrap
        text: "현재 작업 공간 권한을 확인한 뒤 다시 시도해 주세요."
    }
}
