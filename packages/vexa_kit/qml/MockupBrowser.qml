import QtQuick
import varnel.vexa_kit

// A page framed as a desktop browser window: the shadowed window surface, the page below a title
// bar that floats over its top edge (so content scrolled under the bar shows through its blur and
// translucent tint), three window dots, and a thin outline with a faint inner top line that takes
// no pointer. The content goes on the page, under the page's text style; it is the page's to fill
// (`anchors.fill: parent` starts below the bar). A frame sized round the page reads
// `contentInsetTop`, `contentRadius` and `bodyBorderWidth`.
Item {
    id: root

    default property alias content: pageContent.data
    readonly property alias look: browserLook
    readonly property var shown: browserLook.value
    readonly property real contentInsetTop: root.shown.contentPaddingTop
    readonly property var contentRadius: root.shown.contentRadius
    readonly property real bodyBorderWidth: root.shown.bodyBorderWidth

    MockupBrowserStyle {
        id: browserLook
        objectName: "varnel.vexa_kit.mockupBrowser.style"
        container: windowSurface.look
    }

    component ControlDot: Rectangle {
        id: dot
        property real size: 0
        property var corners
        width: dot.size
        height: dot.size
        radius: Math.min(dot.corners.topLeft, dot.size / 2)
    }

    OutlinedContainer {
        id: windowSurface
        objectName: "varnel.vexa_kit.mockupBrowser.window"
        anchors.fill: parent
        role: OutlinedContainerStyle.Content

        Item {
            id: stack
            width: windowSurface.width
            height: windowSurface.height

            RoundedClip {
                id: page
                objectName: "varnel.vexa_kit.mockupBrowser.page"
                anchors.fill: parent
                topLeftRadius: root.shown.contentRadius.topLeft
                topRightRadius: root.shown.contentRadius.topRight
                bottomLeftRadius: root.shown.contentRadius.bottomLeft
                bottomRightRadius: root.shown.contentRadius.bottomRight
                contentRect: Qt.rect(0, 0, page.width, page.height)

                SurfaceDecorationPainter {
                    anchors.fill: parent
                    decoration: root.shown.contentFill
                }
                DefaultTextStyle {
                    id: pageContent
                    objectName: "varnel.vexa_kit.mockupBrowser.content"
                    anchors.fill: parent
                    anchors.topMargin: root.shown.contentPaddingTop
                    font: root.shown.contentTextStyle.font
                    color: root.shown.contentTextStyle.color
                    lineHeight: root.shown.contentTextStyle.lineHeight
                }
            }

            // The bar's blur reads the page it floats over.
            BackdropScope {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: root.shown.toolbarHeight
                backdrop: page

                RoundedClip {
                    objectName: "varnel.vexa_kit.mockupBrowser.titleBar"
                    anchors.fill: parent
                    topLeftRadius: root.shown.toolbarRadius.topLeft
                    topRightRadius: root.shown.toolbarRadius.topRight
                    bottomLeftRadius: root.shown.toolbarRadius.bottomLeft
                    bottomRightRadius: root.shown.toolbarRadius.bottomRight

                    BackdropBlur {
                        objectName: "varnel.vexa_kit.mockupBrowser.titleBarBlur"
                        anchors.fill: parent
                        source: page
                        sigma: root.shown.toolbarBlur
                    }
                    Rectangle {
                        objectName: "varnel.vexa_kit.mockupBrowser.titleBarTint"
                        anchors.fill: parent
                        color: root.shown.toolbarColor

                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: root.shown.toolbarBorderWidth
                            color: root.shown.toolbarBorderColor
                        }
                        Row {
                            x: root.shown.toolbarPaddingLeft
                            width: parent.width - root.shown.toolbarPaddingLeft - root.shown.toolbarPaddingRight
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: root.shown.toolbarSpacing

                            Row {
                                objectName: "varnel.vexa_kit.mockupBrowser.dots"
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: root.shown.dotSpacing

                                ControlDot {
                                    objectName: "varnel.vexa_kit.mockupBrowser.closeDot"
                                    size: root.shown.dotSize
                                    corners: root.shown.dotRadius
                                    color: root.shown.closeDotColor
                                }
                                ControlDot {
                                    objectName: "varnel.vexa_kit.mockupBrowser.minimizeDot"
                                    size: root.shown.dotSize
                                    corners: root.shown.dotRadius
                                    color: root.shown.minimizeDotColor
                                }
                                ControlDot {
                                    objectName: "varnel.vexa_kit.mockupBrowser.zoomDot"
                                    size: root.shown.dotSize
                                    corners: root.shown.dotRadius
                                    color: root.shown.zoomDotColor
                                }
                            }
                        }
                    }
                }
            }

            InsetShadow {
                objectName: "varnel.vexa_kit.mockupBrowser.outline"
                anchors.fill: parent
                enabled: false
                shadows: root.shown.frameShadows
                borderRadius: root.shown.frameRadius

                SurfaceDecorationPainter {
                    anchors.fill: parent
                    decoration: root.shown.frameDecoration
                }
            }
        }
    }
}
