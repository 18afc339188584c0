import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// A card's preview area, a button that opens the app: without a preview a waiting line, else a
// light phone 14 below the top, overflowing the bottom, whose screen shows the app's live preview
// laid out at the phone preset's width. The phone takes no input and is hidden from screen readers.
Item {
    id: area

    property CustomerProjectsModel projects
    property string projectId
    property string name
    property bool hasPreview
    property string previewAddress
    property int reloadToken
    readonly property real phoneWidth: 92.256

    objectName: "customer.preview." + area.projectId
    height: 170
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: CustomerPalette.well
    }

    CustomerText {
        objectName: "customer.preview.waiting." + area.projectId
        visible: !area.hasPreview
        anchors.centerIn: parent
        size: 13
        color: CustomerPalette.dim
        text: "미리보기를 준비하고 있어요"
    }

    Item {
        id: phone
        objectName: "customer.preview.phone." + area.projectId
        visible: area.hasPreview
        x: (area.width - area.phoneWidth) / 2
        y: 14
        width: area.phoneWidth
        height: mockup.implicitHeight * mockup.scale
        enabled: false
        Accessible.ignored: true

        Kit.MockupDevice {
            id: mockup
            objectName: "customer.preview.mockup." + area.projectId
            transformOrigin: Item.TopLeft
            scale: area.phoneWidth / Math.max(1, mockup.implicitWidth)
            width: mockup.implicitWidth
            height: mockup.implicitHeight
            device: Kit.MockupDeviceStyle.Phone
            orientation: Kit.MockupDeviceStyle.Portrait
            finish: Kit.MockupDeviceStyle.Realistic
            brightness: Kit.MockupBrightnessScope.Light
            modelWidth: 160

            Loader {
                id: screen
                // Another address or another revision builds the preview anew.
                readonly property string key: area.previewAddress + "#" + area.reloadToken
                anchors.fill: parent
                active: area.hasPreview
                onKeyChanged: {
                    screen.active = false
                    screen.active = area.hasPreview
                }
                sourceComponent: VarnelPreviewViewport {
                    objectName: "customer.preview.viewport." + area.projectId
                    deviceKey: "phone"

                    Item {
                        id: slot
                        anchors.fill: parent
                        Component.onCompleted: area.projects.buildPreview(slot, area.previewAddress, area.reloadToken)
                    }
                }
            }
        }
    }

    Kit.Clickable {
        objectName: "customer.preview.open." + area.projectId
        anchors.fill: parent
        Accessible.name: area.name + " 열기"
        onPressed: area.projects.open(area.projectId)
    }
}
