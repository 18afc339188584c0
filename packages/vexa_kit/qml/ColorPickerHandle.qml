import QtQuick
import varnel.vexa_kit

// A picker's round handle: the colour it stands for inside a ring, over soft shadows. It takes no
// pointer input; the area or slider under it does.
Item {
    id: handle

    required property ColorPickerStyle pickerLook
    property color fill
    property color ringColor
    property real ringWidth

    width: handle.pickerLook.value.handleSize
    height: handle.pickerLook.value.handleSize

    InjectedCast {
        objectName: "varnel.vexa_kit.colorPicker.handleCast"
        anchors.fill: parent
        shadows: handle.pickerLook.value.handleShadows
        borderRadius: handle.pickerLook.handleCorners

        Rectangle {
            objectName: "varnel.vexa_kit.colorPicker.handleBody"
            anchors.fill: parent
            radius: width / 2
            color: handle.fill
            border.color: handle.ringColor
            border.width: handle.ringWidth
        }
    }
}
