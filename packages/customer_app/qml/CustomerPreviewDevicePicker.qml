import QtQuick
import varnel.ui
import varnel.customer_app

// The device choice over every preset, as one sideways-scrolling segmented switch; it tells the
// index of the picked preset and keeps nothing.
Item {
    id: root

    property int deviceIndex: 0
    signal devicePicked(int index)

    implicitWidth: deviceSwitch.implicitWidth
    implicitHeight: deviceSwitch.implicitHeight

    VarnelPreviewDeviceSwitch {
        id: deviceSwitch
        objectName: "editor.device-picker"
        anchors.fill: parent
        showAll: true
        deviceId: CustomerPreviewPresets.keyAt(root.deviceIndex)
        onChanged: (deviceId) => {
            const index = CustomerPreviewPresets.indexOf(deviceId)
            if (index >= 0)
                root.devicePicked(index)
        }
    }
}
