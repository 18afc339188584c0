import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// Asked before a team-workspace change stops running agent work: "전환 계속" closes the route with
// true; "계속 작업" and every other way of closing answer false.
Kit.Dialog {
    id: dialog
    objectName: "varnel.app.departure_dialog"

    property int running: 0
    property string workspaceName

    function close(value) {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(value)
    }

    open: true
    title: "작업 공간을 바꿀까요?"
    actions: [
        Kit.Button {
            objectName: "varnel.app.departure_dialog.stay"
            text: "계속 작업"
            variant: Kit.ButtonStyle.Outline
            onPressed: dialog.close(false)
        },
        Kit.Button {
            objectName: "varnel.app.departure_dialog.go"
            text: "전환 계속"
            variant: Kit.ButtonStyle.Primary
            onPressed: dialog.close(true)
        }
    ]

    Kit.WrappedText {
        objectName: "varnel.app.departure_dialog.text"
        Layout.fillWidth: true
        Layout.maximumWidth: 420
        wrapMode: Text.Wrap
        text: "진행 중인 에이전트 작업 " + dialog.running + "개를 멈추고 " + dialog.workspaceName
              + " 작업 공간으로 옮겨요. 저장하지 않은 내용은 이어서 확인합니다."
    }
}
