import QtQuick
import varnel.vexa_kit

// The hover wrapper's drop shadow, placed under `source`: the kit's box-shadow painter draws the
// layers (offset, colour and sigma as given) under the source's box, faded in while `shown` and out
// otherwise over `duration` with `curve`. It takes no pointer and is no accessibility node.
Item {
    id: shadow

    property Item source
    property var painted
    property bool shown: false
    // Milliseconds, already through the reduced-motion rule.
    property int duration
    property var curve

    enabled: false
    Accessible.ignored: true

    Item {
        objectName: "varnel.vexa_kit.hoverDropShadow.painted"
        anchors.fill: parent
        visible: opacity > 0
        opacity: shadow.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: shadow.duration; easing: shadow.curve } }

        InjectedCast {
            anchors.fill: parent
            shadows: shadow.painted
            outsideOnly: false
        }
    }
}
