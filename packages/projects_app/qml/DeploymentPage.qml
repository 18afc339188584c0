import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// The deploy destination: alerts, the environment cards and the history of every connected
// project, or the invitation to connect one; the progress view in its place while a deployment is
// selected. F5 refreshes.
Item {
    id: root

    required property DeploymentPageModel model
    readonly property real margin: root.width >= 600 ? 32 : 16

    objectName: "deployment.page"
    focus: true
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_F5) {
            root.model.refresh()
            event.accepted = true
        }
    }

    DeploymentScreenStyle {
        id: look
    }

    DeploymentProgress {
        objectName: "deployment.progress"
        visible: root.model.selected
        anchors.fill: parent
        model: root.model.progress
    }

    Flickable {
        id: overview
        objectName: "deployment.overview"
        visible: !root.model.selected
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * root.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: root.margin
            y: root.margin
            width: overview.width - 2 * root.margin
            spacing: 16

            Kit.PageHeader {
                width: column.width
                title: "배포"

                VarnelButton {
                    id: exportButton
                    objectName: "deployment.export"
                    label: "배포 기록 내보내기"
                    onPressed: root.model.exportHistory()
                    Component.onCompleted: exportButton.pressable = Qt.binding(() => root.model.exportEnabled)
                }
                VarnelButton {
                    id: newButton
                    objectName: "deployment.new"
                    label: "새 배포"
                    primary: true
                    onPressed: root.model.newDeployment()
                    Component.onCompleted: newButton.pressable = Qt.binding(() => root.model.newEnabled)
                }
            }
            DeploymentText {
                objectName: "deployment.subtitle"
                text: root.model.subtitle
                size: 13
                tone: "muted"
            }

            VarnelAlert {
                objectName: "deployment.alert"
                visible: root.model.alertTitle.length > 0
                width: column.width
                tone: VarnelAlertStyle.Danger
                title: root.model.alertTitle
                message: "입력과 연결 상태를 확인한 뒤 다시 시도해 주세요."
                action: Component {
                    VarnelButton {
                        label: "새로고침"
                        height: 32
                        onPressed: root.model.refresh()
                    }
                }
            }

            Column {
                width: column.width
                spacing: 12
                Repeater {
                    model: root.model.projectAlerts
                    VarnelAlert {
                        id: projectAlert
                        required property var modelData
                        objectName: "deployment.alert." + modelData.kind + "." + modelData.path + (modelData.kind === "pending" ? "." + modelData.index : "")
                        width: column.width
                        tone: modelData.kind === "message" ? VarnelAlertStyle.Danger : VarnelAlertStyle.Info
                        title: modelData.title
                        message: modelData.message
                        action: modelData.kind === "message" ? connectAction : pendingActions
                        Component {
                            id: connectAction
                            VarnelButton {
                                objectName: "deployment.alert.connect." + projectAlert.modelData.path
                                label: "연결 설정"
                                height: 32
                                onPressed: root.model.openConnection(projectAlert.modelData.path)
                            }
                        }
                        Component {
                            id: pendingActions
                            Row {
                                spacing: 8
                                VarnelButton {
                                    id: closeButton
                                    objectName: "deployment.alert.close." + projectAlert.modelData.path + "." + projectAlert.modelData.index
                                    visible: !!projectAlert.modelData.closable
                                    label: "요청 닫기"
                                    height: 32
                                    onPressed: root.model.closePending(projectAlert.modelData.path, projectAlert.modelData.index)
                                    Component.onCompleted: closeButton.pressable = Qt.binding(() => !!projectAlert.modelData.enabled)
                                }
                                VarnelButton {
                                    id: resumeButton
                                    objectName: "deployment.alert.resume." + projectAlert.modelData.path + "." + projectAlert.modelData.index
                                    label: "실행 확인"
                                    height: 32
                                    onPressed: root.model.resume(projectAlert.modelData.path, projectAlert.modelData.index)
                                    Component.onCompleted: resumeButton.pressable = Qt.binding(() => !!projectAlert.modelData.enabled)
                                }
                            }
                        }
                    }
                }
            }

            Item {
                visible: root.model.loading
                width: column.width
                height: 120
                Kit.Loading {
                    objectName: "deployment.loading"
                    anchors.centerIn: parent
                    variant: Kit.LoadingStyle.Spinner
                    tone: Kit.LoadingStyle.Primary
                }
            }

            DeploymentEnvironmentCards {
                visible: !root.model.loading && root.model.connected
                width: column.width
                cards: root.model.cards
            }

            VarnelPanel {
                id: historyPanel
                visible: !root.model.loading && root.model.connected
                width: column.width
                height: DeploymentDisplay.historyHeight(root.height)
                padding: 16
                radius: 16
                color: look.value.panel

                DeploymentHistory {
                    width: historyPanel.width - 2 * historyPanel.padding
                    height: historyPanel.height - 2 * historyPanel.padding
                    rows: root.model.history
                    filter: root.model.filter
                    busy: root.model.busy
                    onFilterPicked: (filter) => root.model.setFilter(filter)
                    onOpen: (path, id) => root.model.openRecord(path, id)
                }
            }

            VarnelPanel {
                id: connectPanel
                objectName: "deployment.connect.panel"
                visible: !root.model.loading && !root.model.connected
                width: column.width
                implicitHeight: connectLines.implicitHeight + 2 * connectPanel.padding
                padding: 24
                radius: 16
                color: look.value.panel

                Column {
                    id: connectLines
                    width: connectPanel.width - 2 * connectPanel.padding
                    spacing: 12
                    DeploymentText {
                        width: connectLines.width
                        text: "앱의 배포 환경을 연결해 주세요"
                        size: 18
                        weight: Font.Bold
                    }
                    DeploymentText {
                        width: connectLines.width
                        maxLines: null
                        text: "GitHub 저장소·배포 워크플로·환경별 앱 주소를 연결합니다."
                        size: 14
                        tone: "muted"
                    }
                    Row {
                        spacing: 8
                        VarnelButton {
                            id: connectButton
                            objectName: "deployment.connect"
                            label: "배포 연결 설정"
                            primary: true
                            onPressed: root.model.openConnection("")
                            Component.onCompleted: connectButton.pressable = Qt.binding(() => root.model.connectEnabled)
                        }
                        VarnelButton {
                            objectName: "deployment.choose_app"
                            label: "앱 선택"
                            onPressed: root.model.back()
                        }
                    }
                    Repeater {
                        model: root.model.panelLines
                        DeploymentText {
                            required property string modelData
                            width: connectLines.width
                            maxLines: null
                            text: modelData
                            size: 13
                            tone: "muted"
                        }
                    }
                }
            }
        }
    }
}
