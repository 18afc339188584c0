import QtQuick

// One of the sample app's drawings, "base-preview-<name>.svg", fitted whole into a square of `size`.
Item {
    id: root

    required property string name
    property real size: 24

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        source: "qrc:/varnel/customer_app/assets/base-preview-" + root.name + ".svg"
        sourceSize: Qt.size(root.size * 2, root.size * 2)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
