import QtQuick
import varnel.vexa_kit

// Reports hover debounced (`hover(true)` after the pointer rests for the enter delay, `hover(false)`
// after it has left for the exit delay) and, while the pointer is inside, scales, fades or brightens
// its content or casts its drop shadow, by `effect`.
Item {
    id: wrapper

    signal hover(var isHovered)

    property alias effect: area.effect
    property alias enterDelay: area.enterDelay
    property alias exitDelay: area.exitDelay
    readonly property alias inside: area.inside
    default property alias content: body.data

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    HoverArea {
        id: area
        objectName: "varnel.vexa_kit.hover.area"
        anchors.fill: parent
        view: wrapper

        HoverDropShadow {
            objectName: "varnel.vexa_kit.hover.shadow"
            anchors.fill: parent
            source: body
            layers: area.look.shadowLayers
            painted: area.look.paintedShadows
            shown: area.look.shadowShown
            duration: area.look.durationMs
            curve: area.look.curve
        }

        Item {
            id: body
            objectName: "varnel.vexa_kit.hover.body"
            anchors.fill: parent
            scale: area.look.scale
            opacity: area.look.opacity
            Behavior on scale { NumberAnimation { duration: area.look.durationMs; easing: area.look.curve } }
            Behavior on opacity { NumberAnimation { duration: area.look.durationMs; easing: area.look.curve } }
            // Brighten: red, green and blue times the factor, alpha kept, at once. The software
            // renderer runs no shaders, so there the content stays as it is.
            layer.enabled: area.look.brighten !== 1 && GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: ShaderEffect {
                objectName: "varnel.vexa_kit.hover.brighten"
                property matrix4x4 colourMatrix: Qt.matrix4x4(area.look.brighten, 0, 0, 0, 0, area.look.brighten, 0, 0,
                                                              0, 0, area.look.brighten, 0, 0, 0, 0, 1)
                property vector4d colourOffset: Qt.vector4d(0, 0, 0, 0)
                fragmentShader: "qrc:/varnel/vexa_kit/shaders/backdrop_color.frag.qsb"
            }
        }
    }
}
