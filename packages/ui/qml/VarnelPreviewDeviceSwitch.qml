import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A segmented switch over the device presets. It keeps no device: it marks the one it is given and
// reports the replacement's id; choosing the marked one sends nothing.
Item {
    id: root
    objectName: "varnel.preview.device.switch"

    property string deviceId: "desktop"
    property bool compact: false
    signal changed(string deviceId)

    implicitWidth: filter.implicitWidth
    implicitHeight: filter.implicitHeight

    VarnelPreviewDeviceLook {
        id: deviceLook
        deviceId: root.deviceId
    }

    Kit.Filter {
        id: filter
        options: deviceLook.options.map(option => ({ value: option.id, label: option.label }))
        value: deviceLook.selectedValue
        onChanged: (value) => {
            const chosen = deviceLook.choose(value)
            if (chosen !== "")
                root.changed(chosen)
        }
    }
}
