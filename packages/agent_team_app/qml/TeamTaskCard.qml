import QtQuick
import varnel.renewal_app
import varnel.settings_app
import varnel.agent_team_app

// One task of a run inside its session's menu: status, tool, title, branch, error, the output's tail,
// the worktree and the task's buttons.
RenewalSessionMenu {
    id: root

    required property AgentTeamPageModel model
    // The card's row of the page (team_page_rows.h).
    required property var card

    width: parent ? parent.width : 0
    session: root.model.sessionOf(root.card.runId, root.card.taskId)
    openWorktreeAction: (path) => root.model.openWorktree(path)
    agentSettingsAction: () => root.model.openAgentSettings()
    child: Component {
        RenewalPanel {
            objectName: "team.task." + root.card.runId + "/" + root.card.taskId
            width: root.width
            padding: 14
            color: RenewalLook.tile
            implicitHeight: body.implicitHeight + 28

            Column {
                id: body
                width: root.width - 28
                spacing: 8

                Row {
                    spacing: 10

                    RenewalTag {
                        objectName: "team.task.status"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.card.status
                        color: root.card.statusColour
                    }
                    CodingAgentLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        agent: root.card.provider
                    }
                }
                RenewalText {
                    width: body.width
                    text: root.card.title
                    weight: Font.DemiBold
                }
                AgentTeamLine {
                    width: body.width
                    size: 12
                    text: root.card.branch
                    color: RenewalLook.muted
                }
                AgentTeamLine {
                    objectName: "team.task.error"
                    width: body.width
                    size: 13
                    text: root.card.error
                    color: AgentTeamLook.error
                }
                AgentTeamLine {
                    width: body.width
                    size: 12
                    text: root.card.inReview ? "실행이 종료되었습니다. 변경 사항과 검증 결과를 확인해 주세요." : ""
                    color: RenewalLook.muted
                }
                Rectangle {
                    visible: root.card.output.length > 0
                    width: body.width
                    height: Math.min(160, output.contentHeight + 16)
                    radius: 8
                    color: AgentTeamLook.box

                    Flickable {
                        id: outputScroll
                        anchors.fill: parent
                        anchors.margins: 8
                        clip: true
                        contentWidth: width
                        contentHeight: output.contentHeight
                        contentY: Math.max(0, output.contentHeight - height)
                        boundsBehavior: Flickable.StopAtBounds

                        TextEdit {
                            id: output
                            objectName: "team.task.output"
                            width: outputScroll.width
                            readOnly: true
                            selectByMouse: true
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            text: root.card.output
                            color: RenewalLook.muted
                            font.family: RenewalLook.fontFamily
                            font.pixelSize: 12
                        }
                    }
                }
                AgentTeamLine {
                    width: body.width
                    size: 12
                    text: root.card.worktreePath
                    color: RenewalLook.subtle
                }
                Flow {
                    width: body.width
                    spacing: 8

                    AgentTeamButton {
                        objectName: root.card.terminalKey
                        label: root.card.terminalLabel
                        onPressed: root.model.openTerminal(root.card.runId, root.card.taskId)
                    }
                    RenewalTag {
                        visible: root.card.hasEvidence && root.card.evidenceCount === 0
                        text: "근거 없음"
                    }
                    AgentTeamButton {
                        objectName: root.card.evidenceKey
                        visible: root.card.hasEvidence && root.card.evidenceCount > 0
                        label: "근거 보기 · " + root.card.evidenceCount
                        onPressed: root.model.showEvidence(root.card.runId, root.card.taskId)
                    }
                    AgentTeamButton {
                        objectName: "team.task.cancel." + root.card.runId + "/" + root.card.taskId
                        visible: root.card.active
                        label: "취소"
                        onPressed: root.model.cancelTask(root.card.runId, root.card.taskId)
                    }
                    AgentTeamButton {
                        visible: root.card.worktreePath.length > 0
                        label: "작업공간 열기"
                        onPressed: root.model.openWorktree(root.card.worktreePath)
                    }
                    AgentTeamButton {
                        visible: root.card.worktreePath.length > 0
                        label: "경로 복사"
                        quiet: true
                        onPressed: root.model.copyPath(root.card.worktreePath)
                    }
                }
            }
        }
    }
}
