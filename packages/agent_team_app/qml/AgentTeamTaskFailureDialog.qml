import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// A refused task change, by the failure's full description.
Kit.Dialog {
    id: dialog
    objectName: "team.task.failure"

    required property string description

    open: true
    title: "작업을 변경하지 못했습니다"
    actions: [
        Kit.Button {
            objectName: "team.task.failure.close"
            text: "닫기"
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: Kit.DialogOverlayHandler.routeOf(dialog)?.close(true)
        }
    ]

    Kit.SelectableText {
        objectName: "team.task.failure.text"
        Layout.fillWidth: true
        wrapMode: TextEdit.Wrap
        text: dialog.description
    }
}
