import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The editors' preview area: the device picker and actions, the framed live preview and the build
// badge, centred on the well. The owner keeps `deviceIndex` and hears every pick; the stage keeps
// the turned, folded or guided variant it was last given. The preview sits in one viewport for the
// stage's life, so a device change, a turn or the dimming never makes the web view again.
Rectangle {
    id: root

    property int deviceIndex: 0
    property Item preview: null
    property string frameKey: "editor.device"
    // Text, or undefined for no badge.
    property var statusLabel
    property bool statusWarning: false
    property bool dimmed: false
    property string dimKey
    signal devicePicked(int index)

    readonly property alias stageState: stageState
    readonly property bool badgeShown: typeof root.statusLabel === "string"

    color: CustomerPalette.well

    CustomerPreviewStageState {
        id: stageState
        deviceIndex: root.deviceIndex
        room: Qt.size(root.width, root.height)
        reducedMotion: Kit.Motion.reduced
    }

    function placePreview() {
        if (root.preview) {
            root.preview.parent = previewHolder
            root.preview.anchors.fill = previewHolder
        }
    }
    onPreviewChanged: root.placePreview()
    Component.onCompleted: root.placePreview()

    VarnelPreviewViewport {
        id: viewport
        objectName: "customer.stage.viewport"
        anchors.fill: parent
        deviceKey: stageState.deviceKey

        Item {
            id: previewHolder
            anchors.fill: parent
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 12

        Row {
            id: pickerRow
            objectName: "customer.stage.picker_row"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(0, root.width - 48)
            spacing: 8

            CustomerPreviewDevicePicker {
                width: Math.min(implicitWidth, Math.max(0, pickerRow.width - actions.width - pickerRow.spacing))
                deviceIndex: root.deviceIndex
                onDevicePicked: (index) => {
                    stageState.pick(index)
                    root.devicePicked(index)
                }
            }

            VarnelPreviewDeviceActions {
                id: actions
                anchors.verticalCenter: parent.verticalCenter
                deviceId: stageState.deviceKey
                onChanged: (deviceId) => stageState.applyDevice(deviceId)
            }
        }

        Item {
            id: frameBox
            objectName: root.frameKey
            anchors.horizontalCenter: parent.horizontalCenter
            width: stageState.box.width
            height: stageState.box.height

            Behavior on width {
                NumberAnimation { duration: stageState.frameDuration; easing.type: Easing.InOutCubic }
            }
            Behavior on height {
                NumberAnimation { duration: stageState.frameDuration; easing.type: Easing.InOutCubic }
            }

            Item {
                objectName: root.dimmed ? root.dimKey : "customer.stage.frame_layer"
                anchors.fill: parent
                opacity: root.dimmed ? 0.35 : 1
                enabled: !root.dimmed

                CustomerPreviewDeviceFrame {
                    anchors.fill: parent
                    deviceKey: stageState.deviceKey
                    viewport: viewport
                    nominalWidth: stageState.nominalWidth
                    landscape: stageState.landscape
                }
            }
        }

        CustomerBuildBadge {
            objectName: "customer.stage.badge"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.badgeShown
            label: root.badgeShown ? root.statusLabel : ""
            warning: root.statusWarning
            maxWidth: Math.max(0, root.width - 48)
        }
    }
}
