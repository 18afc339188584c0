import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// A question before the resource manager acts; only the confirm button answers yes.
Kit.Dialog {
    id: dialog
    objectName: "resources.question"

    required property string heading
    required property string body
    required property string confirmLabel

    open: true
    title: dialog.heading
    actions: [
        Kit.Button {
            objectName: "resources.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: Kit.DialogOverlayHandler.routeOf(dialog)?.close(false)
        },
        Kit.Button {
            objectName: "resources.confirm"
            text: dialog.confirmLabel
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: Kit.DialogOverlayHandler.routeOf(dialog)?.close(true)
        }
    ]

    Item {
        Layout.fillWidth: true
        implicitWidth: bodyText.implicitWidth
        implicitHeight: Math.min(bodyText.implicitHeight, 360)

        Kit.VexaFlickable {
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: bodyText.implicitHeight
            interactive: contentHeight > height

            Kit.WrappedText {
                id: bodyText
                objectName: "resources.question.body"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: dialog.body
                steps: ["bodySmall", "onSurface"]
            }
        }
    }
}
