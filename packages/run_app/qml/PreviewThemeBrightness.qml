import QtQuick
import varnel.vexa_kit as Kit
import varnel.run_app

// The preview's brightness button: sun while the preview is light, moon while dark; pressing picks
// the opposite fixed mode.
Kit.Tooltip {
    id: root

    required property PreviewThemeControls controls

    width: button.width
    height: button.height
    position: "top"
    message: root.controls.brightnessTooltip

    Kit.Button {
        id: button
        objectName: "varnel.preview.theme.brightness"
        size: Kit.ButtonStyle.Sm
        shape: Kit.ButtonStyle.Square
        variant: Kit.ButtonStyle.Ghost
        Accessible.name: "프리뷰 밝기 전환"
        child: Component {
            Kit.Icon {
                name: root.controls.dark ? "lucide:moon" : "lucide:sun"
                size: 16
            }
        }
        onPressed: root.controls.pressBrightness()
    }
}
