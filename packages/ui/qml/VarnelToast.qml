import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The application's toast card: the tone's gradient under a soft shadow, the tone icon, the title,
// an optional message, optional actions in a wrapping row, and a close button labelled "닫기" that
// is disabled without an `onClose` handler. At most 420 wide; announced when it is shown. A shown
// toast's builder passes its handle's close:
//
//   Component { VarnelToast { property Kit.ToastHandle handle; title: "복사했어요"; onClose: handle.close() } }
Item {
    id: root

    signal close()

    property string title
    property string message
    property alias tone: toneLook.tone
    // Views under the texts, usually VarnelButtons.
    property alias actions: actionRow.data
    // Replaces the close picture.
    property Component closeIcon: null
    // Decided once the card is complete: whether `close` has a handler.
    property bool closable: false

    implicitWidth: look.value.maxWidth
    implicitHeight: Math.max(body.implicitHeight, closeButton.height) + look.value.paddingTop + look.value.paddingBottom

    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.title
    Accessible.description: root.message

    Component.onCompleted: {
        root.closable = look.handles(root, "close")
        look.announce(root.message.length > 0 ? root.title + "\n" + root.message : root.title)
    }

    VarnelAlertStyle {
        id: toneLook
        objectName: "varnel.ui.toast.tone"
    }

    VarnelToastStyle {
        id: look
        objectName: "varnel.ui.toast.style"
        tone: toneLook.tone
        closeButton: closeButton
    }

    Kit.InjectedCast {
        objectName: "varnel.ui.toast.shadow"
        anchors.fill: parent
        shadows: look.value.shadows
        borderRadius: look.value.corners
        active: true

        VarnelAlertBackdrop {
            objectName: "varnel.ui.toast.gradient"
            width: root.width
            height: root.height
            look: toneLook.value
        }
    }

    Row {
        id: row
        objectName: "varnel.ui.toast.row"
        x: look.value.paddingLeft
        y: look.value.paddingTop
        width: root.width - look.value.paddingLeft - look.value.paddingRight
        spacing: look.value.gap

        VarnelToneIcon {
            look: toneLook.value
            keyPrefix: "varnel.ui.toast"
            Accessible.ignored: true
        }

        Column {
            id: body
            objectName: "varnel.ui.toast.texts"
            width: Math.max(0, row.width - toneLook.value.iconDiameter - closeButton.width - 2 * row.spacing)
            spacing: look.value.textGap

            Text {
                objectName: "varnel.ui.toast.title"
                width: body.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: look.value.titleFont
                color: look.value.titleColor
                lineHeightMode: Text.FixedHeight
                lineHeight: look.value.titleLineHeight
            }

            Text {
                objectName: "varnel.ui.toast.message"
                visible: root.message.length > 0
                width: body.width
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: look.value.messageFont
                color: look.value.messageColor
                lineHeightMode: Text.FixedHeight
                lineHeight: look.value.messageLineHeight
            }

            Item {
                objectName: "varnel.ui.toast.actions"
                visible: actionRow.children.length > 0
                width: body.width
                height: actionRow.implicitHeight + look.value.actionsGap - body.spacing

                Flow {
                    id: actionRow
                    y: look.value.actionsGap - body.spacing
                    width: parent.width
                    spacing: look.value.actionSpacing
                }
            }
        }

        Kit.Button {
            id: closeButton
            objectName: "varnel.ui.toast.close"
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Md
            shape: Kit.ButtonStyle.Rectangle
            interactive: root.closable
            child: root.closeIcon !== null ? root.closeIcon : closePicture
            onPressed: root.close()
        }
    }

    Component {
        id: closePicture

        VarnelAsset {
            objectName: "varnel.ui.toast.closePicture"
            source: "assets/alerts/close.svg"
            size: look.value.closePictureSize
            excludeFromSemantics: true
        }
    }

    VarnelAlertBackdrop {
        objectName: "varnel.ui.toast.frame"
        anchors.fill: parent
        frame: true
        look: toneLook.value
    }
}
