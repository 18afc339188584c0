import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The icon of a file or directory by its name, at `size`, in its kind's colour.
Item {
    id: root

    property string name
    property bool isDirectory: false
    property real size: 16
    readonly property alias look: look

    implicitWidth: root.size
    implicitHeight: root.size

    VarnelFileIconStyle {
        id: look
        objectName: "varnel.ui.fileIcon.style"
        name: root.name
        isDirectory: root.isDirectory
    }

    Kit.Icon {
        objectName: "varnel.ui.fileIcon.icon"
        anchors.fill: parent
        name: look.icon
        size: root.size
        color: look.value.color
    }
}
