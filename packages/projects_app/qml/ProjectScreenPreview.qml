import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// The overview's preview panel: the first phone capture (else the first one) in a device frame,
// only ever scaled down to fit, with a reload button in its header.
Item {
    id: root

    required property string projectDirectory
    required property string folder
    readonly property alias model: screens
    readonly property var capture: screens.previewIndex >= 0 ? screens.captures[screens.previewIndex] : null

    objectName: "project.overview.preview"

    ProjectScreensModel {
        id: screens
        projectDirectory: root.projectDirectory
        folder: root.folder
        context: root
    }

    VarnelPanel {
        anchors.fill: parent
        padding: 20
        radius: 16
    }

    Row {
        id: header
        x: 20
        y: 20
        width: root.width - 40
        spacing: 8
        Kit.WrappedText {
            anchors.verticalCenter: parent.verticalCenter
            steps: ["titleSmall", "semiBold"]
            text: "미리보기"
        }
        Kit.Badge {
            anchors.verticalCenter: parent.verticalCenter
            label: "로컬 캡처"
            tone: Kit.BadgeStyle.Neutral
        }
    }
    Kit.Tooltip {
        message: "저장된 화면 다시 읽기"
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 16
        width: reload.width
        height: reload.height
        Kit.Button {
            id: reload
            objectName: "project.overview.preview.reload"
            size: Kit.ButtonStyle.Sm
            shape: Kit.ButtonStyle.Square
            variant: Kit.ButtonStyle.Ghost
            onPressed: screens.reload()
            child: Component {
                Kit.Icon {
                    name: "lucide:refresh-cw"
                    size: 16
                }
            }
        }
    }

    Item {
        id: stage
        x: 20
        y: header.y + header.height + 16
        width: root.width - 40
        height: root.height - stage.y - 20

        Kit.WrappedText {
            objectName: "project.overview.preview.message"
            visible: screens.failed || screens.empty
            anchors.centerIn: parent
            width: stage.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: screens.failed ? "저장된 화면을 읽지 못했어요. 파일 형식과 접근 권한을 확인해 주세요."
                                 : "아직 저장된 화면이 없어요. 미리보기를 실행하고 화면을 저장해 보세요."
        }
        Kit.Loading {
            visible: screens.loading
            anchors.centerIn: parent
            variant: Kit.LoadingStyle.Spinner
            tone: Kit.LoadingStyle.Primary
        }
        ProjectScreenFrame {
            id: device
            objectName: "project.overview.preview.device"
            visible: root.capture !== null
            anchors.centerIn: parent
            capture: root.capture
            tablet: root.capture !== null && (root.capture.tablet || root.capture.landscape)
            landscape: root.capture !== null && root.capture.landscape
            modelWidth: device.tablet ? 260 : 173.4
            label: root.capture !== null ? "저장된 화면 · " + root.capture.title : ""
            width: device.implicitWidth
            height: device.implicitHeight
            scale: Math.min(1, stage.width / Math.max(1, device.implicitWidth), stage.height / Math.max(1, device.implicitHeight))
        }
    }
}
