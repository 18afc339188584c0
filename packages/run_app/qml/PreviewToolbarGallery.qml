import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.run_app

// The preview's controls and run-state views together, as the preview tab will hold them: the
// toolbar with the theme controls, the reload badge under it and the empty state filling the rest.
// The owner (a test until the tab lands) sets the run state, the theme and the content.
Item {
    id: gallery
    objectName: "varnel.preview.gallery"

    property string deviceId: "phone"
    property int reloads: 0
    property int runs: 0
    property int outputs: 0
    property int stops: 0
    readonly property alias toolbarLayout: toolbarLayout
    readonly property alias themeControls: themeControls
    readonly property alias emptyLook: emptyLook
    readonly property alias badgeLook: badgeLook

    PreviewToolbarLayout {
        id: toolbarLayout
        objectName: "varnel.preview.gallery.layout"
    }
    PreviewThemeControls {
        id: themeControls
        objectName: "varnel.preview.gallery.theme"
    }
    PreviewEmptyStateLook {
        id: emptyLook
        objectName: "varnel.preview.gallery.empty"
    }
    PreviewReflectBadgeLook {
        id: badgeLook
        objectName: "varnel.preview.gallery.badge"
    }

    PreviewToolbar {
        id: toolbar
        width: gallery.width
        layout: toolbarLayout
        deviceId: gallery.deviceId
        canReload: true
        optionsMaxHeight: 160
        themePicker: PreviewThemePickerButton {
            controls: themeControls
        }
        inspectToggle: PreviewInspectToggle {
            attached: true
        }
        options: [
            PreviewThemeBrightness {
                controls: themeControls
            },
            PreviewThemeCustomize {
                controls: themeControls
            }
        ]
        onDevicePicked: (id) => gallery.deviceId = id
        onReload: gallery.reloads += 1
        onClosePopovers: themeControls.closePopovers()
    }

    PreviewReflectBadge {
        anchors.horizontalCenter: parent.horizontalCenter
        y: toolbar.y + toolbar.implicitHeight + 8
        badge: badgeLook
    }

    PreviewEmptyState {
        anchors.left: parent.left
        anchors.right: parent.right
        y: toolbar.y + toolbar.implicitHeight + 32
        height: gallery.height - y
        look: emptyLook
        onRun: gallery.runs += 1
        onShowOutput: gallery.outputs += 1
        onStop: gallery.stops += 1
    }
}
