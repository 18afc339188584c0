import QtQuick

// One of the customer mode's own icons: the package's picture "workspace-<name>", `size` square
// unless `iconWidth` or `iconHeight` replaces one side; it only decorates.
Item {
    id: root

    property string name
    property real size: 16
    property real iconWidth: -1
    property real iconHeight: -1

    objectName: "customer.icon." + root.name
    implicitWidth: root.iconWidth >= 0 ? root.iconWidth : root.size
    implicitHeight: root.iconHeight >= 0 ? root.iconHeight : root.size
    width: implicitWidth
    height: implicitHeight
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        sourceSize: Qt.size(Math.ceil(root.width * 2), Math.ceil(root.height * 2))
        source: root.name === "" ? "" : "qrc:/varnel/customer_app/assets/workspace-" + root.name + ".svg"
        smooth: true
    }
}
