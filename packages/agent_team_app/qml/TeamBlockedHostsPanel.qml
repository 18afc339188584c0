import QtQuick
import varnel.renewal_app
import varnel.agent_team_app

// The connections the tasks' egress proxies refused, newest first, each with what the host is for
// and the switch that would open it.
RenewalPanel {
    id: root

    signal clear()

    // key, title and detail of each refusal.
    property var hosts: []

    objectName: "team.blocked"
    padding: 16
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        width: root.width - 32
        spacing: 8

        Item {
            width: column.width
            height: Math.max(heading.implicitHeight, clearButton.implicitHeight)

            RenewalText {
                id: heading
                anchors.verticalCenter: parent.verticalCenter
                text: "정책 프록시가 막은 호스트"
                weight: Font.DemiBold
            }
            AgentTeamButton {
                id: clearButton
                objectName: "team.blocked.clear"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: "목록 지우기"
                quiet: true
                onPressed: root.clear()
            }
        }
        AgentTeamLine {
            width: column.width
            size: 12
            text: "허용 목록 밖의 호스트는 접속이 막혀요. 빌드나 로그인에 필요한 호스트는 작업의 스위치로 열 수 있어요."
            color: RenewalLook.subtle
        }
        Repeater {
            model: root.hosts

            Column {
                required property var modelData
                objectName: modelData.key
                width: column.width
                spacing: 2

                RenewalText {
                    width: parent.width
                    text: modelData.title
                    weight: Font.DemiBold
                }
                AgentTeamLine {
                    width: parent.width
                    size: 12
                    text: modelData.detail
                    color: RenewalLook.subtle
                }
            }
        }
    }
}
