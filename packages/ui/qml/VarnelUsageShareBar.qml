import QtQuick
import varnel.ui

// A thin rounded bar filled from the start by `fraction`, reading out `value`.
Rectangle {
    id: root

    required property VarnelUsageStyle look
    property real fraction: 0
    property string label
    property string value

    height: 4
    radius: 2
    color: root.look.value.track
    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.label
    Accessible.description: root.value

    Rectangle {
        objectName: root.objectName + ".fill"
        width: root.width * root.fraction
        height: root.height
        radius: root.radius
        color: root.look.value.fill
    }
}
