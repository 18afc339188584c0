import QtQuick
import varnel.vexa_kit

// The app window on a measured display: the display's rounded shape (its corners × `scale`, `screen`
// being the frame state's display description in window pixels already scaled), the child rounded by
// the window's own corners where the capture has them, and a fully rounded camera-coloured box over
// each cut-out. Nothing here takes a pointer; the child does.
Item {
    id: root
    objectName: "varnel.preview.profile_screen"

    property var screen: ({})
    property color cameraColor
    default property alias child: childHost.data

    readonly property rect display: root.screen.display !== undefined ? root.screen.display : Qt.rect(0, 0, root.width, root.height)
    readonly property var corners: root.screen.corners !== undefined ? root.screen.corners : [0, 0, 0, 0]
    readonly property var windowCorners: root.screen.windowCorners
    readonly property var cutouts: root.screen.cutouts !== undefined ? root.screen.cutouts : []

    // The display clip: the window is a part of the display, so the clip box is the display's
    // rectangle relative to the window.
    RoundedClip {
        id: displayClip
        objectName: "varnel.preview.profile_screen.display"
        x: root.display.x
        y: root.display.y
        width: root.display.width
        height: root.display.height
        topLeftRadius: root.corners[0]
        topRightRadius: root.corners[1]
        bottomRightRadius: root.corners[2]
        bottomLeftRadius: root.corners[3]
        contentRect: Qt.rect(0, 0, width, height)

        Item {
            x: -root.display.x
            y: -root.display.y
            width: root.width
            height: root.height
            clip: true

            RoundedClip {
                anchors.fill: parent
                active: root.windowCorners !== undefined
                topLeftRadius: root.windowCorners !== undefined ? root.windowCorners[0] : 0
                topRightRadius: root.windowCorners !== undefined ? root.windowCorners[1] : 0
                bottomRightRadius: root.windowCorners !== undefined ? root.windowCorners[2] : 0
                bottomLeftRadius: root.windowCorners !== undefined ? root.windowCorners[3] : 0
                contentRect: Qt.rect(0, 0, width, height)

                Item {
                    id: childHost
                    objectName: "varnel.preview.profile_screen.child"
                    anchors.fill: parent
                }
            }

            Repeater {
                model: root.cutouts
                delegate: Rectangle {
                    required property var modelData
                    objectName: "varnel.preview.profile_screen.cutout"
                    x: modelData.x
                    y: modelData.y
                    width: modelData.width
                    height: modelData.height
                    radius: modelData.height / 2
                    color: root.cameraColor
                }
            }
        }
    }
}
