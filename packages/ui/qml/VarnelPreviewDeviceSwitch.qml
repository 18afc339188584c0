import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A segmented switch over the device presets. It keeps no device: it marks the one it is given and
// reports the replacement's id; choosing the marked one sends nothing.
Item {
    id: root
    objectName: "varnel.preview.device.switch"

    property string deviceId: "desktop"
    property bool compact: false
    signal changed(string deviceId)

    // One picture per kind of device, in the colour the segment gives its icon.
    readonly property var glyphs: ({
        "assets/preview/smartphone.svg": phoneGlyph,
        "assets/preview/tablet.svg": tabletGlyph,
        "assets/preview/monitor.svg": monitorGlyph
    })

    implicitWidth: filter.implicitWidth
    implicitHeight: filter.implicitHeight

    VarnelPreviewDeviceLook {
        id: deviceLook
        deviceId: root.deviceId
    }

    Kit.Filter {
        id: filter
        options: deviceLook.options.map(option => ({ value: option.id, label: option.label, showLabel: false,
                                                     icon: root.glyphs[option.icon] }))
        value: deviceLook.selectedValue
        onChanged: (value) => {
            const chosen = deviceLook.choose(value)
            if (chosen !== "")
                root.changed(chosen)
        }
    }

    Component {
        id: phoneGlyph
        VarnelAsset { source: "assets/preview/smartphone.svg"; size: 16; tint: Kit.IconThemeScope.color; excludeFromSemantics: true }
    }
    Component {
        id: tabletGlyph
        VarnelAsset { source: "assets/preview/tablet.svg"; size: 16; tint: Kit.IconThemeScope.color; excludeFromSemantics: true }
    }
    Component {
        id: monitorGlyph
        VarnelAsset { source: "assets/preview/monitor.svg"; size: 16; tint: Kit.IconThemeScope.color; excludeFromSemantics: true }
    }
}
