import QtQuick
import varnel.ui

// The round tone icon of the application's alerts and toasts: the tone's accent circle holding its
// picture or letter. Its parts are keyed under `keyPrefix` ("varnel.ui.alert" gives
// "varnel.ui.alert.toneIcon", ".picture" and ".letter").
Rectangle {
    id: root

    required property var look
    property string keyPrefix: "varnel.ui.alert"

    objectName: root.keyPrefix + ".toneIcon"
    implicitWidth: root.look.iconDiameter
    implicitHeight: root.look.iconDiameter
    radius: root.look.iconDiameter / 2
    color: root.look.accent

    VarnelAsset {
        objectName: root.keyPrefix + ".picture"
        visible: root.look.iconAsset.length > 0
        anchors.centerIn: parent
        size: root.look.pictureSize
        source: root.look.iconAsset
        excludeFromSemantics: true
    }

    Text {
        objectName: root.keyPrefix + ".letter"
        visible: root.look.iconText.length > 0
        anchors.centerIn: parent
        text: root.look.iconText
        textFormat: Text.PlainText
        font: root.look.iconFont
        color: root.look.iconTextColor
    }
}
