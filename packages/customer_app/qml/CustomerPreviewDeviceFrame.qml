import QtQuick
import varnel.vexa_kit
import varnel.ui
import varnel.customer_app

// The frame round the live preview, in light brightness whatever the workspace: the measured model
// for a device with a profile, else the drawn phone or tablet fitted into this box with the
// safe-area guide over its screen, or a browser window in the sample app's colours. `viewport` is
// the caller's item; it fills its parent and is moved, never made again, between the frames.
Item {
    id: root

    property string deviceKey
    property Item viewport: null
    // The width the drawn mock-up is resolved at.
    property real nominalWidth: 160
    property bool landscape: false

    readonly property string frame: CustomerPreviewPresets.frameOf(root.deviceKey)
    readonly property bool guides: CustomerPreviewPresets.safeAreaOf(root.deviceKey)

    function place() {
        if (!root.viewport)
            return
        if (root.frame === "measured") {
            measured.surface = root.viewport
            return
        }
        measured.surface = null
        root.viewport.parent = root.frame === "browser" ? browserSlot : deviceSlot
    }
    onFrameChanged: root.place()
    onViewportChanged: root.place()
    Component.onCompleted: root.place()

    BrightnessScope {
        anchors.fill: parent

        VarnelPreviewMeasuredFrame {
            id: measured
            objectName: "customer.frame.measured"
            anchors.fill: parent
            visible: root.frame === "measured"
            deviceKey: visible ? root.deviceKey : ""
        }

        Item {
            id: drawn
            anchors.fill: parent
            visible: root.frame === "phone" || root.frame === "tablet"

            // The mock-up at the nominal width, fitted into the box: drawn at the fitted width rather
            // than scaled, so that its lines and the page stay sharp.
            readonly property size nominal: CustomerPreviewPresets.mockupSize(root.frame === "tablet", root.nominalWidth, root.landscape)
            readonly property real fit: drawn.nominal.width > 0 && drawn.nominal.height > 0
                                        ? Math.min(drawn.width / drawn.nominal.width, drawn.height / drawn.nominal.height) : 1

            MockupDevice {
                id: mockup
                objectName: "customer.frame.device"
                anchors.centerIn: parent
                width: mockup.shown.width
                height: mockup.shown.height
                device: root.frame === "tablet" ? MockupDeviceStyle.Tablet : MockupDeviceStyle.Phone
                orientation: root.landscape ? MockupDeviceStyle.Landscape : MockupDeviceStyle.Portrait
                modelWidth: root.nominalWidth * drawn.fit
                finish: MockupDeviceStyle.Realistic
                Component.onCompleted: CustomerPreviewPresets.applyStageStyle(mockup.look)

                VarnelPreviewSafeAreaGuide {
                    objectName: "customer.frame.device.guide"
                    anchors.fill: parent
                    guideVisible: root.guides

                    Item {
                        id: deviceSlot
                        anchors.fill: parent
                    }
                }
            }
        }

        CustomerPreviewThemeScope {
            anchors.fill: parent
            visible: root.frame === "browser"

            MockupBrowser {
                objectName: "customer.frame.browser"
                anchors.fill: parent

                VarnelPreviewSafeAreaGuide {
                    objectName: "customer.frame.browser.guide"
                    anchors.fill: parent
                    guideVisible: root.guides

                    Item {
                        id: browserSlot
                        anchors.fill: parent
                    }
                }
            }
        }
    }
}
