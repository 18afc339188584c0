import QtQuick
import varnel.vexa_kit

// A hint bubble for its child: once the pointer has rested on the child for a moment, `message` (or
// `content`, a Component shown instead) opens in a small inverted bubble on the side `position`
// ("top", "bottom", "left", "right"), moved to the other side when it does not fit. It takes no
// focus and no tap; a press anywhere closes it. The message is the child's accessible description.
//
//   Tooltip { message: "저장"; Button { … } }
Item {
    id: tooltip

    default property alias child: hover.content
    property alias message: host.message
    property alias content: host.content
    property alias position: host.position
    readonly property alias open: host.open

    implicitWidth: hover.implicitWidth
    implicitHeight: hover.implicitHeight
    Accessible.description: host.accessibleTooltip

    TooltipHost {
        id: host
        objectName: "varnel.vexa_kit.tooltip.host"
        anchors.fill: parent

        Hover {
            id: hover
            objectName: "varnel.vexa_kit.tooltip.hover"
            anchors.fill: parent
            enterDelay: host.hoverDelay
            exitDelay: host.hoverDelay
            onHover: isHovered => host.hoverChanged(isHovered)
        }
    }
}
