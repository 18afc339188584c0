import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// Stand-in for the shell's workspace icons "share-copy", "share-dot", "share-green-dot" and
// "share-globe", drawn with shapes until the page takes `CustomerWorkspaceIcon`.
Item {
    id: icon

    property string name
    property real size: 16
    // The icon colour of the button it sits in, unless given.
    property color color: Kit.IconThemeScope.color
    readonly property bool green: icon.name === "share-green-dot"
    readonly property bool dot: icon.name === "share-dot" || icon.green

    objectName: "customer.icon." + icon.name
    implicitWidth: icon.size
    implicitHeight: icon.size
    width: implicitWidth
    height: implicitHeight
    Accessible.ignored: true

    Rectangle {
        visible: icon.dot
        anchors.fill: parent
        radius: width / 2
        color: PublicationPalette.toneForeground(icon.green, false, false)
    }

    Item {
        visible: icon.name === "share-copy"
        anchors.fill: parent
        Rectangle {
            x: parent.width * 0.3; y: 0
            width: parent.width * 0.7; height: parent.height * 0.7
            radius: 2; color: PublicationPalette.clear; border.color: icon.color; border.width: 1.5
        }
        Rectangle {
            x: 0; y: parent.height * 0.3
            width: parent.width * 0.7; height: parent.height * 0.7
            radius: 2; color: PublicationPalette.clear; border.color: icon.color; border.width: 1.5
        }
    }

    Item {
        visible: icon.name === "share-globe"
        anchors.fill: parent
        Rectangle { anchors.fill: parent; radius: width / 2; color: PublicationPalette.clear; border.color: icon.color; border.width: 1.5 }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.45; height: parent.height
            radius: width / 2; color: PublicationPalette.clear; border.color: icon.color; border.width: 1.5
        }
        Rectangle { anchors.centerIn: parent; width: parent.width; height: 1.5; color: icon.color }
    }
}
