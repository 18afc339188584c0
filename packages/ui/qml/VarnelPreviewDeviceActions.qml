import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The buttons that change the current device in place: a quarter turn for devices that turn.
Row {
    id: root
    objectName: "varnel.preview.device.actions"

    property string deviceId: "desktop"
    signal changed(string deviceId)

    spacing: 4

    VarnelPreviewDeviceLook {
        id: deviceLook
        deviceId: root.deviceId
    }

    Kit.Tooltip {
        visible: deviceLook.rotates
        width: visible ? rotate.width : 0
        height: rotate.height
        position: "top"
        message: "화면 90도 회전"
        Kit.Button {
            id: rotate
            objectName: "varnel.preview.device.rotate"
            size: Kit.ButtonStyle.Sm
            shape: Kit.ButtonStyle.Square
            variant: Kit.ButtonStyle.Ghost
            Accessible.name: "화면 90도 회전"
            child: Component { Kit.Icon { name: "lucide:rotate-cw"; size: 16 } }
            onPressed: root.changed(deviceLook.rotatedId())
        }
    }
}
