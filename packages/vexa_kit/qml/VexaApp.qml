import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

// The root of every window's content. Stock Qt Quick Controls below it take their palette from
// `theme` (never `darkTheme`), so any of them that appears matches the kit; everything else reads
// the layer's animated theme through `Theme.data`.
T.Control {
    id: root
    objectName: "varnel.vexa_kit.app"

    property ThemeObject theme
    property ThemeObject darkTheme
    property int themeMode: VexaLayerController.System
    property string title: ""
    readonly property alias vexaLayer: layer
    default property alias content: layer.content

    padding: 0

    // Palette roles from the kit scheme's nearest roles (see README.md for the table).
    palette.window: theme ? theme.surface : "transparent"
    palette.windowText: theme ? theme.onSurface : "black"
    palette.base: theme ? theme.surfaceContainerLowest : "white"
    palette.alternateBase: theme ? theme.surfaceContainerLow : "white"
    palette.text: theme ? theme.onSurface : "black"
    palette.button: theme ? theme.surfaceContainerHigh : "white"
    palette.buttonText: theme ? theme.onSurface : "black"
    palette.highlight: theme ? theme.primary : "blue"
    palette.highlightedText: theme ? theme.onPrimary : "white"
    palette.link: theme ? theme.link : "blue"
    palette.placeholderText: theme ? theme.placeholder : "gray"
    palette.toolTipBase: theme ? theme.inverseSurface : "black"
    palette.toolTipText: theme ? theme.inverseOnSurface : "white"
    palette.brightText: theme ? theme.onError : "white"
    palette.light: theme ? theme.surfaceContainerLowest : "white"
    palette.midlight: theme ? theme.surfaceContainerHigh : "white"
    palette.mid: theme ? theme.outlineVariant : "gray"
    palette.dark: theme ? theme.outline : "gray"
    palette.shadow: theme ? theme.shadow : "black"

    contentItem: VexaLayer {
        id: layer
        theme: root.theme
        darkTheme: root.darkTheme
        themeMode: root.themeMode
    }
}
