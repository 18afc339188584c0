import QtQuick
import varnel.customer_app

// One row of the progress card: the step's icon, then its label in the step's colour.
Row {
    id: root

    property string label
    property string iconName
    property color tone: CustomerPalette.text

    spacing: 10

    CustomerWorkspaceIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: root.iconName
        size: 16
    }
    CustomerText {
        anchors.verticalCenter: parent.verticalCenter
        size: 14
        color: root.tone
        wrapMode: Text.NoWrap
        text: root.label
    }
}
