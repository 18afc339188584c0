import QtQuick
import varnel.vexa_kit

// One key cap of `Kbd`: its content padded and centred, at least the least size square, on the
// cap's fill and border, with the rim inside and the cast shadows outside.
Item {
    id: cap

    required property var look
    default property alias content: body.data

    implicitWidth: Math.max(look.minSize, body.childrenRect.width + look.paddingLeft + look.paddingRight)
    implicitHeight: Math.max(look.minSize, body.childrenRect.height + look.paddingTop + look.paddingBottom)

    InjectedCast {
        objectName: "varnel.vexa_kit.kbd.cast"
        anchors.fill: parent
        shadows: cap.look.castShadows
        borderRadius: cap.look.borderRadius
        active: true

        SurfaceBlur {
            objectName: "varnel.vexa_kit.kbd.glass"
            anchors.fill: parent
            active: cap.look.glass
            blur: cap.look.blur
            sheen: cap.look.sheen
            borderRadius: cap.look.borderRadius

            InsetShadow {
                objectName: "varnel.vexa_kit.kbd.rim"
                anchors.fill: parent
                shadows: cap.look.rimShadows
                borderRadius: cap.look.borderRadius

                Rectangle {
                    objectName: "varnel.vexa_kit.kbd.box"
                    anchors.fill: parent
                    color: cap.look.backgroundColor
                    radius: cap.look.radius
                    border.color: cap.look.borderColor
                    border.width: cap.look.borderWidth

                    DefaultTextStyle {
                        anchors.fill: parent
                        font: cap.look.textStyle.font
                        color: cap.look.textStyle.color
                        lineHeight: cap.look.textStyle.lineHeight

                        Item {
                            id: body
                            x: (parent.width - width) / 2
                            y: (parent.height - height) / 2
                            width: childrenRect.width
                            height: childrenRect.height
                        }
                    }
                }
            }
        }
    }
}
