import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A list button that opens the measured catalogue below it; picking a device closes it and reports
// that device, with the current safe-area flag, unless it is the current model.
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
                Flickable {
                    objectName: "varnel.preview.device.menu.list"
                    width: 200
                    height: Math.min(column.implicitHeight, 320)
                    contentWidth: width
                    contentHeight: column.implicitHeight
                    flickableDirection: Flickable.VerticalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Column {
                        id: column
                        width: parent.width
                        spacing: 2
                        Repeater {
                            model: deviceLook.menuOptions
                            Kit.Button {
                                required property var modelData
                                objectName: "varnel.preview.device." + modelData.id
                                width: column.width
                                size: Kit.ButtonStyle.Md
                                variant: modelData.current ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                                text: modelData.label
                                onPressed: {
                                    const chosen = deviceLook.menuChoose(modelData.id)
                                    controller.close()
                                    if (chosen !== "")
                                        root.changed(chosen)
                                }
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
