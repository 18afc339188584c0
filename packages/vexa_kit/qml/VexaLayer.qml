import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

// What the root puts around every screen: decides the theme in force, publishes the window's
// environment as a stack of scopes, cross-fades theme changes and stacks the window-wide layers,
// outermost first. Layers whose content comes later are pass-through items already in their place,
// so their order never changes.
Item {
    id: layer

    property ThemeObject theme
    property ThemeObject darkTheme
    property int themeMode: VexaLayerController.System
    property int surfaceStyle: SurfaceStyleScope.DefaultStyle
    // A vexa_core::CoreSurfaceTuning from C++; undefined is the neutral tuning.
    property var surfaceTuning
    property int density: DensityScope.Standard
    // QML colours (or vexa_core::CoreColor values), newest first; read once, when the store is made.
    property var initialRecentColors: []
    property int maxRecentColors: 10
    readonly property alias controller: controller
    readonly property alias animatedTheme: animatedTheme
    default property alias content: contentHost.data

    VexaLayerController {
        id: controller
        // First, so that the first theme worked out is already at the right tier. The process's
        // renderer, the same for every window: a window's own answer is a guess until its first
        // frame, and a theme that changed then would fade over.
        softwareRendering: controller.processRendersInSoftware
        theme: layer.theme
        darkTheme: layer.darkTheme
        themeMode: layer.themeMode
        surfaceStyle: layer.surfaceStyle
        surfaceTuning: layer.surfaceTuning
        width: layer.width
    }

    // The window's content is what the glass on the overlay (popovers, menus, dialogs) and on the
    // window-wide layers (toasts, drawers) lies over; glass inside the content finds it an ancestor
    // and draws its fill.
    BackdropScope {
        objectName: "varnel.vexa_kit.layer.backdrop"
        anchors.fill: parent
        backdrop: contentHost
        publishesForOverlay: true

        // The window's own screen metrics, which Qt Quick publishes nowhere as one value.
        MediaDataScope {
            objectName: "varnel.vexa_kit.layer.mediaData"
            anchors.fill: parent
            size: Qt.size(layer.width, layer.height)
            devicePixelRatio: controller.devicePixelRatio

            TextScaleScope {
                objectName: "varnel.vexa_kit.layer.textScale"
                anchors.fill: parent

                // No fold feed here: the platform reports its own folds, so the host passes through.
                FoldScopeHost {
                    objectName: "varnel.vexa_kit.layer.foldScopeHost"
                    anchors.fill: parent

                    AdaptiveQualityHost {
                        objectName: "varnel.vexa_kit.layer.adaptiveQualityHost"
                        anchors.fill: parent
                        adaptive: false
                    tier: controller.qualityTier

                        PixelSnap {
                            objectName: "varnel.vexa_kit.layer.pixelSnap"
                            anchors.fill: parent
                            devicePixelRatio: controller.devicePixelRatio

                            ReducedMotionScope {
                                objectName: "varnel.vexa_kit.layer.reducedMotion"
                                anchors.fill: parent
                                reduced: controller.reducedMotion

                                SurfaceStyleScope {
                                    objectName: "varnel.vexa_kit.layer.surfaceStyle"
                                    anchors.fill: parent
                                    surfaceStyle: layer.surfaceStyle

                                    DensityScope {
                                        objectName: "varnel.vexa_kit.layer.density"
                                        anchors.fill: parent
                                        density: layer.density

                                        AppBrightnessThemes {
                                            objectName: "varnel.vexa_kit.layer.brightnessThemes"
                                            anchors.fill: parent
                                            light: controller.publishedLight
                                            dark: controller.publishedDark

                                            AppTypographyTiers {
                                                objectName: "varnel.vexa_kit.layer.typographyTiers"
                                                anchors.fill: parent
                                                tiers: controller.typographyTiers

                                                AnimatedThemeScope {
                                                    id: animatedTheme
                                                    objectName: "varnel.vexa_kit.layer.animatedTheme"
                                                    anchors.fill: parent
                                                    target: controller.effectiveTheme
                                                    durationMs: controller.crossFadeMs

                                                    VexaLayerInner {
                                                        anchors.fill: parent
                                                        initialRecentColors: layer.initialRecentColors
                                                        maxRecentColors: layer.maxRecentColors

                                                        T.Control {
                                                            id: contentHost
                                                            objectName: "varnel.vexa_kit.layer.content"
                                                            anchors.fill: parent
                                                            padding: 0
                                                            // Stock controls below take the window's default text style.
                                                            font: DefaultTextStyle.font
                                                        }
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
