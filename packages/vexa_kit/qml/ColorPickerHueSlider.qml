import QtQuick
import varnel.vexa_kit

// The colour panel's hue slider: a track through the hues with a handle filled with the draft (not
// the pure hue) at the panel's hue. A press or drag sets the hue, at most 359, and keeps the draft's
// saturation and value, so on a grey draft only the handle and the area move.
Item {
    id: slider

    required property ColorPickerPanelState panelState
    required property ColorPickerStyle pickerLook

    implicitHeight: Math.max(slider.pickerLook.value.handleSize, slider.pickerLook.value.hueTrackHeight)

    Rectangle {
        objectName: "varnel.vexa_kit.colorPicker.hueTrack"
        anchors.verticalCenter: parent.verticalCenter
        width: slider.width
        height: slider.pickerLook.value.hueTrackHeight
        radius: slider.pickerLook.value.hueTrackRadius
        gradient: Gradient {
            id: track
            orientation: Gradient.Horizontal
        }
        Component.onCompleted: {
            const colours = slider.pickerLook.hueTrackColors;
            const stops = [];
            for (let i = 0; i < colours.length; ++i)
                stops.push(stop.createObject(track, { position: i / (colours.length - 1), color: colours[i] }));
            track.stops = stops;
        }
    }

    Component {
        id: stop
        GradientStop {}
    }

    ColorPickerHandle {
        objectName: "varnel.vexa_kit.colorPicker.hueHandle"
        pickerLook: slider.pickerLook
        anchors.verticalCenter: parent.verticalCenter
        x: slider.panelState.hueFraction * slider.width - width / 2
        fill: slider.panelState.draftColor
        ringColor: slider.pickerLook.value.hueHandleBorderColor
        ringWidth: slider.pickerLook.value.hueHandleBorderWidth
    }

    MouseArea {
        objectName: "varnel.vexa_kit.colorPicker.huePan"
        anchors.fill: parent
        cursorShape: Qt.SizeHorCursor
        preventStealing: true
        onPressed: (mouse) => slider.panelState.panHue(mouse.x, slider.width)
        onPositionChanged: (mouse) => slider.panelState.panHue(mouse.x, slider.width)
    }
}
