import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A segmented switch over the device presets, or with `showAll` over every device, scrolling
// sideways. It keeps no device: it marks the one it is given and reports the replacement's key;
// choosing the marked one sends nothing.
Item {
    id: root
    objectName: "varnel.preview.device.switch"

    property string deviceId: "desktop"
    property bool showAll: false
    signal changed(string deviceId)

    implicitWidth: filter.implicitWidth
    implicitHeight: root.showAll ? 32 : filter.implicitHeight

    VarnelPreviewDeviceLook {
        id: deviceLook
        deviceId: root.deviceId
        showAll: root.showAll
    }

    Flickable {
        id: scroller
        objectName: "varnel.preview.device.switch.scroll"
        anchors.fill: parent
        contentWidth: filter.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: root.showAll && contentWidth > width
        clip: root.showAll

        Kit.Filter {
            id: filter
            anchors.verticalCenter: parent.verticalCenter
            options: deviceLook.options.map(option => ({ value: option.id, label: option.label, showLabel: false,
                                                         icon: glyph }))
            value: deviceLook.selectedValue
            onChanged: (value) => {
                const chosen = deviceLook.choose(value)
                if (chosen !== "")
                    root.changed(chosen)
            }
            Component.onCompleted: deviceLook.styleFilter(filter)
        }
    }

    // The option's picture under a tooltip naming it. The filter hands its options on without
    // extra fields, so the picture finds its device from the option it is drawn in.
    Component {
        id: glyph
        Item {
            id: box
            readonly property var option: {
                for (let item = box.parent; item; item = item.parent)
                    if (item.modelData !== undefined)
                        return item.modelData
                return null
            }
            readonly property var entry: box.option ? deviceLook.options.find(o => o.id === box.option.value) : null
            implicitWidth: 26
            implicitHeight: 26

            Kit.Tooltip {
                anchors.fill: parent
                position: "bottom"
                message: box.entry ? box.entry.label : ""

                VarnelAsset {
                    objectName: box.entry ? "varnel.preview.device." + box.entry.id : ""
                    anchors.centerIn: parent
                    source: box.entry ? box.entry.icon : ""
                    size: 16
                    tint: Kit.IconThemeScope.color
                    excludeFromSemantics: true
                }
            }
        }
    }
}
