import QtQuick
import varnel.vexa_kit
import varnel.ui

// The frame round the live surface, chosen by the device: the measured frame for a device with a
// profile, otherwise a phone or tablet mock-up, an open foldable, a browser window or a plain rounded
// box, the surface sized to fit this item and animated between devices. `surface` is the caller's one
// live surface item; it fills its parent and is moved, never made again, between the frames.
Item {
    id: root
    objectName: "varnel.preview.framed_surface"

    property string deviceKey: "desktop"
    property color background: "white"
    // A number, or undefined for no cap.
    property var maxDeviceScale: undefined
    property var mockupStyle: undefined
    property var scaling: undefined
    property Item surface: null

    readonly property alias framedState: frameState
    // The frame kind on show; the frames change only once the surface is out of the old one.
    property string shownKind: ""

    VarnelPreviewFramedSurfaceState {
        id: frameState
        deviceKey: root.deviceKey
        background: root.background
        maxDeviceScale: root.maxDeviceScale
        mockupStyle: root.mockupStyle
        scaling: root.scaling
        room: Qt.size(root.width, root.height)
    }

    // Where the surface waits while its frame is being replaced.
    Item {
        id: park
        visible: false
        width: Math.max(1, frameState.size.width)
        height: Math.max(1, frameState.size.height)
    }

    function slotOf(frame) {
        return frame && frame.surfaceSlot ? frame.surfaceSlot : park;
    }

    function placeSurface() {
        if (!root.surface)
            return;
        if (frameState.measured) {
            measured.surface = root.surface;
            return;
        }
        measured.surface = null;
        root.surface.parent = root.slotOf(framed.item);
    }

    function showKind() {
        const kind = frameState.measured ? "" : frameState.kind;
        if (kind === root.shownKind) {
            root.placeSurface();
            return;
        }
        if (root.surface && !frameState.measured)
            root.surface.parent = park;
        root.shownKind = kind;
        root.placeSurface();
    }
    onSurfaceChanged: root.placeSurface()
    Component.onCompleted: root.showKind()
    Connections {
        target: frameState
        function onDeviceChanged() { root.showKind() }
    }

    AdaptiveScaler {
        anchors.fill: parent
        scaling: frameState.adaptiveScaling

        VarnelPreviewMeasuredFrame {
            id: measured
            objectName: frameState.measured ? "varnel.preview.viewport_transition" : ""
            anchors.fill: parent
            visible: frameState.measured
            deviceKey: frameState.measured ? root.deviceKey : ""
            maxScale: root.maxDeviceScale
        }

        Item {
            objectName: frameState.measured ? "" : "varnel.preview.viewport_transition"
            visible: !frameState.measured
            anchors.centerIn: parent
            width: frameState.box.width
            height: frameState.box.height

            Loader {
                id: framed
                anchors.fill: parent
                sourceComponent: root.shownKind === "phone" || root.shownKind === "tablet" ? deviceFrame
                               : root.shownKind === "foldable" ? foldableFrame
                               : root.shownKind === "desktop" ? desktopFrame
                               : root.shownKind === "plain" ? plainFrame : null
                onLoaded: root.placeSurface()
            }
        }
    }

    Component {
        id: deviceFrame
        MockupDevice {
            id: device
            objectName: "varnel.preview.frame.device"
            readonly property Item surfaceSlot: slot
            device: frameState.tablet ? MockupDeviceStyle.Tablet : MockupDeviceStyle.Phone
            orientation: frameState.landscape ? MockupDeviceStyle.Landscape : MockupDeviceStyle.Portrait
            modelWidth: frameState.modelWidth
            finish: MockupDeviceStyle.Realistic
            Component.onCompleted: frameState.applyStyle(device.look)
            Connections {
                target: frameState
                function onLayoutChanged() { frameState.applyStyle(device.look) }
            }

            // Laid out by the device's safe area, below the status bar and above the gesture area.
            Item {
                id: slot
            }
        }
    }

    Component {
        id: foldableFrame
        Item {
            readonly property Item surfaceSlot: slot
            MockupFoldable {
                objectName: "varnel.preview.frame.foldable"
                anchors.fill: parent
                modelWidth: frameState.modelWidth
                angle: 180

                Item {
                    id: slot
                    anchors.fill: parent
                }
            }
        }
    }

    Component {
        id: desktopFrame
        Item {
            id: desktop
            readonly property Item surfaceSlot: slot
            // Where the slot lies in this box, read again whenever the browser lays out anew.
            readonly property point slotAt: {
                browserSlot.x; browserSlot.y; browserSlot.width; browser.width; browser.height; browser.contentInsetTop;
                return browserSlot.mapToItem(desktop, 0, 0);
            }

            MockupBrowser {
                id: browser
                objectName: "varnel.preview.frame.desktop"
                anchors.fill: parent

                Item {
                    id: browserSlot
                    objectName: "varnel.preview.frame.slot"
                    width: parent.width
                    height: frameState.size.height
                }
            }

            // The surface lies above the browser's drawing, at the slot's place, clipped to the
            // page's corners where they reach the window's edge.
            RoundedClip {
                x: desktop.slotAt.x
                y: desktop.slotAt.y
                width: frameState.size.width
                height: frameState.size.height
                topLeftRadius: browser.contentRadius.topLeft
                topRightRadius: browser.contentRadius.topRight
                bottomLeftRadius: browser.contentRadius.bottomLeft
                bottomRightRadius: browser.contentRadius.bottomRight
                contentRect: Qt.rect(-frameState.contentInsets.left, -frameState.contentInsets.top,
                                     width + frameState.contentInsets.left + frameState.contentInsets.right,
                                     height + frameState.contentInsets.top + frameState.contentInsets.bottom)

                Item {
                    id: slot
                    width: frameState.size.width
                    height: frameState.size.height
                }
            }
        }
    }

    Component {
        id: plainFrame
        RoundedClip {
            readonly property Item surfaceSlot: slot
            radius: 4
            contentRect: Qt.rect(0, 0, width, height)

            Item {
                id: slot
                width: frameState.size.width
                height: frameState.size.height
            }
        }
    }
}
