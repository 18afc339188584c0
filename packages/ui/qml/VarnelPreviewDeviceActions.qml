import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The buttons that change the current device in place: fold a measured foldable to its next stop,
// turn any device that turns, and show or hide the safe-area guides. Each tooltip's text is also
// the button's name.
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

    Repeater {
        model: [
            { id: "fold", shown: deviceLook.folds, label: deviceLook.foldLabel, icon: deviceLook.foldIcon },
            { id: "rotate", shown: deviceLook.rotates, label: "화면 90도 회전", icon: "rotate-cw" },
            { id: "safe-area", shown: true, label: "SafeArea 표시", icon: "square-dashed" }
        ]

        Kit.Tooltip {
            id: action
            required property var modelData
            readonly property bool toggle: action.modelData.id === "safe-area"
            readonly property bool on: action.toggle && deviceLook.safeArea

            visible: action.modelData.shown
            width: visible ? button.width : 0
            height: button.height
            position: "top"
            message: action.modelData.label

            Kit.Button {
                id: button
                objectName: "varnel.preview.device." + action.modelData.id
                size: Kit.ButtonStyle.Sm
                shape: Kit.ButtonStyle.Square
                variant: action.on ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                Accessible.name: action.modelData.label
                Accessible.checkable: action.toggle
                Accessible.checked: action.on
                child: Component {
                    Kit.Icon {
                        name: "lucide:" + action.modelData.icon
                        size: 16
                    }
                }
                onPressed: {
                    if (action.modelData.id === "fold")
                        root.changed(deviceLook.foldedId())
                    else if (action.modelData.id === "rotate")
                        root.changed(deviceLook.rotatedId())
                    else
                        root.changed(deviceLook.safeAreaToggledId())
                }
            }
        }
    }
}
