import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// A project's saved screen captures as a grid of framed thumbnails; a tile opens the viewer and F5
// reloads. While loading a spinner, on failure an alert with a retry, with none an empty panel.
FocusScope {
    id: root

    required property string projectDirectory
    required property string folder
    readonly property alias model: screens
    readonly property int columns: screens.columnsFor(root.width)
    readonly property real tileWidth: screens.tileWidthFor(root.width)

    objectName: "project.screens.gallery"
    implicitHeight: screens.loading ? 120 : screens.failed ? failure.implicitHeight
                    : screens.empty ? emptyPanel.implicitHeight : grid.implicitHeight

    ProjectScreensModel {
        id: screens
        projectDirectory: root.projectDirectory
        folder: root.folder
        context: root
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_F5) {
            event.accepted = true
            screens.reload()
        }
    }

    Kit.Loading {
        objectName: "project.screens.loading"
        visible: screens.loading
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        variant: Kit.LoadingStyle.Spinner
        tone: Kit.LoadingStyle.Primary
    }

    Kit.Alert {
        id: failure
        objectName: "project.screens.error"
        visible: screens.failed
        width: root.width
        variant: Kit.AlertStyle.Destructive
        title: "화면을 불러오지 못했어요"
        description: "PNG 파일의 형식·크기와 캡처 폴더의 접근 권한을 확인해 주세요."
        action: Component {
            Kit.Button {
                objectName: "project.screens.retry"
                text: "다시 읽기"
                size: Kit.ButtonStyle.Sm
                variant: Kit.ButtonStyle.Outline
                onPressed: screens.reload()
            }
        }
    }

    VarnelPanel {
        id: emptyPanel
        objectName: "project.screens.empty"
        visible: screens.empty
        width: root.width
        padding: 24
        radius: 16
        implicitHeight: emptyColumn.implicitHeight + 48

        Column {
            id: emptyColumn
            width: root.width - 48
            spacing: 8
            Kit.WrappedText {
                width: emptyColumn.width
                horizontalAlignment: Text.AlignHCenter
                steps: ["bodyMedium", "semiBold"]
                text: "아직 저장된 화면이 없어요"
            }
            Kit.WrappedText {
                width: emptyColumn.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                steps: ["bodySmall", "onSurfaceVariant"]
                text: screens.folder + " 폴더의 PNG 캡처를 표시합니다."
            }
            Kit.Button {
                objectName: "project.screens.refresh"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "새로고침"
                size: Kit.ButtonStyle.Sm
                variant: Kit.ButtonStyle.Outline
                onPressed: screens.reload()
            }
        }
    }

    Flow {
        id: grid
        objectName: "project.screens.grid"
        visible: !screens.loading && !screens.failed && !screens.empty
        width: root.width
        spacing: 16

        Repeater {
            model: screens.captures
            delegate: Kit.Tooltip {
                id: tile
                required property var modelData
                required property int index
                readonly property real boxWidth: Math.min(root.tileWidth, 160)
                readonly property real layoutHeight: tile.modelData.tablet || tile.modelData.landscape ? 160 : 218.67
                message: tile.modelData.tooltip
                width: root.tileWidth
                height: 320 + 8 + title.implicitHeight

                Kit.Clickable {
                    objectName: "project.screen." + tile.modelData.fileName
                    anchors.fill: parent
                    onPressed: {
                        root.forceActiveFocus()
                        screens.open(tile.index)
                    }

                    Item {
                        id: box
                        x: (tile.width - tile.boxWidth) / 2
                        width: tile.boxWidth
                        height: 320
                        ProjectScreenFrame {
                            anchors.centerIn: parent
                            width: 106.67
                            height: tile.layoutHeight
                            scale: Math.min(box.width / 106.67, box.height / tile.layoutHeight)
                            capture: tile.modelData
                            tablet: tile.modelData.tablet
                            landscape: tile.modelData.landscape
                            decodeWidth: 256
                            label: tile.modelData.title
                        }
                    }
                    Kit.WrappedText {
                        id: title
                        y: 328
                        width: tile.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        steps: ["labelMedium"]
                        text: tile.modelData.title
                    }
                }
            }
        }
    }
}
