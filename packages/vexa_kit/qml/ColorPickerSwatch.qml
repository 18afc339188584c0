import QtQuick
import varnel.vexa_kit

// The picker's colour swatch: a square filled with the colour inside a solid border, or, with no
// colour, only a dashed outline. It shows the click cursor; the press goes on to the trigger.
Item {
    id: swatch

    required property ColorPickerStyle pickerLook
    property color fill
    property bool empty: false
    readonly property var rc: swatch.pickerLook.value

    implicitWidth: swatch.rc.swatchSize
    implicitHeight: swatch.rc.swatchSize

    Rectangle {
        objectName: "varnel.vexa_kit.colorPicker.swatchFill"
        anchors.fill: parent
        visible: !swatch.empty
        radius: swatch.rc.swatchRadius
        color: swatch.fill
        border.color: swatch.rc.outlineColor
        border.width: swatch.rc.swatchBorderWidth
    }

    DashedOutlinePainter {
        objectName: "varnel.vexa_kit.colorPicker.swatchOutline"
        anchors.fill: parent
        visible: swatch.empty
        color: swatch.rc.outlineColor
        strokeWidth: swatch.rc.swatchBorderWidth
        borderRadius: swatch.pickerLook.swatchCorners
        dashLength: swatch.rc.dashLength
        dashGap: swatch.rc.dashGap
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
    }
}
