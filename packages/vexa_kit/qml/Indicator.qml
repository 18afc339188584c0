import QtQuick
import varnel.vexa_kit

// A marker (a count badge, a dot) over a corner of the content, ringed by the surface colour so it
// stands out from what it covers. The marker's own corner stands `offset` in from the content's.
Item {
    id: root

    default property alias content: body.data
    property alias marker: markerSlot.data
    property alias horizontalPosition: look.horizontalPosition
    readonly property alias look: look

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    IndicatorStyle {
        id: look
        objectName: "varnel.vexa_kit.indicator.style"
    }

    Item {
        id: body
        objectName: "varnel.vexa_kit.indicator.child"
        anchors.fill: parent
    }

    Rectangle {
        id: ring
        objectName: "varnel.vexa_kit.indicator.marker"
        readonly property var place: look.markerPosition(Qt.size(root.width, root.height),
                                                            Qt.size(width, height))
        x: place.x
        y: place.y
        width: markerSlot.childrenRect.width + 2 * look.value.ringWidth
        height: markerSlot.childrenRect.height + 2 * look.value.ringWidth
        radius: Math.min(look.value.ringRadius.topLeft, width / 2, height / 2)
        color: look.value.drawnRingColor

        Item {
            id: markerSlot
            x: look.value.ringWidth
            y: look.value.ringWidth
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
