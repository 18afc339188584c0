import QtQuick
import varnel.renewal_app

// An evidence item's rank: a fully rounded blue pill at least 20 by 20 with the number in white.
Rectangle {
    id: root

    property int rank: 0

    implicitWidth: Math.max(20, number.implicitWidth + 10)
    implicitHeight: Math.max(20, number.implicitHeight)
    width: root.implicitWidth
    height: root.implicitHeight
    radius: root.height / 2
    color: KnowledgeTraceLook.accent

    RenewalText {
        id: number
        anchors.centerIn: parent
        text: String(root.rank)
        size: 11
        weight: Font.Bold
        lineHeight: 1
    }
}
