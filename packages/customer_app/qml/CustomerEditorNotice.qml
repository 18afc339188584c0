import QtQuick
import varnel.customer_app

// The editors' amber warning card: the "!" circle beside the title, the message and, when given, an
// action view. Said aloud when shown and whenever its texts change.
Item {
    id: root

    property string title
    property string message
    property Item action: null

    implicitHeight: content.implicitHeight + 32
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.title

    onActionChanged: if (root.action) root.action.parent = actionSlot

    CustomerLiveRegion {
        objectName: "editor.notice.live"
        text: root.message.length > 0 ? root.title + "\n" + root.message : root.title
    }

    Rectangle {
        objectName: "editor.notice.card"
        anchors.fill: parent
        radius: 14
        border.width: 1
        border.color: Qt.alpha(CustomerPalette.warning, 0.16)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: CustomerPalette.warningWash(0.25) }
            GradientStop { position: 0.17; color: CustomerPalette.warningWash(0.17) }
            GradientStop { position: 0.37; color: CustomerPalette.warningWash(0.10) }
            GradientStop { position: 0.57; color: CustomerPalette.warningWash(0.07) }
        }
    }

    Row {
        id: content
        x: 20
        y: 16
        width: root.width - 36
        spacing: 16

        Rectangle {
            width: 28
            height: 28
            radius: 14
            color: CustomerPalette.warning

            CustomerText {
                anchors.centerIn: parent
                text: "!"
                size: 17
                weight: 700
                color: CustomerPalette.windowBackground
            }
        }

        Column {
            width: content.width - 44
            spacing: 4

            CustomerText {
                objectName: "editor.notice.title"
                width: parent.width
                text: root.title
                size: 15
                weight: 600
                color: CustomerPalette.warning
            }

            CustomerText {
                objectName: "editor.notice.message"
                width: parent.width
                text: root.message
                size: 13
                color: CustomerPalette.label
            }

            Item {
                id: actionSlot
                visible: root.action !== null
                width: root.action ? root.action.width : 0
                height: root.action ? root.action.height : 0
            }
        }
    }
}
