import QtQuick
import varnel.renewal_app

// A small pill holding one line of text in `color` over a faint tint of the same colour.
Item {
    id: root

    property string text
    property color color: RenewalLook.tag

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6

    Rectangle {
        objectName: "renewal.tag.fill"
        anchors.fill: parent
        radius: 6
        color: RenewalLook.withOpacity(root.color, RenewalLook.tagTint)
    }

    RenewalText {
        id: label
        objectName: "renewal.tag.text"
        x: 8
        y: 3
        width: Math.max(0, root.width - 16)
        text: root.text
        color: root.color
        size: 12
        weight: Font.DemiBold
    }
}
