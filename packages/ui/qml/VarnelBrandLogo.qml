import QtQuick
import varnel.ui

// The product's mark: its picture centred in a 100 by 100 box, that box scaled down to fit 16 by 16.
Item {
    id: root

    readonly property real box: 100
    readonly property real fitted: 16

    implicitWidth: root.fitted
    implicitHeight: root.fitted
    Accessible.ignored: true

    Item {
        objectName: "varnel.ui.brandLogo.box"
        anchors.centerIn: parent
        width: root.box
        height: root.box
        scale: Math.min(root.width / root.box, root.height / root.box)

        VarnelAsset {
            objectName: "varnel.ui.brandLogo.picture"
            anchors.centerIn: parent
            size: root.box
            width: root.box
            height: root.box
            source: "assets/brand/varnel.svg"
            excludeFromSemantics: true
        }
    }
}
