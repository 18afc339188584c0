import QtQuick
import varnel.ui

// One 36-pixel row of an account menu, as wide as its menu; red when it is destructive. Without an
// `onPressed` handler the row is disabled.
Item {
    id: root

    signal pressed()

    property string label
    property bool destructive: false
    // Decided once the row is complete: whether `pressed` has a handler.
    property bool pressable: false

    width: parent ? parent.width : implicitWidth
    implicitWidth: labelText.implicitWidth + 20
    implicitHeight: 36
    enabled: root.pressable
    Accessible.role: Accessible.MenuItem
    Accessible.name: root.label

    Component.onCompleted: root.pressable = rowLook.handles(root, "pressed")

    VarnelButtonStyle {
        id: rowLook
        objectName: "varnel.ui.account.menuItem.handles"
    }

    VarnelAccountStyle {
        id: itemLook
        objectName: "varnel.ui.account.menuItem.style"
    }

    Rectangle {
        objectName: "varnel.ui.account.menuItem.tint"
        anchors.fill: parent
        radius: 8
        color: area.containsMouse || area.pressed ? itemLook.value.menuTint : "transparent"
    }

    Text {
        id: labelText
        objectName: "varnel.ui.account.menuItem.label"
        x: 10
        width: root.width - 20
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: itemLook.value.menuLabel.font
        color: root.destructive ? itemLook.value.menuDestructiveText : itemLook.value.menuText
    }

    MouseArea {
        id: area
        objectName: "varnel.ui.account.menuItem.area"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.pressed()
    }
}
