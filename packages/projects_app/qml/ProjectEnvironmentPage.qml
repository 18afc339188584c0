import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// A project's environment variables, one file at a time: the environment switch with refresh,
// import and add, the read or import error, the variables (names in clear, values masked) and where
// they are saved. Every rule lives in the model; rows press into the editor dialog.
Item {
    id: root

    required property ProjectEnvironmentPageModel model
    readonly property bool oneLine: root.model.oneLine(root.width)

    objectName: "project.environment.page"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 16

        Item {
            width: column.width
            height: Math.max(switches.height, actions.height)

            Row {
                id: switches
                spacing: 6
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: root.model.environmentLabels
                    delegate: Kit.Button {
                        required property string modelData
                        required property int index
                        objectName: root.model.environmentKeys[index]
                        text: modelData
                        size: Kit.ButtonStyle.Sm
                        variant: root.model.environment === index ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                        interactive: !root.model.busy
                        onPressed: root.model.select(index)
                    }
                }
            }

            Row {
                id: actions
                spacing: 8
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter

                Kit.Tooltip {
                    message: root.model.fileName + " 새로고침"
                    width: refresh.width
                    height: refresh.height
                    Kit.Button {
                        id: refresh
                        objectName: "project.environment.refresh"
                        size: Kit.ButtonStyle.Sm
                        shape: Kit.ButtonStyle.Square
                        variant: Kit.ButtonStyle.Ghost
                        interactive: !root.model.busy
                        onPressed: root.model.reload()
                        child: Component {
                            Kit.Icon {
                                name: "lucide:refresh-cw"
                                size: 16
                            }
                        }
                    }
                }
                Kit.Button {
                    objectName: "project.environment.import"
                    text: ".env 가져오기"
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Outline
                    interactive: root.model.loaded && !root.model.busy
                    onPressed: root.model.importFile()
                }
                Kit.Button {
                    objectName: "project.environment.add"
                    text: "변수 추가"
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Primary
                    interactive: root.model.loaded && !root.model.busy
                    onPressed: root.model.add()
                }
            }
        }

        Kit.Alert {
            objectName: "project.environment.read_error"
            visible: root.model.error.length > 0
            width: column.width
            variant: Kit.AlertStyle.Destructive
            title: root.model.error
            description: "지원하지 않는 형식은 코드 편집기에서 확인해 주세요."
            action: Component {
                Kit.Button {
                    objectName: "project.environment.retry"
                    text: "다시 읽기"
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Outline
                    interactive: !root.model.busy
                    onPressed: root.model.reload()
                }
            }
        }

        VarnelPanel {
            objectName: "project.environment.entries"
            visible: root.model.loaded
            width: column.width
            padding: 8
            radius: 12
            implicitHeight: entries.implicitHeight + 16

            Column {
                id: entries
                width: column.width - 16

                Kit.WrappedText {
                    objectName: "project.environment.empty"
                    visible: root.model.rows.length === 0
                    width: entries.width
                    padding: 12
                    wrapMode: Text.Wrap
                    steps: ["bodySmall", "onSurfaceVariant"]
                    text: root.model.fileName + "에 저장된 변수가 없어요."
                }
                Repeater {
                    model: root.model.rows
                    delegate: ProjectEnvironmentRow {
                        required property var modelData
                        width: entries.width
                        entry: modelData
                        oneLine: root.oneLine
                        interactive: !root.model.busy
                        onPressed: root.model.edit(modelData.name)
                    }
                }
            }
        }

        Item {
            visible: !root.model.loaded && root.model.busy
            width: column.width
            height: 80
            Kit.Loading {
                objectName: "project.environment.loading"
                anchors.centerIn: parent
                variant: Kit.LoadingStyle.Spinner
                tone: Kit.LoadingStyle.Primary
            }
        }

        Kit.Alert {
            objectName: "project.environment.note"
            width: column.width
            variant: Kit.AlertStyle.Info
            title: root.model.fileName + "에 저장해요"
            description: "이 프로젝트의 로컬 파일입니다. 앱 실행·배포 설정에서 이 파일을 연결해 주세요."
        }
    }
}
