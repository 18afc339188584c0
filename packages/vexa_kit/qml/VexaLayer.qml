import QtQuick
import varnel.vexa_kit

// What the root puts around every screen: decides the theme in force, publishes it through the
// animated theme scope and stacks the window-wide layers, outermost first. Layers whose content
// comes later are pass-through items already in their place, so their order never changes.
Item {
    id: layer

    property ThemeObject theme
    property ThemeObject darkTheme
    property int themeMode: VexaLayerController.System
    readonly property alias controller: controller
    readonly property alias animatedTheme: animatedTheme
    default property alias content: contentHost.data

    VexaLayerController {
        id: controller
        theme: layer.theme
        darkTheme: layer.darkTheme
        themeMode: layer.themeMode
        width: layer.width
    }

    Item {
        objectName: "varnel.vexa_kit.layer.foldScopeHost"
        anchors.fill: parent

        Item {
            objectName: "varnel.vexa_kit.layer.adaptiveQualityHost"
            anchors.fill: parent

            ReducedMotionScope {
                objectName: "varnel.vexa_kit.layer.reducedMotion"
                anchors.fill: parent
                reduced: controller.reducedMotion

                AppBrightnessThemes {
                    objectName: "varnel.vexa_kit.layer.brightnessThemes"
                    anchors.fill: parent
                    light: controller.publishedLight
                    dark: controller.publishedDark

                    AnimatedThemeScope {
                        id: animatedTheme
                        objectName: "varnel.vexa_kit.layer.animatedTheme"
                        anchors.fill: parent
                        target: controller.effectiveTheme
                        durationMs: controller.reducedMotion ? 0 : 150

                        Item {
                            objectName: "varnel.vexa_kit.layer.dataForwardingRoot"
                            anchors.fill: parent

                            Item {
                                objectName: "varnel.vexa_kit.layer.scrollInterceptor"
                                anchors.fill: parent

                                Item {
                                    objectName: "varnel.vexa_kit.layer.placeholderConfig"
                                    anchors.fill: parent

                                    RecentColorsScope {
                                        objectName: "varnel.vexa_kit.layer.recentColors"
                                        anchors.fill: parent

                                        Item {
                                            objectName: "varnel.vexa_kit.layer.colorPicking"
                                            anchors.fill: parent

                                            Item {
                                                objectName: "varnel.vexa_kit.layer.toasts"
                                                anchors.fill: parent

                                                Item {
                                                    objectName: "varnel.vexa_kit.layer.drawerBackdrop"
                                                    anchors.fill: parent

                                                    Item {
                                                        id: contentHost
                                                        objectName: "varnel.vexa_kit.layer.content"
                                                        anchors.fill: parent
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
