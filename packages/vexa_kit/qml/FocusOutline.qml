import QtQuick
import varnel.vexa_kit

// The kit's keyboard focus ring around its content: the ring stands `offset` outside it, an optional
// band fills the space between, and both fade in while `shown`. The layers paint outside the
// content and take no part in its size or hit testing.
Item {
    id: outline

    property bool shown: false
    property alias shape: style.shape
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
                duration: style.value.durationMs
                easing: style.value.curve
            }
        }
    }

    Fading {
        objectName: "varnel.vexa_kit.focusOutline.gap"
        visible: style.value.hasGap
        anchors.fill: holder
        anchors.margins: -style.value.gap
        radius: style.value.gapRadius
        color: style.value.fill
        border.width: style.value.gap
        border.color: style.value.gapColor
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Fading {
        objectName: "varnel.vexa_kit.focusOutline.ring"
        anchors.fill: holder
        anchors.margins: -style.value.offset
        radius: style.value.ringRadius
        color: style.value.fill
        border.width: style.value.width
        border.color: style.value.color
    }
}
