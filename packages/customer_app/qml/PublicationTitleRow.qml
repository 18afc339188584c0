import QtQuick
import varnel.customer_app

// A bold title taking the free width with a badge at its right, 10 apart.
Item {
    id: row

    property string title
    property string badge
    property bool active: false
    property bool progress: false
    property bool danger: false
    property real size: 18
    property alias dot: badgeView.dot
    property alias badgeKey: badgeView.objectName

    implicitHeight: Math.max(titleText.implicitHeight, badgeView.implicitHeight)

    PublicationText {
        id: titleText
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - badgeView.width - 10
        text: row.title
        size: row.size
        weight: 700
    }

    PublicationBadge {
        id: badgeView
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        label: row.badge
        active: row.active
        progress: row.progress
        danger: row.danger
    }
}
