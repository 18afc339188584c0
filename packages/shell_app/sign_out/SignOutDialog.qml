import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.shell_app

// The sign-out question, as the content of its dialog route: "로그아웃" closes the route with true,
// everything else (취소, Escape, the route going) leaves it without a value, which answers false.
Kit.Dialog {
    id: dialog
    objectName: "varnel.shell.sign_out_dialog"

    property int running: 0

    function close(value) {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(value)
    }

    open: true
    title: "로그아웃할까요?"
    dialogStyle: dialog.look.frame
    actions: [
        Kit.Button {
            objectName: "varnel.shell.sign_out_dialog.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Outline
            focusNode: dialog.cancelFocus
            onPressed: dialog.close(false)
        },
        Kit.Button {
            objectName: "varnel.shell.sign_out_dialog.confirm"
            text: "로그아웃"
            variant: Kit.ButtonStyle.Primary
            onPressed: dialog.close(true)
        }
    ]

    // Not items, so kept out of the dialog's content list.
    readonly property SignOutDialogStyle look: SignOutDialogStyle {}
    readonly property Kit.FocusNode cancelFocus: Kit.FocusNode {
        objectName: "varnel.shell.sign_out_dialog.cancel"
    }
    // The cancel button takes the focus once the dialog has drawn its first frame.
    readonly property Connections firstFrame: Connections {
        target: dialog.Window.window
        function onFrameSwapped() {
            dialog.firstFrame.enabled = false
            if (dialog.cancelFocus.target)
                dialog.cancelFocus.requestFocus()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 420
        spacing: 8

        Kit.WrappedText {
            objectName: "varnel.shell.sign_out_dialog.body"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "이 컴퓨터에서만 로그아웃돼요. 저장한 파일과 작업 공간은 유지되고, 다시 로그인하면 그대로 보여요."
        }
        Text {
            objectName: "varnel.shell.sign_out_dialog.running"
            visible: dialog.running > 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font: dialog.look.value.runningStyle.font
            color: dialog.look.value.runningStyle.color
            text: "실행 중인 에이전트 작업 " + dialog.running + "개는 멈춰요."
        }
    }
}
