import QtQuick
import varnel.vexa_kit

// The colour panel's saturation and value square: white to the panel's pure hue across, clear to
// black down, with a handle at the draft. A press or drag anywhere, even past the edges, sets the
// draft's saturation and value in the panel's hue.
Item {
    id: area

    required property ColorPickerPanelState panelState
    required property ColorPickerStyle pickerLook

    Rectangle {
        objectName: "varnel.vexa_kit.colorPicker.areaHue"
        anchors.fill: parent
        radius: area.pickerLook.value.areaRadius
        antialiasing: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: area.pickerLook.areaStartColor }
            GradientStop { position: 1; color: area.panelState.hueColor }
        }

        Rectangle {
            objectName: "varnel.vexa_kit.colorPicker.areaShade"
            anchors.fill: parent
            radius: parent.radius
            antialiasing: true
            gradient: Gradient {
                GradientStop { position: 0; color: area.pickerLook.areaTopColor }
                GradientStop { position: 1; color: area.pickerLook.areaBottomColor }
            }
        }
    }

    ColorPickerHandle {
        objectName: "varnel.vexa_kit.colorPicker.areaHandle"
        pickerLook: area.pickerLook
        x: area.panelState.saturationFraction * area.width - width / 2
        y: area.panelState.valueFraction * area.height - height / 2
        fill: area.panelState.draftColor
        ringColor: area.pickerLook.value.handleBorderColor
        ringWidth: area.pickerLook.value.handleBorderWidth
    }

    MouseArea {
        objectName: "varnel.vexa_kit.colorPicker.areaPan"
        anchors.fill: parent
        cursorShape: Qt.CrossCursor
        preventStealing: true
        onPressed: (mouse) => area.panelState.panArea(mouse.x, mouse.y, area.width, area.height)
        onPositionChanged: (mouse) => area.panelState.panArea(mouse.x, mouse.y, area.width, area.height)
    }
}
