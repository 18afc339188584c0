import QtQuick
import varnel.ui

// The sign-in provider's mark, at the size it is drawn in.
Item {
    id: root

    // The edge of the picture's own canvas.
    readonly property real drawnSize: 16

    implicitWidth: root.drawnSize
    implicitHeight: root.drawnSize
    Accessible.ignored: true

    VarnelAsset {
        objectName: "varnel.ui.googleLogo.picture"
        anchors.fill: parent
        size: root.drawnSize
        source: "assets/brand/google.svg"
        excludeFromSemantics: true
    }
}
