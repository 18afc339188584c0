import QtQuick
import varnel.renewal_app
import varnel.agent_team_app

// The page's title with the history button, the project panel and the page's lines.
Column {
    id: root

    required property AgentTeamPageModel model

    spacing: 12

    Item {
        width: root.width
        height: Math.max(title.implicitHeight, history.implicitHeight)

        RenewalText {
            id: title
            objectName: "team.title"
            anchors.verticalCenter: parent.verticalCenter
            text: "멀티에이전트"
            size: 26
            weight: Font.Bold
        }
        AgentTeamButton {
            id: history
            objectName: "team.history.open"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            label: "작업 이력"
            onPressed: root.model.openHistory()
        }
    }
    AgentTeamLine {
        objectName: "team.historyError"
        width: root.width
        text: root.model.historyError
        color: AgentTeamLook.error
    }
    AgentTeamLine {
        width: root.width
        text: "프로젝트를 선택하고, 원하는 에이전트를 새 워크트리에서 실행하세요."
        color: RenewalLook.muted
    }
    RenewalPanel {
        objectName: "team.project"
        width: root.width
        padding: 16
        implicitHeight: project.implicitHeight + 32

        Column {
            id: project
            width: root.width - 32
            spacing: 8

            RenewalText {
                text: "1 · 프로젝트"
                size: 12
                color: RenewalLook.muted
            }
            RenewalText {
                objectName: "team.root"
                width: project.width
                text: root.model.rootText
                weight: Font.DemiBold
            }
            AgentTeamLine {
                width: project.width
                size: 13
                text: "현재 커밋(HEAD)에서 작업마다 별도 브랜치와 워크트리를 만들어요. 커밋하지 않은 변경은 먼저 커밋하거나 보관해 주세요."
                color: RenewalLook.muted
            }
            Row {
                spacing: 8

                AgentTeamButton {
                    objectName: "team.chooseProject"
                    label: root.model.hasRoot ? "프로젝트 변경" : "프로젝트 선택"
                    active: !root.model.starting
                    onPressed: root.model.chooseProject()
                }
                AgentTeamButton {
                    objectName: "team.settings"
                    label: "에이전트 설치·설정"
                    quiet: true
                    onPressed: root.model.openAgentSettings()
                }
            }
        }
    }
    AgentTeamLine {
        objectName: "team.noTools"
        width: root.width
        text: root.model.noToolShown ? "실행 목록에 표시할 에이전트가 없어요. 에이전트 설치·설정에서 표시를 켜 주세요." : ""
        color: RenewalLook.muted
    }
    AgentTeamLine {
        objectName: "team.saveError"
        width: root.width
        text: root.model.saveError
        color: AgentTeamLook.error
    }
    AgentTeamLine {
        objectName: "team.error"
        width: root.width
        text: root.model.errorText
        color: AgentTeamLook.error
    }
    AgentTeamLine {
        objectName: "team.notice"
        width: root.width
        text: root.model.noticeText
        color: AgentTeamLook.success
    }
}
