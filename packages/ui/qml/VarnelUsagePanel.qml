import QtQuick
import varnel.ui

// One panel of the usage overview: a filled card without outline, its content padded 24 across
// and 22 down.
Rectangle {
    id: root

    required property VarnelUsageStyle look
    default property alias content: inner.data
    readonly property alias innerWidth: inner.width
    readonly property alias innerHeight: inner.height

    radius: 16
    color: root.look.value.panelFill

    Item {
        id: inner
        x: 24
        y: 22
        width: Math.max(0, root.width - 48)
        height: Math.max(0, root.height - 44)
    }
}
