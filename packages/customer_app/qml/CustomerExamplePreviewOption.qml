import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// One option of the example app: the full width, its text on the left, bold and light green while
// it is the choice; one of a group of exclusive choices for assistive technology.
Kit.Clickable {
    id: root

    property string text
    property bool selected: false

    implicitHeight: 48
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.selected

    Rectangle {
        width: root.width
        height: root.height
        radius: 12
        color: root.selected ? CustomerBrowsePalette.optionSelected : CustomerBrowsePalette.optionIdle

        CustomerText {
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            size: 15
            weight: root.selected ? 700 : 500
            lineHeight: 1.2
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            color: CustomerBrowsePalette.ink
        }
    }
}
