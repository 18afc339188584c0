import QtQuick
import varnel.vexa_kit

// Reports hover debounced (`hover(true)` after the pointer rests for the enter delay, `hover(false)`
// after it has left for the exit delay) and, while the pointer is inside, scales or fades its
// content by `effect`.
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

        Item {
            id: body
            objectName: "varnel.vexa_kit.hover.body"
            anchors.fill: parent
            scale: area.look.scale
            opacity: area.look.opacity
            Behavior on scale { NumberAnimation { duration: area.look.durationMs; easing: area.look.curve } }
            Behavior on opacity { NumberAnimation { duration: area.look.durationMs; easing: area.look.curve } }
        }
    }
}
