import QtQuick
import varnel.vexa_kit as Kit

// One of the sample app's photos, "base-preview-<name>.png", cropped to fill its box with rounded
// corners.
Item {
    id: root

    required property string name
    property real radius: 0
    property string label: ""

    Accessible.role: Accessible.Graphic
    Accessible.name: root.label
    Accessible.ignored: root.label.length === 0

    Kit.RoundedClip {
        anchors.fill: parent
        radius: root.radius

        Image {
            anchors.fill: parent
            source: "qrc:/varnel/customer_app/assets/base-preview-" + root.name + ".png"
            fillMode: Image.PreserveAspectCrop
            smooth: true
            mipmap: true
        }
    }
}
