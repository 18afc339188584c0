import QtQuick
import varnel.renewal_app

// A card's numbered title with an optional tag at the right.
Item {
    id: root

    property string title
    property string tag
    property color tagColor: RenewalLook.tag
    property string tagKey

    implicitHeight: Math.max(heading.implicitHeight, tagView.implicitHeight)

    RenewalText {
        id: heading
        width: root.width - (tagView.visible ? tagView.width + 8 : 0)
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        size: 18
        weight: Font.Bold
    }
    RenewalTag {
        id: tagView
        objectName: root.tagKey
        visible: root.tag.length > 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.tag
        color: root.tagColor
    }
}
