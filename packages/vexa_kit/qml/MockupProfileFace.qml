import QtQuick
import varnel.vexa_kit

// One face of a measured device profile: the body with its glass seal round a screen at the display's
// true logical size, the app in the captured window, system-bar bands, camera cut-outs, measurement
// marks and an optional fold blur over everything; the body is then scaled to fit the face's box.
// The app sees the display's own metrics (its size, pixel ratio, safe insets as padding, and with a
// `foldState` the fold as a display feature) and is not padded by the insets. `viewport` is a
// `MockupFaceViewport`, `device` the device look whose body, screen colour and island colour it takes.
Item {
    id: root

    default property alias child: content.data
    property var viewport
    property var device
    // Undefined: as tall as the body's aspect makes the face's width.
    property var faceHeight
    // The face carrying the live content: only it shows system-bar bands and measurement marks.
    property bool live: true
    // Undefined: the device's screen colour in the screen's theme.
    property var backgroundColor
    property alias brightness: screenTheme.brightness
    property bool showCamera: true
    property bool showStatusBar: true
    property bool showGestureBar: true
    // MockupProfileFaceStyle.Measurement values to mark.
    property var measurements: []
    // Laid over the whole screen; reads the content as its backdrop.
    property Component foldBlur
    // Undefined, or MockupProfileFaceStyle.Flat / HalfOpened: the fold is reported to the content.
    property var foldState
    readonly property alias look: faceLook
    // Where the child goes; a host that moves its content in parents it here.
    readonly property Item contentItem: content

    readonly property var shown: faceLook.value

    implicitWidth: 0
    implicitHeight: root.shown.height

    MockupProfileFaceStyle {
        id: faceLook
        objectName: "varnel.vexa_kit.mockupProfileFace.style"
        viewport: root.viewport
        width: root.width
        height: root.faceHeight
        device: root.device
        live: root.live
        showCamera: root.showCamera
        showStatusBar: root.showStatusBar
        showGestureBar: root.showGestureBar
        measurements: root.measurements
        foldState: root.foldState
    }

    Item {
        id: body
        objectName: "varnel.vexa_kit.mockupProfileFace.body"
        visible: root.shown.present
        x: root.shown.bodyOffset.x
        y: root.shown.bodyOffset.y
        width: root.shown.bodySize.width
        height: root.shown.bodySize.height
        scale: root.shown.scale
        transformOrigin: Item.TopLeft

        SurfaceDecorationPainter {
            objectName: "varnel.vexa_kit.mockupProfileFace.bodyFill"
            anchors.fill: parent
            decoration: root.shown.body
        }

        SurfaceDecorationPainter {
            objectName: "varnel.vexa_kit.mockupProfileFace.seal"
            visible: root.shown.seal.present
            x: root.shown.seal.rect.x
            y: root.shown.seal.rect.y
            width: root.shown.seal.rect.width
            height: root.shown.seal.rect.height
            decoration: root.shown.seal.decoration
        }

        MockupBrightnessScope {
            id: screenTheme
            objectName: "varnel.vexa_kit.mockupProfileFace.screenTheme"
            x: root.shown.screenRect.x
            y: root.shown.screenRect.y
            width: root.shown.screenRect.width
            height: root.shown.screenRect.height

            RoundedClip {
                id: screen
                objectName: "varnel.vexa_kit.mockupProfileFace.screen"
                anchors.fill: parent
                topLeftRadius: root.shown.screenCorners.topLeft
                topRightRadius: root.shown.screenCorners.topRight
                bottomLeftRadius: root.shown.screenCorners.bottomLeft
                bottomRightRadius: root.shown.screenCorners.bottomRight
                contentRect: Qt.rect(0, 0, screen.width, screen.height)

                // Declared under the scope, so it resolves in the screen's own theme.
                MockupFaceScreenStyle {
                    id: screenLook
                    objectName: "varnel.vexa_kit.mockupProfileFace.screenStyle"
                    device: root.device
                    backgroundColor: root.backgroundColor
                }

                Rectangle {
                    objectName: "varnel.vexa_kit.mockupProfileFace.screenFill"
                    anchors.fill: parent
                    color: screenLook.value.screenColor
                }

                BackdropScope {
                    anchors.fill: parent
                    backdrop: windowLayer

                    Item {
                        id: windowLayer
                        anchors.fill: parent

                        Item {
                            objectName: "varnel.vexa_kit.mockupProfileFace.window"
                            x: root.shown.windowRect.x
                            y: root.shown.windowRect.y
                            width: root.shown.windowRect.width
                            height: root.shown.windowRect.height
                            clip: true

                            RoundedClip {
                                anchors.fill: parent
                                active: root.shown.roundedWindow
                                topLeftRadius: root.shown.windowCorners.topLeft
                                topRightRadius: root.shown.windowCorners.topRight
                                bottomLeftRadius: root.shown.windowCorners.bottomLeft
                                bottomRightRadius: root.shown.windowCorners.bottomRight
                                contentRect: Qt.rect(0, 0, width, height)

                                // Lays the child out over the content rect.
                                MockupFaceMetrics {
                                    id: content
                                    objectName: "varnel.vexa_kit.mockupProfileFace.content"
                                    x: root.shown.contentRect.x
                                    y: root.shown.contentRect.y
                                    width: root.shown.contentRect.width
                                    height: root.shown.contentRect.height
                                    clip: true
                                    media: root.shown.media
                                }
                            }
                        }
                    }

                    Repeater {
                        model: root.shown.bands
                        delegate: Rectangle {
                            required property rect modelData
                            objectName: "varnel.vexa_kit.mockupProfileFace.band"
                            x: modelData.x
                            y: modelData.y
                            width: modelData.width
                            height: modelData.height
                            color: screenLook.value.barColor
                            enabled: false
                            Accessible.ignored: true
                        }
                    }

                    Repeater {
                        model: root.shown.cameras
                        delegate: SurfaceDecorationPainter {
                            required property var modelData
                            objectName: "varnel.vexa_kit.mockupProfileFace.camera"
                            x: modelData.rect.x
                            y: modelData.rect.y
                            width: modelData.rect.width
                            height: modelData.rect.height
                            decoration: modelData.decoration
                            enabled: false
                            Accessible.ignored: true
                        }
                    }

                    Loader {
                        active: root.shown.marks
                        width: screen.width
                        height: screen.height
                        enabled: false
                        sourceComponent: MockupMeasurementPainter {
                            objectName: "varnel.vexa_kit.mockupProfileFace.marks"
                            viewport: root.viewport
                            measurements: root.measurements
                            Accessible.ignored: true
                        }
                    }

                    Loader {
                        objectName: "varnel.vexa_kit.mockupProfileFace.foldBlur"
                        anchors.fill: parent
                        active: root.foldBlur !== null
                        sourceComponent: root.foldBlur
                    }
                }
            }
        }
    }
}
