import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.run_app

// The theme picker control: a palette button whose popover shows the picker panel with the
// controls' choice and the connection as the popover last saw it.
Item {
    id: root
    objectName: "varnel.preview.theme.picker.control"

    required property PreviewThemeControls controls

    implicitWidth: popover.implicitWidth
    implicitHeight: popover.implicitHeight

    Kit.Tooltip {
        anchors.fill: parent
        position: "top"
        message: "미리보기 테마"

        Kit.Popover {
            id: popover
            placement: "bottomEnd"
            trigger: Kit.PopoverHost.Manual
            controller: root.controls.pickerPopover
            content: Component {
                VarnelPreviewThemePicker {
                    width: 300
                    palette: root.controls.palette
                    mode: root.controls.mode
                    highContrast: root.controls.contrast
                    connected: root.controls.shownConnected
                    onPalettePicked: (palette) => root.controls.choosePalette(palette)
                    onModePicked: (mode) => root.controls.chooseMode(mode)
                    onHighContrastPicked: (value) => root.controls.chooseContrast(value)
                    onClose: root.controls.pickerPopover.close()
                }
            }

            Kit.Button {
                objectName: "varnel.preview.theme.picker"
                size: Kit.ButtonStyle.Sm
                shape: Kit.ButtonStyle.Square
                variant: Kit.ButtonStyle.Ghost
                Accessible.name: "미리보기 테마"
                child: Component {
                    VarnelAsset {
                        source: "assets/preview/palette.svg"
                        size: 16
                        tint: Kit.IconThemeScope.color
                        excludeFromSemantics: true
                    }
                }
                onPressed: root.controls.pressPicker()
            }
        }
    }
}
