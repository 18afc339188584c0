import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.run_app

// The "세부 설정" control: its popover holds the theme panel, sized to the screen it opens on.
Kit.Popover {
    id: root
    objectName: "varnel.preview.theme.customize.control"

    required property PreviewThemeControls controls

    placement: "bottomStart"
    trigger: Kit.PopoverHost.Manual
    controller: root.controls.customizePopover
    content: Component {
        PreviewThemePanelView {
            width: Math.min(Screen.width - 48, 320)
            height: Math.min(Screen.height - 100, 520)
            controls: root.controls
        }
    }

    Kit.Button {
        objectName: "varnel.preview.theme.customize"
        size: Kit.ButtonStyle.Sm
        variant: Kit.ButtonStyle.Ghost
        text: "세부 설정"
        leading: Component {
            VarnelAsset {
                source: "assets/preview/palette.svg"
                size: 16
                tint: Kit.IconThemeScope.color
                excludeFromSemantics: true
            }
        }
        onPressed: root.controls.pressCustomize()
    }
}
