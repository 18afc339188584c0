import QtQuick
import varnel.vexa_kit as Kit

// One capture in a device frame: a tablet for tablet captures, a phone otherwise, turned for
// landscape ones, the image filling the screen; "PNG를 열 수 없습니다" when it does not decode.
Item {
    id: frame

    property var capture
    property bool tablet: false
    property bool landscape: false
    property real modelWidth: 106.67
    // Nonzero: decoded at this width.
    property int decodeWidth: 0
    property string label: ""
    readonly property alias device: device

    implicitWidth: device.implicitWidth
    implicitHeight: device.implicitHeight

    Kit.MockupDevice {
        id: device
        device: frame.tablet ? Kit.MockupDeviceStyle.Tablet : Kit.MockupDeviceStyle.Phone
        orientation: frame.landscape ? Kit.MockupDeviceStyle.Landscape : Kit.MockupDeviceStyle.Portrait
        modelWidth: frame.modelWidth
        finish: Kit.MockupDeviceStyle.Realistic
        brightness: Kit.MockupBrightnessScope.Light
        showCamera: false
        showStatusBar: false
        showGestureBar: false

        Item {
            anchors.fill: parent
            Image {
                id: image
                anchors.fill: parent
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                sourceSize.width: frame.decodeWidth
                source: frame.capture ? frame.capture.source : ""
                Accessible.role: Accessible.Graphic
                Accessible.name: frame.label
            }
            Kit.WrappedText {
                objectName: "project.screen.unreadable"
                anchors.centerIn: parent
                width: parent.width - 8
                visible: image.status === Image.Error
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                steps: ["labelSmall", "onSurfaceVariant"]
                text: "PNG를 열 수 없습니다"
            }
        }
    }
}
