import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The example app's own button: green with white bold text, or light grey with dark text.
Kit.Clickable {
    id: root

    property string label
    property bool primary: true

    implicitHeight: 48
    Accessible.name: root.label

    Rectangle {
        width: root.width
        height: root.height
        radius: 12
        color: root.primary ? CustomerBrowsePalette.primary : CustomerBrowsePalette.optionIdle

        CustomerText {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 24)
            text: root.label
            size: 15
            weight: root.primary ? 700 : 600
            lineHeight: 1.2
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            color: root.primary ? CustomerBrowsePalette.onPrimary : CustomerBrowsePalette.ink
        }
    }
}
