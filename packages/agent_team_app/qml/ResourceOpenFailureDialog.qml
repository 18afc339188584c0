import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// The resource manager could not open: the failure's full description.
Kit.Dialog {
    id: dialog
    objectName: "resources.failure"

    required property string description

    open: true
    title: "리소스 관리자를 열지 못했습니다"
    actions: [
        Kit.Button {
            objectName: "resources.failure.close"
            text: "닫기"
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: Kit.DialogOverlayHandler.routeOf(dialog)?.close(true)
        }
    ]

    Kit.SelectableText {
        objectName: "resources.failure.text"
        Layout.fillWidth: true
        wrapMode: TextEdit.Wrap
        text: dialog.description
    }
}
