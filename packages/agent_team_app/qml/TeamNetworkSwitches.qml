import QtQuick
import varnel.renewal_app
import varnel.agent_team_app

// A task's two network switches with the summary of what its policy opens; the login switch only for
// a tool that has hosts open only while signing in.
Column {
    id: root

    signal buildChanged(bool on)
    signal loginChanged(bool on)

    property int index
    property string provider
    // loginAvailable, build, login and summary, as the page works them out.
    property var switches: ({})

    spacing: 6

    Row {
        spacing: 8

        AgentTeamButton {
            objectName: "team.buildNetwork." + root.index
            label: (root.switches.build ? "✓ " : "") + "빌드 네트워크 허용"
            quiet: !root.switches.build
            active: root.enabled
            onPressed: root.buildChanged(!root.switches.build)
        }
        AgentTeamButton {
            objectName: "team.loginNetwork." + root.index
            visible: root.switches.loginAvailable === true
            label: (root.switches.login ? "✓ " : "") + "로그인 호스트 허용"
            quiet: !root.switches.login
            active: root.enabled
            onPressed: root.loginChanged(!root.switches.login)
        }
    }
    AgentTeamLine {
        objectName: "team.networkSummary." + root.index
        width: root.width
        size: 12
        text: root.switches.summary ?? ""
        color: RenewalLook.subtle
    }
}
