import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

// The root of every window's content. Stock Qt Quick Controls below it take their palette from
// `theme` (never `darkTheme`), so any of them that appears matches the kit; everything else reads
// the layer's animated theme through `Theme.data`.
//
// From the outside in: the hero controller scope, the localisations, the layer, then the window's
// content: the navigator (first route `home`, named `routes`), wrapped by an instance of
// `appBuilder` when there is one (the navigator becomes a child of the wrapper's root item and fills
// it). Without a route and without `appBuilder` the content is an empty item of size 0.
T.Control {
    id: root
    objectName: "varnel.vexa_kit.app"

    property ThemeObject theme
    property ThemeObject darkTheme
    property int themeMode: VexaLayerController.System
    // The operating system's title of the window the root is shown in; left alone when empty.
    property string title: ""

    property Component home
    // Route name to Component.
    property var routes: ({})
    property list<NavigatorObserver> navigatorObservers
    property Component appBuilder

    // Put before the kit's own delegate; for each type the first that supports the locale wins.
    property list<LocalizationsDelegate> localizationsDelegates
    // Locale names; the system locale is matched against them.
    property var supportedLocales: ["en_US"]

    // Passed on to the layer. The tuning is a vexa_core::CoreSurfaceTuning from C++ (undefined is
    // the neutral tuning); the recent colours are read once, newest first.
    property int surfaceStyle: SurfaceStyleScope.DefaultStyle
    property var surfaceTuning
    property int density: DensityScope.Standard
    property var initialRecentColors: []
    property int maxRecentColors: 10

    readonly property alias vexaLayer: layer
    readonly property alias navigator: navigator
    readonly property alias heroController: appState.heroController

    padding: 0
    locale: localizations.locale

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

    function applyTitle() {
        if (root.title !== "" && root.Window.window)
            root.Window.window.title = root.title
    }
    onTitleChanged: applyTitle()
    Window.onWindowChanged: applyTitle()

    VexaAppState {
        id: appState
        theme: root.theme
        darkTheme: root.darkTheme
        surfaceStyle: root.surfaceStyle
    }

    VexaLocalizationsDelegate {
        id: kitDelegate
    }

    contentItem: HeroControllerScope {
        objectName: "varnel.vexa_kit.app.heroScope"
        controller: appState.heroController

        LocalizationsScope {
            id: localizations
            objectName: "varnel.vexa_kit.app.localizations"
            anchors.fill: parent
            supportedLocales: root.supportedLocales
            delegates: {
                const all = []
                for (let i = 0; i < root.localizationsDelegates.length; ++i)
                    all.push(root.localizationsDelegates[i])
                all.push(kitDelegate)
                return all
            }

            VexaLayer {
                id: layer
                anchors.fill: parent
                theme: root.theme
                darkTheme: root.darkTheme
                themeMode: root.themeMode
                surfaceStyle: root.surfaceStyle
                surfaceTuning: root.surfaceTuning
                density: root.density
                initialRecentColors: root.initialRecentColors
                maxRecentColors: root.maxRecentColors

                Item {
                    id: appContent
                    objectName: "varnel.vexa_kit.app.content"
                    readonly property bool hasRoutes: root.home !== null || Object.keys(root.routes || {}).length > 0
                    width: hasRoutes || root.appBuilder ? parent.width : 0
                    height: hasRoutes || root.appBuilder ? parent.height : 0

                    Loader {
                        id: wrapper
                        objectName: "varnel.vexa_kit.app.appBuilder"
                        anchors.fill: parent
                        active: root.appBuilder !== null
                        sourceComponent: root.appBuilder
                    }

                    VexaNavigator {
                        id: navigator
                        parent: !appContent.hasRoutes ? null : wrapper.item ? wrapper.item : appContent
                        width: parent ? parent.width : 0
                        height: parent ? parent.height : 0
                        home: root.home
                        routes: root.routes
                        observers: root.navigatorObservers
                    }
                }
            }
        }
    }
}
