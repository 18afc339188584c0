import QtQuick
import varnel.vexa_kit
import varnel.ui

// A measured phone or foldable round the live surface: the app window sits where the measurements
// put it in the device body, the whole device is scaled to fit this item (never beyond `maxScale`)
// and turned while a rotation runs. While a foldable is partly folded its screen is drawn on the
// projected faces: the live browser stays laid out out of sight in the holder, the hit target routes
// pointers on the faces back into the content. `surface` is the caller's live surface item, moved
// into the frame's content and kept there across device changes; it fills its parent itself. One
// that is replaced is let go of (parent null) for its owner to take back.
Item {
    id: root
    objectName: "varnel.preview.measured_frame"

    property string deviceKey: ""
    // A number, or undefined for no cap.
    property var maxScale: undefined
    property Item surface: null

    readonly property alias measuredState: frameState
    // The window metrics around the frame, which the mock-up's own scale the pixel ratio of.
    readonly property size ambientSize: MediaData.size
    readonly property real ambientRatio: MediaData.available ? MediaData.devicePixelRatio : 1

    VarnelPreviewMeasuredFrameState {
        id: frameState
        deviceKey: root.deviceKey
        maxScale: root.maxScale
        space: Qt.size(root.width, root.height)
    }

    function placeSurface() {
        for (let i = surfaceSlot.children.length - 1; i >= 0; --i) {
            if (surfaceSlot.children[i] !== root.surface)
                surfaceSlot.children[i].parent = null
        }
        if (root.surface)
            root.surface.parent = surfaceSlot
    }
    onSurfaceChanged: root.placeSurface()
    Component.onCompleted: {
        root.placeSurface()
        root.placeContent()
    }

    // The content: the window at its logical size, scaled to whatever box holds it (the profile
    // screen, or the foldable's screen while projected).
    Item {
        id: content
        objectName: "varnel.preview.frame.content"

        VarnelPreviewFoldScope {
            id: foldScope
            objectName: "varnel.preview.frame.fold_scope"
            width: frameState.windowSize.width
            height: frameState.windowSize.height
            transformOrigin: Item.TopLeft
            scale: frameState.windowSize.width > 0 ? content.width / frameState.windowSize.width : 1
            projected: frameState.projected
            holder: browserHolder
            onSurfaceChanged: {
                frameState.refresh()
                if (mockup.foldable)
                    mockup.foldable.renewSnapshot()
            }

            VarnelPreviewMeasurementLayer {
                id: layer
                objectName: "varnel.preview.frame.measurements"
                anchors.fill: parent
                measurements: frameState.measurements
                insets: frameState.insets

                Item {
                    id: surfaceSlot
                    anchors.fill: parent
                }
            }
        }
    }

    Item {
        objectName: "varnel.preview.frame.rotation"
        anchors.centerIn: parent
        width: frameState.empty ? 0 : frameState.stack.width
        height: frameState.empty ? 0 : frameState.stack.height
        rotation: frameState.rotationDegrees
        visible: !frameState.empty

        Item {
            id: body
            objectName: "varnel.preview.frame.body"
            anchors.fill: parent

            // The live browser, laid out at the window's size while the faces show its picture.
            Item {
                anchors.fill: parent
                visible: frameState.projected
                enabled: false

                Item {
                    anchors.centerIn: parent
                    width: parent.width * 0.75
                    height: parent.height * 0.75
                    clip: true

                    Item {
                        id: browserHolder
                        objectName: "varnel.preview.frame.browser"
                        width: frameState.windowSize.width
                        height: frameState.windowSize.height
                    }
                }
            }

            MediaDataScope {
                id: metrics
                x: frameState.deviceRect.x
                y: frameState.deviceRect.y
                width: frameState.deviceRect.width
                height: frameState.deviceRect.height
                size: root.ambientSize
                devicePixelRatio: root.ambientRatio * Math.max(1, frameState.scale)

                MockupFoldMotionListener {
                    id: mockup
                    anchors.fill: parent
                    // The foldable of the current profile, or null.
                    property var foldable: null
                    onNotified: (notification) => frameState.setInMotion(notification.moving)

                    Repeater {
                        // One mock-up per profile: another profile starts afresh.
                        model: frameState.profileId !== "" ? [frameState.profileId] : []
                        delegate: Item {
                            width: frameState.body.width
                            height: frameState.body.height
                            transformOrigin: Item.TopLeft
                            scale: frameState.body.width > 0 ? metrics.width / frameState.body.width : 1

                            MockupDevice {
                                objectName: "varnel.preview.frame.device"
                                visible: !frameState.foldable
                                enabled: visible
                                anchors.fill: parent
                                device: MockupDeviceStyle.Phone
                                orientation: MockupDeviceStyle.Portrait
                                modelWidth: 480
                                finish: MockupDeviceStyle.Realistic
                                profile: frameState.foldable ? undefined : frameState.faceViewport
                            }

                            Loader {
                                anchors.fill: parent
                                active: frameState.foldable
                                sourceComponent: MockupFoldable {
                                    id: foldableView
                                    objectName: "varnel.preview.frame.foldable"
                                    modelWidth: 480
                                    angle: frameState.angle
                                    profile: frameState.foldProfile
                                    Component.onCompleted: {
                                        frameState.stillFold(foldableView.logic)
                                        mockup.foldable = foldableView
                                        root.placeContent()
                                    }
                                    Component.onDestruction: {
                                        if (mockup.foldable === foldableView)
                                            mockup.foldable = null
                                    }
                                }
                            }
                        }
                    }
                }
            }

            VarnelFoldHitTarget {
                objectName: "varnel.preview.frame.hit_target"
                anchors.fill: parent
                visible: frameState.projected
                enabled: visible
                contentItem: content
                contentSize: frameState.windowSize
                faces: frameState.faces
            }

            VarnelPreviewProfileScreen {
                id: profileScreen
                objectName: "varnel.preview.frame.screen"
                visible: !frameState.projected
                x: frameState.windowRect.x
                y: frameState.windowRect.y
                width: frameState.windowRect.width
                height: frameState.windowRect.height
                screen: frameState.screen
                cameraColor: frameState.cameraColor

                Item {
                    id: screenSlot
                    anchors.fill: parent
                }
            }
        }
    }

    // The content is on the foldable's screen while projected, else in the profile screen.
    function placeContent() {
        if (frameState.projected && mockup.foldable) {
            mockup.foldable.child = [content]
        } else {
            content.parent = screenSlot
            content.x = 0
            content.y = 0
            content.width = Qt.binding(() => screenSlot.width)
            content.height = Qt.binding(() => screenSlot.height)
        }
    }
    Connections {
        target: frameState
        function onLayoutChanged() {
            if ((content.parent === screenSlot) === (frameState.projected && mockup.foldable !== null))
                root.placeContent()
        }
    }
}
