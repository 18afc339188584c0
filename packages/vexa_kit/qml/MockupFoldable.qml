import QtQuick
import varnel.vexa_kit

// A book-style foldable phone round the app (its child), animating the fold in 3D whenever `angle`
// changes: open (180) the app runs on the large inner screen, shut (at or below the profile's
// threshold, 30 without a profile) on the cover screen. The child is one live item moved between the
// two screens, so it keeps its state through every fold. Without a `profile` (a `MockupFoldProfile`)
// the body is the kit's tablet frame in landscape with a phone frame as cover; with one, the measured
// device's faces, scaled down to fit the view's box. While the fold moves a motion blur runs over the
// active screen and listeners above hear a `MockupFoldMotionNotification`. `modelWidth` is the
// mockup's layout width; the caller's style record goes in from C++ with `logic.setStyle(style)`.
// The owner of content that changes while the device is bent calls `renewSnapshot()` after it did.
Item {
    id: root

    default property alias child: content.data
    property var profile
    property real angle: 180
    property real modelWidth: 360
    readonly property alias logic: controller
    readonly property alias stage: stage
    readonly property var shown: controller.look
    readonly property bool profiled: root.shown.profiled
    // Profile mode fits the box in the view's own size, never larger than it is.
    readonly property real fit: root.profiled && root.width > 0 && root.height > 0
                                ? Math.min(1, root.width / root.shown.width, root.height / root.shown.height) : 1

    implicitWidth: root.shown.width
    implicitHeight: root.shown.height

    function renewSnapshot() {
        stage.renewSnapshot();
    }

    MockupFoldableController {
        id: controller
        objectName: "varnel.vexa_kit.mockupFoldable.logic"
        profile: root.profile
        angle: root.angle
        modelWidth: root.modelWidth
        view: root
        innerFrame: innerDevice.look
        coverFrame: coverDevice.look
    }

    // The app: one item, parented into whichever screen is active.
    Item {
        id: content
        objectName: "varnel.vexa_kit.mockupFoldable.content"
        parent: controller.coverActive ? (root.profiled ? coverFace.contentItem : coverScreen.contentItem)
                                       : (root.profiled ? innerFace.contentItem : innerScreen.contentItem)
        anchors.fill: parent

        // The child fills the screen it is on.
        function fill() {
            for (let i = 0; i < content.children.length; ++i) {
                content.children[i].x = 0;
                content.children[i].y = 0;
                content.children[i].width = content.width;
                content.children[i].height = content.height;
            }
        }
        onChildrenChanged: content.fill()
        onWidthChanged: content.fill()
        onHeightChanged: content.fill()
    }

    Component {
        id: blurComponent
        MockupFoldBlur {
            clock: controller.blurClock
            shownAngle: controller.shownAngle
            edge: root.profiled ? root.shown.blurEdge : 0
        }
    }

    MockupFoldMedia {
        objectName: "varnel.vexa_kit.mockupFoldable.media"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.shown.width * root.fit
        height: root.shown.height * root.fit

        Item {
            id: box
            objectName: "varnel.vexa_kit.mockupFoldable.box"
            width: root.shown.width
            height: root.shown.height
            scale: root.fit
            transformOrigin: Item.TopLeft

            MockupFoldStage {
                id: stage
                objectName: "varnel.vexa_kit.mockupFoldable.stage"
                controller: controller
                anchors.centerIn: parent
                rotation: 90 * root.shown.quarterTurns
            }
        }
    }

    // The views of the two screens, turned back against the stage's quarter turns.
    Item {
        id: innerHost
        objectName: "varnel.vexa_kit.mockupFoldable.innerHost"
        parent: stage.innerSlot
        anchors.fill: parent
        // Only the open, flat screen takes taps, focus and the screen reader.
        enabled: stage.flat
        Accessible.ignored: !stage.flat

        Item {
            anchors.centerIn: parent
            width: root.shown.width
            height: root.shown.height
            rotation: -90 * root.shown.quarterTurns

            MockupDevice {
                id: innerDevice
                objectName: "varnel.vexa_kit.mockupFoldable.innerDevice"
                anchors.fill: parent
                visible: !root.profiled
                device: MockupDeviceStyle.Tablet
                orientation: MockupDeviceStyle.Landscape
                modelWidth: root.shown.innerFrameWidth
                finish: MockupDeviceStyle.Realistic
                showCamera: false
                showStatusBar: false
                showGestureBar: false

                MockupFoldableScreen {
                    id: innerScreen
                    objectName: "varnel.vexa_kit.mockupFoldable.innerScreen"
                    modelWidth: root.modelWidth
                    foldState: controller.foldState
                    foldBlur: controller.coverActive || root.profiled ? null : blurComponent
                }
            }

            MockupProfileFace {
                id: innerFace
                objectName: "varnel.vexa_kit.mockupFoldable.innerFace"
                anchors.fill: parent
                visible: root.profiled
                viewport: root.profiled ? root.shown.innerViewport : undefined
                device: root.profiled ? root.shown.innerDevice : undefined
                faceHeight: root.shown.height
                live: !controller.coverActive
                backgroundColor: controller.coverActive ? root.shown.dimColor : undefined
                showCamera: true
                showStatusBar: true
                showGestureBar: false
                foldBlur: controller.coverActive || !root.profiled ? null : blurComponent
                foldState: controller.foldState
            }
        }
    }

    Item {
        id: coverHost
        objectName: "varnel.vexa_kit.mockupFoldable.coverHost"
        parent: stage.coverSlot
        anchors.fill: parent

        Item {
            anchors.centerIn: parent
            width: root.shown.coverWidth
            height: root.shown.coverFaceHeight
            rotation: -90 * root.shown.quarterTurns

            MockupDevice {
                id: coverDevice
                objectName: "varnel.vexa_kit.mockupFoldable.coverDevice"
                anchors.fill: parent
                visible: !root.profiled
                device: MockupDeviceStyle.Phone
                orientation: MockupDeviceStyle.Portrait
                modelWidth: root.shown.coverFrameWidth
                finish: MockupDeviceStyle.Realistic
                showCamera: false
                showStatusBar: false
                showGestureBar: false

                MockupFoldableScreen {
                    id: coverScreen
                    objectName: "varnel.vexa_kit.mockupFoldable.coverScreen"
                    cover: true
                    modelWidth: root.modelWidth
                    foldBlur: controller.coverActive && !root.profiled ? blurComponent : null
                }
            }

            MockupProfileFace {
                id: coverFace
                objectName: "varnel.vexa_kit.mockupFoldable.coverFace"
                anchors.fill: parent
                visible: root.profiled
                viewport: root.profiled ? root.shown.coverViewport : undefined
                device: root.profiled ? root.shown.coverDevice : undefined
                faceHeight: root.shown.coverFaceHeight
                live: controller.coverActive
                backgroundColor: controller.coverActive ? undefined : root.shown.dimColor
                showCamera: !root.shown.clamshell
                showStatusBar: true
                showGestureBar: false
                foldBlur: controller.coverActive && root.profiled ? blurComponent : null
            }
        }
    }
}
