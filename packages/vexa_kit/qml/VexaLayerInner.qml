import QtQuick
import varnel.vexa_kit

// The window-wide layers under the layer's animated theme, outermost first; they see the theme of
// the moment. Children go innermost, below all of them.
Item {
    id: inner

    property var initialRecentColors: []
    property int maxRecentColors: 10
    default property alias content: innermost.data

    Item {
        objectName: "varnel.vexa_kit.layer.dataForwardingRoot"
        anchors.fill: parent

        ScrollViewInterceptor {
            objectName: "varnel.vexa_kit.layer.scrollInterceptor"
            anchors.fill: parent

            VexaPlaceholderConfigLayer {
                objectName: "varnel.vexa_kit.layer.placeholderConfig"
                anchors.fill: parent

                DefaultTextStyle {
                    objectName: "varnel.vexa_kit.layer.defaultTextStyle"
                    anchors.fill: parent
                    font: Theme.data?.bodyFont
                    color: Theme.data?.onSurface
                    lineHeight: Theme.data?.bodyLineHeight

                    IconThemeScope {
                        objectName: "varnel.vexa_kit.layer.iconTheme"
                        anchors.fill: parent
                        size: Theme.data?.mediumIconSize
                        color: Theme.data?.onSurface

                        RecentColorsScope {
                            objectName: "varnel.vexa_kit.layer.recentColors"
                            anchors.fill: parent
                            initialRecentColors: inner.initialRecentColors
                            maxRecentColors: inner.maxRecentColors

                            ColorPickingLayer {
                                objectName: "varnel.vexa_kit.layer.colorPicking"
                                anchors.fill: parent

                                ToastLayer {
                                    objectName: "varnel.vexa_kit.layer.toasts"
                                    anchors.fill: parent

                                    DrawerBackdropLayer {
                                        id: backdrop
                                        objectName: "varnel.vexa_kit.layer.drawerBackdrop"
                                        anchors.fill: parent

                                        Item {
                                            id: innermost
                                            objectName: "varnel.vexa_kit.drawer_backdrop.content"
                                            anchors.fill: parent
                                            scale: backdrop.contentScale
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
