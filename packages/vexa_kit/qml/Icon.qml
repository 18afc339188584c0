import QtQuick
import varnel.vexa_kit

// One icon named by its id ("lucide:x"), at the size and colour its owner gives, else the icon
// theme's. Until its data is known it is an empty square of its size, so nothing moves when it arrives.
Item {
    id: root

    // "prefix:name".
    property string name
    // Unset (undefined): from the icon theme.
    property var size: undefined
    property var color: undefined

    implicitWidth: look.value.size
    implicitHeight: look.value.size

    IconController {
        id: controller
        name: root.name
    }

    IconStyle {
        id: look
        icon: controller.icon
        size: root.size
        color: root.color
        ambientSize: IconThemeScope.size
        ambientColor: IconThemeScope.color
    }

    IconPainter {
        objectName: "varnel.vexa_kit.icon.painter"
        anchors.fill: parent
        visible: look.value.svg.length > 0
        svg: look.value.svg
        color: look.value.color
    }
}
