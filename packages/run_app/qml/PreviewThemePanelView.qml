import QtQuick
import varnel.vexa_kit as Kit
import varnel.run_app

// The customise popover's content: six starting themes found by name, seven colours, the text and
// corner scaling. Every edit becomes the preview theme at once; the panel starts over each time it
// opens.
Flickable {
    id: root
    objectName: "varnel.preview.theme.customize.panel"

    required property PreviewThemeControls controls

    contentWidth: width
    contentHeight: column.implicitHeight + 32
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    PreviewThemePanel {
        id: panel
        controls: root.controls
    }

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        Kit.WrappedText {
            width: column.width
            text: "프리뷰 테마"
            steps: ["titleSmall", "semiBold"]
        }
        Kit.WrappedText {
            width: column.width
            text: panel.subtitle
            steps: ["bodySmall", "onSurfaceVariant"]
        }
        Kit.TextField {
            objectName: "varnel.preview.theme.search"
            width: column.width
            hintText: "테마 검색"
            onChanged: (text) => panel.searchText = text
        }
        Kit.ThemeController {
            objectName: "varnel.preview.theme.presets"
            width: column.width
            options: panel.presetOptions
            onChanged: (key) => panel.choosePreset(key)
        }
        Row {
            spacing: 8
            Kit.Button {
                objectName: "varnel.preview.theme.light"
                size: Kit.ButtonStyle.Sm
                variant: Kit.ButtonStyle.Outline
                text: "Light"
                onPressed: panel.selectMode(false)
            }
            Kit.Button {
                objectName: "varnel.preview.theme.dark"
                size: Kit.ButtonStyle.Sm
                variant: Kit.ButtonStyle.Outline
                text: "Dark"
                onPressed: panel.selectMode(true)
            }
        }
        Kit.WrappedText {
            text: "Colors"
            steps: ["labelLarge", "semiBold"]
        }
        Repeater {
            model: panel.colors
            Column {
                id: slot
                required property var modelData
                width: column.width
                spacing: 4
                Kit.WrappedText {
                    text: slot.modelData.label
                    steps: ["labelMedium", "onSurfaceVariant"]
                }
                Flickable {
                    width: slot.width
                    height: picker.implicitHeight
                    contentWidth: picker.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Kit.ColorPicker {
                        id: picker
                        objectName: slot.modelData.key
                        value: slot.modelData.color
                        onChanged: (color) => panel.pickColor(slot.modelData.label, color)
                    }
                }
            }
        }
        Kit.WrappedText {
            text: "Typography"
            steps: ["labelLarge", "semiBold"]
        }
        Kit.Select {
            objectName: "varnel.preview.theme.text_scale"
            width: column.width
            options: panel.textScaleOptions
            value: panel.textScaling
            onChanged: (value) => panel.chooseTextScaling(value)
        }
        Kit.WrappedText {
            text: "Other · 모서리 배율"
            steps: ["labelLarge", "semiBold"]
        }
        Kit.Select {
            objectName: "varnel.preview.theme.corner_scale"
            width: column.width
            options: panel.cornerOptions
            value: panel.radiusScaling
            onChanged: (value) => panel.chooseRadiusScaling(value)
        }
    }
}
