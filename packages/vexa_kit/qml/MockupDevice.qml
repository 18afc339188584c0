import QtQuick
import varnel.vexa_kit

// A phone or tablet drawn round its content, which becomes the device's screen: buttons under the
// body, the body surface, rim strokes, antenna bands, and the bezel holding the screen and, on a
// tablet, the camera. The content sees the simulated screen's size and safe area, laid out inside
// that safe area. `brightness` turns only the screen's theme (its colour, status bar and gesture
// bar); the body keeps the ambient one. The caller's style record goes in from C++ with
// `look.setStyle(style)`. `modelWidth` is the body's width in model units; the view is that times
// the theme's scaling wide, with the device at its top centre. With a `profile` (a resolved
// `MockupFaceViewport`) the view shows only that profile's measured face at the resolved width.
Item {
    id: root

    default property alias content: safeArea.data
    property alias device: deviceLook.device
    property alias orientation: deviceLook.orientation
    property alias modelWidth: deviceLook.width
    property alias finish: deviceLook.finish
    // Undefined: the finish's default.
    property alias showCamera: deviceLook.showCamera
    property alias showStatusBar: deviceLook.showStatusBar
    property alias showGestureBar: deviceLook.showGestureBar
    property alias brightness: screenTheme.brightness
    property var profile
    readonly property alias look: deviceLook

    readonly property var shown: deviceLook.value
    readonly property bool profiled: root.profile !== undefined && root.profile !== null && root.profile.present

    implicitWidth: root.shown.width
    implicitHeight: root.profiled ? face.implicitHeight : root.shown.height

    // The content moves between the device's safe area and the measured face, keeping its state.
    function placeContent() {
        const from = root.profiled ? safeArea : face.contentItem;
        const to = root.profiled ? face.contentItem : safeArea;
        const moving = [];
        for (let i = 0; i < from.children.length; ++i)
            moving.push(from.children[i]);
        for (const child of moving)
            child.parent = to;
    }
    onProfiledChanged: root.placeContent()

    MockupProfileFace {
        id: face
        objectName: "varnel.vexa_kit.mockupDevice.face"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.shown.width
        visible: root.profiled
        viewport: root.profiled ? root.profile : undefined
        device: root.shown
        brightness: root.brightness
        showCamera: root.shown.showCamera
        showStatusBar: root.shown.showStatusBar
        showGestureBar: root.shown.showGestureBar
    }

    MockupDeviceStyle {
        id: deviceLook
        objectName: "varnel.vexa_kit.mockupDevice.style"
        container: body.look
    }

    component ButtonPart: Item {
        id: button
        property var part
        visible: button.part.present
        x: button.part.rect.x
        y: button.part.rect.y
        width: button.part.rect.width
        height: button.part.rect.height

        SurfaceDecorationPainter {
            anchors.fill: parent
            decoration: button.part.fill
            SurfaceDecorationPainter {
                anchors.fill: parent
                decoration: button.part.length
                SurfaceDecorationPainter {
                    anchors.fill: parent
                    decoration: button.part.depth
                }
            }
        }
    }

    component Part: SurfaceDecorationPainter {
        id: part
        property var value
        visible: part.value.present
        x: part.value.rect.x
        y: part.value.rect.y
        width: part.value.rect.width
        height: part.value.rect.height
        decoration: part.value.decoration
    }

    component CameraSet: Item {
        id: camera
        property var value
        objectName: "varnel.vexa_kit.mockupDevice.camera"

        Part { objectName: "varnel.vexa_kit.mockupDevice.island"; value: camera.value.island }
        Part { objectName: "varnel.vexa_kit.mockupDevice.lensHousing"; value: camera.value.lensHousing }
        Part { objectName: "varnel.vexa_kit.mockupDevice.lens"; value: camera.value.lens }
        Part { objectName: "varnel.vexa_kit.mockupDevice.glint"; value: camera.value.glint }
    }

    component StatusGroup: Item {
        id: group
        property var value
        x: group.value.rect.x
        y: group.value.rect.y
        width: group.value.rect.width
        height: group.value.rect.height
        // The simulated clock and battery are decoration, not content to read out.
        Accessible.ignored: true

        Row {
            id: row
            x: group.value.side < 0 ? 0 : group.value.side > 0 ? group.width - row.width : (group.width - row.width) / 2
            y: (group.height - row.height) / 2

            Repeater {
                model: group.value.items
                delegate: Item {
                    id: slot
                    required property var modelData
                    width: shape.width + slot.modelData.spacing
                    height: shape.height
                    Accessible.ignored: true

                    Loader {
                        id: shape
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: slot.modelData.isText ? textItem
                                       : slot.modelData.isGlyph ? glyphItem : batteryItem
                    }
                    Component {
                        id: textItem
                        Text {
                            objectName: "varnel.vexa_kit.mockupDevice.statusText"
                            text: slot.modelData.text
                            textFormat: Text.PlainText
                            font: slot.modelData.font
                            color: slot.modelData.color
                            wrapMode: Text.NoWrap
                            maximumLineCount: 1
                            Accessible.ignored: true
                        }
                    }
                    Component {
                        id: glyphItem
                        MockupGlyphPainter {
                            width: slot.modelData.size.width
                            height: slot.modelData.size.height
                            path: slot.modelData.path
                            color: slot.modelData.color
                        }
                    }
                    Component {
                        id: batteryItem
                        Item {
                            objectName: "varnel.vexa_kit.mockupDevice.battery"
                            width: slot.modelData.size.width
                            height: slot.modelData.size.height

                            MockupStrokePainter {
                                anchors.fill: parent
                                stroke: slot.modelData.outline
                            }
                            Part { value: slot.modelData.level }
                            MockupGlyphPainter {
                                anchors.fill: parent
                                path: slot.modelData.capPath
                                color: slot.modelData.capColor
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        id: stack
        objectName: "varnel.vexa_kit.mockupDevice.stack"
        visible: !root.profiled
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.shown.width
        height: root.shown.height

        ButtonPart { objectName: "varnel.vexa_kit.mockupDevice.sideButton"; part: root.shown.sideButton }
        ButtonPart { objectName: "varnel.vexa_kit.mockupDevice.upperVolumeButton"; part: root.shown.upperVolumeButton }
        ButtonPart { objectName: "varnel.vexa_kit.mockupDevice.lowerVolumeButton"; part: root.shown.lowerVolumeButton }

        OutlinedContainer {
            id: body
            objectName: "varnel.vexa_kit.mockupDevice.body"
            role: OutlinedContainerStyle.Content
            width: root.shown.width
            height: root.shown.height
        }

        MockupStrokePainter {
            objectName: "varnel.vexa_kit.mockupDevice.rimHighlight"
            anchors.fill: parent
            visible: root.shown.rimHighlight.present
            stroke: root.shown.rimHighlight
        }

        GaussianBlurLayer {
            objectName: "varnel.vexa_kit.mockupDevice.rimSheen"
            anchors.fill: parent
            visible: root.shown.rimSheen.present
            opacity: root.shown.rimSheenOpacity
            sigma: root.shown.rimSheenBlur
            maxSigma: root.shown.rimSheenBlur

            MockupStrokePainter {
                anchors.fill: parent
                stroke: root.shown.rimSheen
            }
        }

        Repeater {
            model: root.shown.antennaBands
            delegate: Part {
                required property var modelData
                objectName: "varnel.vexa_kit.mockupDevice.antennaBand"
                value: modelData
                opacity: root.shown.antennaBandOpacity
            }
        }

        Item {
            id: bezel
            objectName: "varnel.vexa_kit.mockupDevice.bezel"
            x: root.shown.bezelRect.x
            y: root.shown.bezelRect.y
            width: root.shown.bezelRect.width
            height: root.shown.bezelRect.height

            // Drawn outside the bezel's box: the painter places the stroke by its own rect.
            MockupStrokePainter {
                objectName: "varnel.vexa_kit.mockupDevice.bezelEdge"
                anchors.fill: parent
                anchors.margins: -root.shown.bezelEdge.width
                visible: root.shown.bezelEdge.present
                stroke: root.shown.bezelEdge
                outside: true
            }

            InsetShadow {
                objectName: "varnel.vexa_kit.mockupDevice.bezelFill"
                anchors.fill: parent
                shadows: root.shown.bezelGlow
                borderRadius: root.shown.bezelRadius

                SurfaceDecorationPainter {
                    anchors.fill: parent
                    decoration: root.shown.bezelFill
                }
            }

            MockupBrightnessScope {
                id: screenTheme
                objectName: "varnel.vexa_kit.mockupDevice.screenTheme"
                x: root.shown.screenRect.x
                y: root.shown.screenRect.y
                width: root.shown.screenRect.width
                height: root.shown.screenRect.height

                RoundedClip {
                    id: screen
                    objectName: "varnel.vexa_kit.mockupDevice.screen"
                    readonly property var shown: screenLook.value
                    anchors.fill: parent
                    topLeftRadius: screen.shown.screenRadius.topLeft
                    topRightRadius: screen.shown.screenRadius.topRight
                    bottomLeftRadius: screen.shown.screenRadius.bottomLeft
                    bottomRightRadius: screen.shown.screenRadius.bottomRight
                    contentRect: Qt.rect(0, 0, screen.width, screen.height)

                    // Declared inside the scope, so it resolves in the screen's theme.
                    MockupDeviceStyle {
                        id: screenLook
                        objectName: "varnel.vexa_kit.mockupDevice.screenStyle"
                        inputsFrom: deviceLook
                    }

                    SurfaceDecorationPainter {
                        objectName: "varnel.vexa_kit.mockupDevice.screenFill"
                        anchors.fill: parent
                        decoration: screen.shown.screenFill
                    }

                    MockupScreenMetrics {
                        objectName: "varnel.vexa_kit.mockupDevice.metrics"
                        anchors.fill: parent
                        clip: true
                        screenSize: Qt.size(screen.width, screen.height)
                        safeArea: screen.shown.safeArea

                        SafeArea {
                            id: safeArea
                            objectName: "varnel.vexa_kit.mockupDevice.content"
                            anchors.fill: parent
                        }
                    }

                    Item {
                        objectName: "varnel.vexa_kit.mockupDevice.statusBar"
                        anchors.fill: parent
                        visible: screen.shown.showStatusBar && screen.shown.statusBar.present
                        Accessible.ignored: true

                        // Hides the content under the bar.
                        Rectangle {
                            x: screen.shown.statusBar.rect.x
                            y: screen.shown.statusBar.rect.y
                            width: screen.shown.statusBar.rect.width
                            height: screen.shown.statusBar.rect.height
                            color: screen.shown.screenColor
                        }
                        StatusGroup { value: screen.shown.statusBar.leading }
                        StatusGroup { value: screen.shown.statusBar.trailing }
                    }

                    Loader {
                        anchors.fill: parent
                        active: screen.shown.showCamera && !screen.shown.cameraInBezel
                        sourceComponent: CameraSet { value: screen.shown }
                    }

                    Part {
                        objectName: "varnel.vexa_kit.mockupDevice.gestureBar"
                        visible: screen.shown.showGestureBar && screen.shown.gestureBar.present
                        value: screen.shown.gestureBar
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: root.shown.showCamera && root.shown.cameraInBezel
                sourceComponent: CameraSet { value: root.shown }
            }
        }
    }
}
