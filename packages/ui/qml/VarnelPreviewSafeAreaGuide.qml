import QtQuick
import varnel.ui

// The content with, while `guideVisible`, four one-pixel lines along the inner edges of the box. The
// lines take no pointer input: they are plain shapes over the content.
Item {
    id: root
    objectName: "varnel.preview.safe_area_guide"
    clip: true

    property bool guideVisible: false
    default property alias content: holder.data

    VarnelPreviewSafeAreaGuideStyle {
        id: look
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Item {
        objectName: "varnel.preview.safe_area_guide.lines"
        anchors.fill: parent
        visible: root.guideVisible
        Rectangle { x: 0; y: 0; width: root.width; height: look.value.lineWidth; color: look.value.line }
        Rectangle { x: 0; y: root.height - height; width: root.width; height: look.value.lineWidth; color: look.value.line }
        Rectangle { x: 0; y: 0; width: look.value.lineWidth; height: root.height; color: look.value.line }
        Rectangle { x: root.width - width; y: 0; width: look.value.lineWidth; height: root.height; color: look.value.line }
    }
}
