import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The guest tour's stage: the device frame with the running example app and the badge under it,
// centred and shrunk to fit when the room is short. The example app is made once with the page, so
// another device only reshapes its frame and keeps its progress.
Rectangle {
    id: root
    objectName: "browse.stage"

    required property CustomerBrowseEditorState tour
    readonly property alias example: example

    color: CustomerPalette.well
    clip: true

    Column {
        id: shown
        anchors.centerIn: parent
        spacing: 12
        scale: root.tour.stageFit(Qt.size(shown.width, shown.height), Qt.size(root.width - 48, root.height - 48))

        Rectangle {
            id: frame
            objectName: "browse.device"
            width: root.tour.frameSize.width
            height: root.tour.frameSize.height
            radius: root.tour.frameRadius
            color: CustomerBrowsePalette.frameBody
            border.width: root.tour.frameBorder
            border.color: CustomerBrowsePalette.frameBorder

            Kit.RoundedClip {
                x: root.tour.frameBorder
                y: root.tour.frameBorder
                width: frame.width - root.tour.frameBorder * 2
                height: frame.height - root.tour.frameBorder * 2
                radius: Math.max(0, frame.radius - root.tour.frameBorder)

                CustomerExamplePreview {
                    id: example
                    width: frame.width - root.tour.frameBorder * 2
                    height: frame.height - root.tour.frameBorder * 2
                    exampleIndex: root.tour.exampleIndex
                }
            }
        }

        Rectangle {
            objectName: "browse.stage.badge"
            anchors.horizontalCenter: parent.horizontalCenter
            width: running.implicitWidth + 20
            height: 26
            radius: 13
            color: CustomerPalette.successFill
            Accessible.role: Accessible.StaticText
            Accessible.name: "예시 앱의 실행 상태"

            Row {
                id: running
                anchors.centerIn: parent
                spacing: 6

                CustomerWorkspaceIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "browse-zap"
                    size: 12
                }

                CustomerText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "프리뷰 실행 중"
                    size: 12
                    weight: 600
                    lineHeight: 1
                    wrapMode: Text.NoWrap
                    color: CustomerPalette.success
                }
            }
        }
    }
}
