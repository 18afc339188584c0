import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.update_app

// The check for updates: the running version, the session's status with its lines and bar, the
// notice of a refused install, and the button the status allows beside the close button.
Kit.Dialog {
    id: dialog
    objectName: "varnel.update.dialog"

    // The model goes before the view does when the dialog closes.
    required property VarnelUpdateDialogModel model

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(true)
    }

    open: true
    title: "업데이트 확인"
    actions: [
        Kit.Button {
            objectName: "varnel.update.close"
            text: dialog.model?.closeLabel ?? ""
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.close()
        },
        Kit.Button {
            objectName: dialog.model?.primaryKey ?? ""
            visible: (dialog.model?.primaryKey ?? "").length > 0
            text: dialog.model?.primaryLabel ?? ""
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: if (dialog.model) dialog.model.primary()
        }
    ]

    // Not an item, so kept out of the dialog's content list.
    readonly property VarnelUpdateDialogStyle look: VarnelUpdateDialogStyle {}

    ColumnLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 420
        spacing: 8

        Text {
            objectName: "varnel.update.version"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font: dialog.look.value.lineStyle.font
            color: dialog.look.value.lineStyle.color
            text: dialog.model?.versionText ?? ""
        }
        ColumnLayout {
            objectName: "varnel.update.status"
            Layout.fillWidth: true
            spacing: 4
            Accessible.role: Accessible.StaticText
            Accessible.name: dialog.model?.statusTitle ?? ""

            Text {
                objectName: "varnel.update.status.title"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font: dialog.look.value.titleStyle.font
                color: dialog.look.value.titleStyle.color
                text: dialog.model?.statusTitle ?? ""
            }
            // The lines change while an update runs: they sit in a Column so the layout's own
            // children stay fixed (see the kit README's Layout section).
            Column {
                id: statusLines
                visible: (dialog.model?.statusLines ?? []).length > 0
                Layout.fillWidth: true
                spacing: parent.spacing
                Repeater {
                    model: dialog.model?.statusLines ?? []
                    delegate: Text {
                        required property string modelData
                        required property int index
                        objectName: "varnel.update.status.line." + index
                        width: statusLines.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        font: dialog.look.value.lineStyle.font
                        color: dialog.look.value.lineStyle.color
                        text: modelData
                    }
                }
            }
            Kit.Progress {
                objectName: "varnel.update.progress"
                visible: dialog.model?.progressShown ?? false
                Layout.fillWidth: true
                size: Kit.ProgressStyle.Sm
                tone: Kit.ProgressStyle.Primary
                value: dialog.model?.progress ?? 0
            }
        }
        Text {
            objectName: "varnel.update.notice"
            visible: (dialog.model?.notice ?? "").length > 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font: dialog.look.value.noticeStyle.font
            color: dialog.look.value.noticeStyle.color
            text: dialog.model?.notice ?? ""
        }
    }
}
