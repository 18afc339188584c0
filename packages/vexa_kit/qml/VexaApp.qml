import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

// The root of every window's content. Stock Qt Quick Controls below it take their palette from
// `theme` (never `darkTheme`, see VexaAppState), so any of them that appears matches the kit;
// everything else reads the layer's animated theme through `Theme.data`.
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
    property alias localizationsDelegates: appState.localizationsDelegates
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

    // Decided by VexaAppState; the roles are listed one by one because a palette takes no value.
    palette.window: appState.palette.window
    palette.windowText: appState.palette.windowText
    palette.base: appState.palette.base
    palette.alternateBase: appState.palette.alternateBase
    palette.text: appState.palette.text
    palette.button: appState.palette.button
    palette.buttonText: appState.palette.buttonText
    palette.highlight: appState.palette.highlight
    palette.highlightedText: appState.palette.highlightedText
    palette.link: appState.palette.link
    palette.placeholderText: appState.palette.placeholderText
    palette.toolTipBase: appState.palette.toolTipBase
    palette.toolTipText: appState.palette.toolTipText
    palette.brightText: appState.palette.brightText
    palette.light: appState.palette.light
    palette.midlight: appState.palette.midlight
    palette.mid: appState.palette.mid
    palette.dark: appState.palette.dark
    palette.shadow: appState.palette.shadow

    VexaAppState {
        id: appState
        theme: root.theme
        darkTheme: root.darkTheme
        surfaceStyle: root.surfaceStyle
        home: root.home
        routes: root.routes
        wrapperItem: wrapper.item
        contentItem: appContent
        title: root.title
        window: root.Window.window
    }

    contentItem: HeroControllerScope {
        objectName: "varnel.vexa_kit.app.heroScope"
        controller: appState.heroController

        LocalizationsScope {
            id: localizations
            objectName: "varnel.vexa_kit.app.localizations"
            anchors.fill: parent
            supportedLocales: root.supportedLocales
            delegates: appState.delegates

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
                    width: appState.showsContent ? parent.width : 0
                    height: appState.showsContent ? parent.height : 0

                    Loader {
                        id: wrapper
                        objectName: "varnel.vexa_kit.app.appBuilder"
                        anchors.fill: parent
                        sourceComponent: root.appBuilder
                    }

                    VexaNavigator {
                        id: navigator
                        parent: appState.navigatorHost
                        anchors.fill: parent
                        home: root.home
                        routes: root.routes
                        observers: root.navigatorObservers
                    }
                }
            }
        }
    }
}
