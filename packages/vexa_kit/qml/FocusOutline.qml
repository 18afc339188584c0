import QtQuick
import varnel.vexa_kit

// The kit's keyboard focus ring around its content: the ring stands `offset` outside it, an optional
// band fills the space between, and both fade in while `shown`. The layers paint outside the
// content and take no part in its size or hit testing.
Item {
    id: outline

    property bool shown: false
    property alias shape: style.shape
    // The content's corner radius in pixels, which the ring stands off; unset: the style's radius.
    property alias borderRadius: style.borderRadius
    // A look resolved elsewhere (the clickable's), drawn instead of the default style's.
    property var styleLook: undefined
    readonly property var look: outline.styleLook !== undefined ? outline.styleLook : style.value
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    FocusOutlineStyle {
        id: style
    }

    component Fading: Rectangle {
        opacity: outline.shown ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: outline.look.durationMs
                easing: outline.look.curve
            }
        }
    }

    Fading {
        objectName: "varnel.vexa_kit.focusOutline.gap"
        visible: outline.look.hasGap
        anchors.fill: holder
        anchors.margins: -outline.look.gap
        radius: outline.look.gapRadius
        color: outline.look.fill
        border.width: outline.look.gap
        border.color: outline.look.gapColor
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Fading {
        objectName: "varnel.vexa_kit.focusOutline.ring"
        anchors.fill: holder
        anchors.margins: -outline.look.offset
        radius: outline.look.ringRadius
        color: outline.look.fill
        border.width: outline.look.width
        border.color: outline.look.color
    }
}
