import QtQuick
import varnel.renewal_app
import varnel.agent_team_app

// The agent-team destination: the loading line, the failure in the error colour, or the page.
Item {
    id: root

    required property AgentTeamLoaderModel model

    objectName: "varnel.agent_team.loader"

    RenewalText {
        objectName: "team.loading"
        visible: root.model.loading
        anchors.centerIn: parent
        text: "멀티에이전트 기록을 불러오는 중…"
        color: RenewalLook.muted
    }
    RenewalText {
        objectName: "team.loadFailure"
        visible: root.model.failureText.length > 0
        anchors.centerIn: parent
        width: Math.max(0, root.width - 96)
        horizontalAlignment: Text.AlignHCenter
        maxLines: 6
        text: root.model.failureText
        color: AgentTeamLook.error
    }
    Loader {
        objectName: "team.pageLoader"
        anchors.fill: parent
        active: root.model.page !== null
        sourceComponent: AgentTeamPage {
            model: root.model.page
        }
    }
}
