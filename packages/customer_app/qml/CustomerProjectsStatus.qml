import QtQuick
import varnel.customer_app

// A small chip: `label` in 12 semibold on `fill`, corner radius 6, after the workspace icon `icon`
// (6 wide, 5 before the label) when one is given.
Rectangle {
    id: chip

    property string label
    property color textColor
    property color fill
    property string icon

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: 6
    color: chip.fill

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        CustomerWorkspaceIcon {
            visible: chip.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 6
        }

        CustomerText {
            objectName: "customer.chip.label"
            size: 12
            weight: 600
            lineHeight: 1
            wrapMode: Text.NoWrap
            color: chip.textColor
            text: chip.label
        }
    }
}
