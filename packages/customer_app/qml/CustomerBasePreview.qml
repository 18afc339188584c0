import QtQuick
import varnel.customer_app

// The built-in sample shop app, "단골 예약": fully pressable on sample data, in the sample's own light
// theme whatever the desktop app's theme is. Its one setting is the shop name; it reports nothing.
// The phone layout below 600 wide, the tablet one below 1200, else the desktop one; all three
// read the one state, so a new width keeps everything.
Item {
    id: preview

    property string shopName: "단골 예약"
    readonly property string layout: sample.layoutFor(preview.width)
    readonly property alias sample: sample

    objectName: "base.preview"
    clip: true

    CustomerBasePreviewModel {
        id: sample
        objectName: "base.preview.state"
        shopName: preview.shopName
    }

    CustomerPreviewThemeScope {
        anchors.fill: parent

        Loader {
            objectName: "base.preview.layout"
            anchors.fill: parent
            sourceComponent: preview.layout === "phone" ? phone : wide
        }
    }

    Component { id: phone; CustomerBasePreviewPhone { model: sample } }
    Component { id: wide; CustomerBasePreviewWide { model: sample; desktop: preview.layout === "desktop" } }
}
