// 1,000 list delegates under the kit's root, each reading the theme, the text style, the icon theme
// and the reduced-motion flag, as list rows of the program do.
import QtQuick
import varnel.vexa_kit

VexaApp {
    id: scene
    // Set by the benchmark once the empty scene is drawn.
    property int rows: 0

    width: 800
    height: 600
    theme: ThemePresets.light
    darkTheme: ThemePresets.dark
    themeMode: VexaLayerController.Light

    home: Component {
        ListView {
            objectName: "bench.list"
            model: scene.rows
            // Every delegate exists at once, as in a list scrolled through.
            cacheBuffer: 20000
            delegate: Rectangle {
                objectName: "bench.row"
                width: ListView.view.width
                height: 20
                // One look-up of `Theme` a run: the engine resolves an attached type's name anew for
                // every delegate, and that is a large part of what a re-theme costs.
                color: Theme.data?.surface ?? "transparent"

                Text {
                    text: "Row " + index
                    textFormat: Text.PlainText
                    font: DefaultTextStyle.font
                    color: DefaultTextStyle.color
                    lineHeightMode: DefaultTextStyle.lineHeightMode
                    lineHeight: DefaultTextStyle.lineHeight
                }
                Rectangle {
                    x: 200
                    width: IconThemeScope.size
                    height: IconThemeScope.size
                    color: IconThemeScope.color
                    Behavior on opacity { NumberAnimation { duration: Motion.duration(150) } }
                }
            }
        }
    }
}
