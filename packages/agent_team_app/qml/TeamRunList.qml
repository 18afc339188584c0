import QtQuick
import varnel.renewal_app
import varnel.agent_team_app

// Every run of the scope, newest first, each with its task cards; the refused hosts above them.
Column {
    id: root

    required property AgentTeamPageModel model

    objectName: "team.runs"
    spacing: 16

    RenewalText {
        text: "실행 현황"
        size: 18
        weight: Font.Bold
    }
    TeamBlockedHostsPanel {
        visible: root.model.blockedHosts.length > 0
        width: root.width
        hosts: root.model.blockedHosts
        onClear: root.model.clearBlockedHosts()
    }
    RenewalPanel {
        objectName: "team.runs.empty"
        visible: root.model.runs.length === 0
        width: root.width
        padding: 16
        implicitHeight: empty.implicitHeight + 32

        AgentTeamLine {
            id: empty
            width: root.width - 32
            text: "작업을 나누고 팀을 실행해 보세요. 각 작업의 진행 상황과 결과가 여기에 표시됩니다."
            color: RenewalLook.muted
        }
    }
    Repeater {
        model: root.model.runs

        RenewalPanel {
            id: run
            required property var modelData
            objectName: "team.run." + modelData.id
            width: root.width
            padding: 16
            implicitHeight: runColumn.implicitHeight + 32

            Column {
                id: runColumn
                width: run.width - 32
                spacing: 10

                Item {
                    width: runColumn.width
                    height: Math.max(runHeading.implicitHeight, cancelAll.implicitHeight)

                    RenewalText {
                        id: runHeading
                        anchors.verticalCenter: parent.verticalCenter
                        text: run.modelData.heading
                        weight: Font.DemiBold
                    }
                    AgentTeamButton {
                        id: cancelAll
                        objectName: "team.run.cancel." + run.modelData.id
                        visible: run.modelData.active
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        label: "전체 취소"
                        onPressed: root.model.cancelRun(run.modelData.id)
                    }
                }
                RenewalText {
                    width: runColumn.width
                    size: 12
                    text: run.modelData.repositoryPath
                    color: RenewalLook.subtle
                }
                Repeater {
                    model: run.modelData.tasks

                    TeamTaskCard {
                        required property var modelData
                        width: runColumn.width
                        card: modelData
                        model: root.model
                    }
                }
            }
        }
    }
}
