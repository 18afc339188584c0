import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A list button that opens the device picker below it; picking a device closes it and reports the
// device unless it is the current one.
Item {
    id: root
    objectName: "varnel.preview.device.menu"

    property string deviceId: "desktop"
    signal changed(string deviceId)

    implicitWidth: popover.implicitWidth
    implicitHeight: popover.implicitHeight

    VarnelPreviewDeviceLook {
        id: deviceLook
        deviceId: root.deviceId
    }

    Kit.PopoverController {
        id: controller
    }

    Kit.Tooltip {
        anchors.fill: parent
        position: "top"
        message: deviceLook.menuLabel

        Kit.Popover {
            id: popover
            placement: "bottomStart"
            trigger: Kit.PopoverHost.Manual
            controller: controller
            content: Component {
                Column {
                    width: 180
                    spacing: 4
                    Repeater {
                        model: deviceLook.options
                        Kit.Button {
                            required property var modelData
                            objectName: "varnel.preview.device." + modelData.id
                            width: 180
                            size: Kit.ButtonStyle.Md
                            variant: modelData.id === root.deviceId.replace("-rotated", "") ? Kit.ButtonStyle.Secondary
                                                                                             : Kit.ButtonStyle.Ghost
                            text: modelData.label
                            onPressed: {
                                controller.close()
                                const chosen = deviceLook.menuChoose(modelData.id)
                                if (chosen !== "")
                                    root.changed(chosen)
                            }
                        }
                    }
                }
            }

            Kit.Button {
                objectName: "varnel.preview.device.more"
                size: Kit.ButtonStyle.Sm
                shape: Kit.ButtonStyle.Square
                variant: Kit.ButtonStyle.Ghost
                Accessible.name: deviceLook.menuLabel
                child: Component {
                    Kit.Icon {
                        name: "lucide:list"
                        size: 16
                    }
                }
                onPressed: controller.toggle()
            }
        }
    }
}
