import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The start page's phone: a realistic light phone whose screen is 160 wide, in a box 179.159 wide
// that scales it down when the card is narrower. The screen shows the hosted base app inside a
// phone viewport, or without a web origin the built-in sample laid out 393 wide.
Item {
    id: root

    required property CustomerBaseStartModel model
    property real availableWidth: 179.159
    readonly property real boxWidth: 179.159
    readonly property real fit: Math.min(1, root.availableWidth / root.boxWidth)

    width: root.boxWidth * root.fit
    height: mockup.implicitHeight * (root.boxWidth / Math.max(1, mockup.implicitWidth)) * root.fit

    Kit.MockupDevice {
        id: mockup
        objectName: "customer.base.phone.mockup"
        transformOrigin: Item.TopLeft
        scale: root.boxWidth / Math.max(1, mockup.implicitWidth) * root.fit
        width: mockup.implicitWidth
        height: mockup.implicitHeight
        device: Kit.MockupDeviceStyle.Phone
        orientation: Kit.MockupDeviceStyle.Portrait
        finish: Kit.MockupDeviceStyle.Realistic
        brightness: Kit.MockupBrightnessScope.Light
        modelWidth: 160

        Item {
            objectName: "customer.base.phone.screen"
            anchors.fill: parent

            Loader {
                anchors.fill: parent
                sourceComponent: root.model.hostedPreview ? hosted : sample
            }
        }
    }

    Component {
        id: hosted

        VarnelPreviewViewport {
            objectName: "customer.base.phone.hosted"
            deviceKey: "phone"

            Item {
                id: slot
                anchors.fill: parent
                Component.onCompleted: root.model.buildPreview(slot)
            }
        }
    }

    Component {
        id: sample

        CustomerBasePreviewViewport {
            objectName: "customer.base.phone.sample"
        }
    }
}
