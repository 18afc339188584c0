import QtQuick
import varnel.vexa_kit

// The kit's surface primitive: fill, border, corner radii, padding and shadows from the resolved
// style, inset shadows and rim over the content, a dashed or dotted border through its painter, the
// glass layer when the surface is glass, shadows outside the outline when the fill is translucent,
// and the fade of a surrounding overlay. Fill, border, radii, padding, size and shadows move to each
// new value over the resolved duration and curve (`look.shown`). A control's resolver hands it its
// style record through `look.setStyle` (C++).
Item {
    id: root

    default property alias content: body.data
    property alias role: look.role
    readonly property alias look: look

    implicitWidth: look.shown.hasWidth ? look.shown.fixedWidth
                                       : body.childrenRect.width + look.shown.paddingLeft + look.shown.paddingRight
    implicitHeight: look.shown.hasHeight ? look.shown.fixedHeight
                                         : body.childrenRect.height + look.shown.paddingTop + look.shown.paddingBottom

    OutlinedContainerStyle {
        id: look
        objectName: "varnel.vexa_kit.outlinedContainer.style"
        fadeProgress: adopter.progress
    }

    SurfaceFadeAdopter {
        id: adopter
        objectName: "varnel.vexa_kit.outlinedContainer.fade"
        anchors.fill: parent
        claims: look.value.drawsBackdropPass

        InjectedCast {
            objectName: "varnel.vexa_kit.outlinedContainer.cast"
            anchors.fill: parent
            shadows: look.castShadows
            borderRadius: look.shown.borderRadius
            outsideOnly: look.value.castsOutside

            SurfaceBlur {
                objectName: "varnel.vexa_kit.outlinedContainer.glass"
                anchors.fill: parent
                active: look.value.glass
                blur: look.value.surfaceBlurValue
                saturation: look.value.surfaceSaturationValue
                backdropBrightness: look.value.backdropBrightnessValue
                refraction: look.value.refractionValue
                sheen: look.value.sheenValue
                fadeProgress: adopter.fading ? adopter.progress : undefined
                borderRadius: look.shown.borderRadius

                InsetShadow {
                    objectName: "varnel.vexa_kit.outlinedContainer.inset"
                    anchors.fill: parent
                    shadows: look.shown.insetShadows
                    borderRadius: look.shown.borderRadius

                    SurfaceDecorationPainter {
                        objectName: "varnel.vexa_kit.outlinedContainer.box"
                        anchors.fill: parent
                        decoration: look.shown
                    }
                    // The content is clipped to the inner shape: inside the border, each corner's
                    // radius reduced by the border width. The padding still counts from the outer edge.
                    RoundedClip {
                        id: inner
                        objectName: "varnel.vexa_kit.outlinedContainer.clip"
                        anchors.fill: parent
                        anchors.margins: look.shown.borderWidth
                        active: look.value.clips
                        contentRect: Qt.rect(body.x + body.childrenRect.x, body.y + body.childrenRect.y,
                                             body.childrenRect.width, body.childrenRect.height)
                        topLeftRadius: look.shown.borderRadius.topLeft - look.shown.borderWidth
                        topRightRadius: look.shown.borderRadius.topRight - look.shown.borderWidth
                        bottomRightRadius: look.shown.borderRadius.bottomRight - look.shown.borderWidth
                        bottomLeftRadius: look.shown.borderRadius.bottomLeft - look.shown.borderWidth

                        Item {
                            id: body
                            objectName: "varnel.vexa_kit.outlinedContainer.body"
                            anchors.fill: parent
                            anchors.leftMargin: look.shown.paddingLeft - look.shown.borderWidth
                            anchors.topMargin: look.shown.paddingTop - look.shown.borderWidth
                            anchors.rightMargin: look.shown.paddingRight - look.shown.borderWidth
                            anchors.bottomMargin: look.shown.paddingBottom - look.shown.borderWidth
                        }
                    }
                }
                DashedRectPainter {
                    objectName: "varnel.vexa_kit.outlinedContainer.border"
                    anchors.fill: parent
                    visible: look.value.patternedBorder
                    color: look.shown.borderColor
                    strokeWidth: look.shown.borderWidth
                    borderRadius: look.shown.borderRadius
                    dotted: look.value.dotted
                    dashLength: look.value.dashLength
                    dashGap: look.value.dashGap
                }
            }
        }
    }
}
