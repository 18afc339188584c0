import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// The selected deployment: what goes where, the four workflow steps with the outcome, this
// deployment's facts and the raw step lines, and the actions its state allows. From 900 points the
// steps and the output sit left of the facts (340 wide); narrower everything stacks.
Flickable {
    id: root

    required property DeploymentProgressModel model
    readonly property bool twoColumns: DeploymentDisplay.progressTwoColumns(root.width)
    readonly property real margin: root.width >= 600 ? 32 : 16
    readonly property real innerWidth: root.width - 2 * root.margin
    readonly property real sideWidth: 340
    readonly property real mainWidth: root.twoColumns ? root.innerWidth - root.sideWidth - 16 : root.innerWidth

    objectName: "deployment.progress"
    contentHeight: content.implicitHeight + 2 * root.margin
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    DeploymentScreenStyle {
        id: look
    }

    Column {
        id: content
        x: root.margin
        y: root.margin
        width: root.innerWidth
        spacing: 16

        Item {
            width: content.width
            height: Math.max(heading.implicitHeight, actionRow.height)

            Column {
                id: heading
                width: content.width - actionRow.width - 16
                spacing: 6
                DeploymentText {
                    objectName: "deployment.progress.app"
                    width: heading.width
                    text: root.model.appLine
                    size: 13
                    tone: "muted"
                }
                Row {
                    spacing: 10
                    DeploymentText {
                        objectName: "deployment.progress.headline"
                        text: root.model.headline
                        size: 22
                        weight: Font.Bold
                    }
                    DeploymentStatusBadge {
                        objectName: "deployment.progress.badge"
                        anchors.verticalCenter: parent.verticalCenter
                        entry: root.model.badge
                    }
                }
            }

            Row {
                id: actionRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                VarnelButton {
                    id: cancelButton
                    objectName: "deployment.cancel"
                    visible: root.model.actions === "cancel"
                    label: "배포 취소"
                    onPressed: root.model.cancel()
                    Component.onCompleted: cancelButton.pressable = Qt.binding(() => root.model.cancelEnabled)
                }
                VarnelButton {
                    id: rollbackButton
                    objectName: "deployment.rollback"
                    visible: root.model.actions === "rollback"
                    label: root.model.rollbackText
                    leading: Component {
                        DeploymentAsset {
                            name: "undo-2"
                        }
                    }
                    onPressed: root.model.rollback()
                    Component.onCompleted: rollbackButton.pressable = Qt.binding(() => root.model.rollbackEnabled)
                }
                VarnelButton {
                    objectName: "deployment.open"
                    visible: root.model.actions === "rollback"
                    label: "열어 보기"
                    primary: true
                    leading: Component {
                        DeploymentAsset {
                            name: "external-link"
                        }
                    }
                    onPressed: root.model.openApp()
                }
                VarnelButton {
                    objectName: "deployment.logs"
                    visible: root.model.actions === "retry"
                    label: "출력 전체 보기"
                    onPressed: root.model.openLogs()
                }
                VarnelButton {
                    id: retryButton
                    objectName: "deployment.retry"
                    visible: root.model.actions === "retry"
                    label: "다시 배포"
                    primary: true
                    onPressed: root.model.retry()
                    Component.onCompleted: retryButton.pressable = Qt.binding(() => root.model.retryEnabled)
                }
            }
        }

        VarnelAlert {
            objectName: "deployment.progress.alert"
            visible: root.model.alertTitle.length > 0
            width: content.width
            tone: VarnelAlertStyle.Danger
            title: root.model.alertTitle
            message: "같은 요청의 결과를 확인한 뒤 다음 작업을 진행해 주세요."
            action: Component {
                VarnelButton {
                    id: recheck
                    label: "다시 확인"
                    height: 32
                    onPressed: root.model.refresh()
                    Component.onCompleted: recheck.pressable = Qt.binding(() => !root.model.busy)
                }
            }
        }

        Flow {
            id: columns
            width: content.width
            spacing: 16

            Column {
                id: mainColumn
                width: root.mainWidth
                spacing: 16

                VarnelPanel {
                    id: phases
                    objectName: "deployment.progress.phases"
                    width: mainColumn.width
                    implicitHeight: phaseLines.implicitHeight + 2 * phases.padding
                    padding: 16
                    radius: 16
                    color: look.value.panel

                    Column {
                        id: phaseLines
                        width: phases.width - 2 * phases.padding
                        spacing: 8

                        Item {
                            width: phaseLines.width
                            height: phaseTitle.implicitHeight
                            DeploymentText {
                                id: phaseTitle
                                text: "진행"
                                size: 15
                                weight: Font.DemiBold
                            }
                            DeploymentText {
                                objectName: "deployment.progress.version"
                                anchors.right: parent.right
                                text: root.model.versionLine
                                mono: true
                                size: 13
                                tone: "muted"
                            }
                        }
                        Repeater {
                            model: root.model.steps
                            Kit.StepItem {
                                required property var modelData
                                required property int index
                                objectName: "deployment.progress.step." + index
                                width: phaseLines.width
                                title: modelData.title
                                note: modelData.note
                                status: modelData.status
                            }
                        }
                        VarnelAlert {
                            objectName: "deployment.progress.outcome"
                            visible: root.model.outcome.title !== undefined
                            width: phaseLines.width
                            tone: root.model.outcome.tone !== undefined ? root.model.outcome.tone : VarnelAlertStyle.Info
                            title: root.model.outcome.title || ""
                            message: root.model.outcome.message || ""
                        }
                    }
                }

                VarnelPanel {
                    id: traceWide
                    visible: root.twoColumns
                    width: mainColumn.width
                    implicitHeight: traceWideLines.implicitHeight + 2 * traceWide.padding
                    padding: 16
                    radius: 16
                    color: look.value.panel
                    DeploymentTrace {
                        id: traceWideLines
                        objectName: root.twoColumns ? "deployment.progress.trace" : ""
                        width: traceWide.width - 2 * traceWide.padding
                        lines: root.model.trace
                    }
                }
            }

            VarnelPanel {
                id: metadata
                objectName: "deployment.progress.metadata"
                width: root.twoColumns ? root.sideWidth : content.width
                implicitHeight: metadataLines.implicitHeight + 2 * metadata.padding
                padding: 16
                radius: 16
                color: look.value.panel

                Column {
                    id: metadataLines
                    width: metadata.width - 2 * metadata.padding
                    spacing: 8
                    DeploymentText {
                        text: "이번 배포"
                        size: 15
                        weight: Font.DemiBold
                    }
                    Repeater {
                        model: root.model.metadata
                        Row {
                            required property var modelData
                            width: metadataLines.width
                            DeploymentText {
                                width: 90
                                text: modelData.label
                                size: 13
                                tone: "muted"
                            }
                            DeploymentText {
                                width: metadataLines.width - 90
                                maxLines: null
                                text: modelData.value
                                size: 13
                            }
                        }
                    }
                }
            }

            VarnelPanel {
                id: traceNarrow
                visible: !root.twoColumns
                width: content.width
                implicitHeight: traceNarrowLines.implicitHeight + 2 * traceNarrow.padding
                padding: 16
                radius: 16
                color: look.value.panel
                DeploymentTrace {
                    id: traceNarrowLines
                    objectName: root.twoColumns ? "" : "deployment.progress.trace"
                    width: traceNarrow.width - 2 * traceNarrow.padding
                    lines: root.model.trace
                }
            }
        }

        Item {
            width: content.width
            height: Math.max(observed.implicitHeight, footerButtons.height)
            DeploymentText {
                id: observed
                objectName: "deployment.progress.observed"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.observedLine
                size: 12
                tone: "muted"
            }
            Row {
                id: footerButtons
                anchors.right: parent.right
                spacing: 8
                VarnelButton {
                    objectName: "deployment.back"
                    label: "배포 목록"
                    onPressed: root.model.showOverview()
                }
                VarnelButton {
                    id: refreshButton
                    objectName: "deployment.progress.refresh"
                    label: "새로고침"
                    onPressed: root.model.refresh()
                    Component.onCompleted: refreshButton.pressable = Qt.binding(() => !root.model.busy)
                }
            }
        }
    }
}
