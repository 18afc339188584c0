import QtQuick
import varnel.vexa_kit

// The bubble a Tooltip opens (built by TooltipHost in the tooltip's panel): the message, or the
// rich content, on a small inverted box with the gap round it, glass when the functional surface
// is, with the tail on the side facing the child. Everything it shows was copied in when it was
// built, so it fades out on its own when its tooltip has gone.
Item {
    id: bubble

    property string message
    property Component body
    property QtObject side
    readonly property alias look: look

    implicitWidth: box.implicitWidth + 2 * look.value.gap
    implicitHeight: box.implicitHeight + 2 * look.value.gap

    TooltipStyle {
        id: look
        objectName: "varnel.vexa_kit.tooltip.style"
    }

    SurfaceFadeAdopter {
        id: adopter
        objectName: "varnel.vexa_kit.tooltip.fade"
        anchors.fill: parent
        anchors.margins: look.value.gap
        claims: look.value.drawsBackdropPass

        SurfaceBlur {
            objectName: "varnel.vexa_kit.tooltip.glass"
            anchors.fill: parent
            active: look.value.glass
            blur: look.value.surfaceBlurValue
            sheen: look.value.sheenValue
            fadeProgress: adopter.fading ? adopter.progress : undefined
            borderRadius: look.value.corners

            Rectangle {
                id: box
                objectName: "varnel.vexa_kit.tooltip.bubble"
                anchors.fill: parent
                implicitWidth: text.implicitWidth + look.value.paddingLeft + look.value.paddingRight
                implicitHeight: text.implicitHeight + look.value.paddingTop + look.value.paddingBottom
                color: look.value.color
                radius: look.value.radius

                DefaultTextStyle {
                    id: text
                    objectName: "varnel.vexa_kit.tooltip.body"
                    anchors.fill: parent
                    anchors.leftMargin: look.value.paddingLeft
                    anchors.topMargin: look.value.paddingTop
                    anchors.rightMargin: look.value.paddingRight
                    anchors.bottomMargin: look.value.paddingBottom
                    implicitWidth: bubble.body ? rich.implicitWidth : natural.implicitWidth
                    implicitHeight: bubble.body ? rich.implicitHeight : label.implicitHeight
                    font: look.value.textStyle.font
                    color: look.value.textStyle.color
                    lineHeight: look.value.textStyle.lineHeight

                    Text {
                        id: label
                        objectName: "varnel.vexa_kit.tooltip.message"
                        visible: !bubble.body
                        // The panel is never wider than the overlay; a longer message wraps there
                        // instead of running past the window's edge. The width it asks for is the
                        // unwrapped one (a wrapping text's own would loop through its width), and
                        // the room is taken in whole pixels, so that the padding and gap taken off
                        // again at a fractional scale never wrap a message that fits.
                        width: Math.min(natural.implicitWidth, Math.ceil(parent.width))
                        wrapMode: Text.Wrap
                        text: bubble.message
                        textFormat: Text.PlainText
                        font: DefaultTextStyle.font
                        color: DefaultTextStyle.color
                        lineHeightMode: DefaultTextStyle.lineHeightMode
                        lineHeight: DefaultTextStyle.lineHeight
                    }

                    Text {
                        id: natural
                        visible: false
                        text: label.text
                        textFormat: label.textFormat
                        font: label.font
                        lineHeightMode: label.lineHeightMode
                        lineHeight: label.lineHeight
                    }

                    Loader {
                        id: rich
                        objectName: "varnel.vexa_kit.tooltip.content"
                        sourceComponent: bubble.body
                    }
                }
            }
        }
    }

    TooltipTail {
        objectName: "varnel.vexa_kit.tooltip.tail"
        side: bubble.side ? bubble.side.position : "top"
        color: look.value.color
        tailWidth: look.value.tailWidth
        tailHeight: look.value.tailHeight
        bubble: Qt.rect(adopter.x, adopter.y, adopter.width, adopter.height)
    }
}
