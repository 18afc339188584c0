import QtQuick
import varnel.customer_app

// A pill with a dot and a label in the tone of its flags (danger over active over in progress);
// `dot` replaces the round dot (the share page's chip draws its icon there).
Rectangle {
    id: badge

    property string label
    property bool active: false
    property bool progress: false
    property bool danger: false
    property Component dot: null
    readonly property color tone: PublicationPalette.toneForeground(badge.active, badge.progress, badge.danger)

    implicitWidth: row.implicitWidth + 16
    implicitHeight: Math.max(24, row.implicitHeight)
    radius: 6
    color: PublicationPalette.toneBackground(badge.active, badge.progress, badge.danger)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4

        Loader {
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: badge.dot !== null ? badge.dot : roundDot
        }

        PublicationText {
            objectName: "publication.badge.label"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.label
            size: 12
            weight: 500
            lineHeight: 1.4
            wrapMode: Text.NoWrap
            color: badge.tone
        }
    }

    Component {
        id: roundDot
        Rectangle { width: 6; height: 6; radius: 3; color: badge.tone }
    }
}
