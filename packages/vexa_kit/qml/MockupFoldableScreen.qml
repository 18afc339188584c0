import QtQuick
import varnel.vexa_kit

// One screen of a plain foldable: the content inside a safe area under the metrics the screen gives
// it (the status island's insets as padding, and with a `foldState` the fold as a display feature at
// half the width), the island drawn over it, and the fold blur over everything while the screen
// carries the blur. The content is published as the blur's backdrop.
Item {
    id: root

    default property alias content: safeArea.data
    // Where the content goes; a host that moves its content in parents it here.
    readonly property Item contentItem: safeArea
    property bool cover: false
    property real modelWidth: 360
    // Undefined, or MockupProfileFaceStyle.Flat / HalfOpened.
    property var foldState
    property Component foldBlur
    readonly property alias island: islandLook

    clip: true

    MockupFoldIslandStyle {
        id: islandLook
        objectName: "varnel.vexa_kit.mockupFoldableScreen.islandStyle"
        cover: root.cover
        modelWidth: root.modelWidth
    }

    MockupFoldMedia {
        id: media
        objectName: "varnel.vexa_kit.mockupFoldableScreen.media"
        anchors.fill: parent
        screen: true
        insets: islandLook.value.insets
        foldState: root.foldState

        BackdropScope {
            anchors.fill: parent
            backdrop: contentLayer

            Item {
                id: contentLayer
                anchors.fill: parent

                SafeArea {
                    id: safeArea
                    objectName: "varnel.vexa_kit.mockupFoldableScreen.content"
                    anchors.fill: parent
                }
            }

            Item {
                objectName: "varnel.vexa_kit.mockupFoldableScreen.island"
                anchors.fill: parent
                visible: islandLook.value.present
                enabled: false
                clip: true
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                Accessible.ignored: true

                Rectangle {
                    objectName: "islandCamera"
                    visible: islandLook.value.hasCamera
                    x: islandLook.value.camera.x
                    y: islandLook.value.camera.y
                    width: islandLook.value.camera.width
                    height: islandLook.value.camera.height
                    radius: islandLook.value.camera.width / 2
                    color: islandLook.value.cameraColor
                    Accessible.ignored: true
                }

                Item {
                    objectName: "islandClock"
                    x: islandLook.value.clock.x
                    y: islandLook.value.clock.y
                    width: islandLook.value.clock.width
                    height: islandLook.value.clock.height
                    Accessible.ignored: true

                    Text {
                        anchors.centerIn: parent
                        text: islandLook.value.clockText
                        textFormat: Text.PlainText
                        font: islandLook.value.clockFont
                        color: islandLook.value.clockColor
                        wrapMode: Text.NoWrap
                        maximumLineCount: 1
                        Accessible.ignored: true
                    }
                }

                MockupIndicatorPainter {
                    objectName: "islandIndicator"
                    visible: islandLook.value.hasIndicator
                    x: islandLook.value.indicator.x
                    y: islandLook.value.indicator.y
                    width: islandLook.value.indicator.width
                    height: islandLook.value.indicator.height
                    glyph: islandLook.value.indicatorPath
                    glyphColor: islandLook.value.indicatorColor
                    dots: islandLook.value.indicatorDotsPath
                    dotsColor: islandLook.value.indicatorDotsColor
                    Accessible.ignored: true
                }
            }

            Loader {
                objectName: "varnel.vexa_kit.mockupFoldableScreen.foldBlur"
                anchors.fill: parent
                active: root.foldBlur !== null
                sourceComponent: root.foldBlur
            }
        }
    }
}
