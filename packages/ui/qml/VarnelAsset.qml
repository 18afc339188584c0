import QtQuick
import varnel.ui

// A picture of the package's assets/ at a square size, optionally tinted in one colour and, when
// it only decorates, left out of the accessibility tree.
Item {
    id: root

    // "assets/alerts/x.svg".
    property alias source: painter.source
    property real size: 0
    // A colour, or undefined for the picture's own colours.
    property alias tint: painter.tint
    property bool excludeFromSemantics: false

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Graphic
    Accessible.ignored: root.excludeFromSemantics

    VarnelAssetPainter {
        id: painter
        objectName: "varnel.ui.asset.painter"
        anchors.fill: parent
    }
}
