import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app
import varnel.settings_app
import varnel.agent_team_app

// One task being composed: its position, name, instruction, coding tool and network switches. The
// fields keep their own text and report each edit to the page.
RenewalPanel {
    id: root

    required property AgentTeamPageModel model
    // The draft's row of the page (number, heading, title, prompt, provider, tools, modelLine, switches).
    required property var draft

    objectName: "team.draft." + root.draft.number
    padding: 16
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        width: root.width - 32
        spacing: 10

        Item {
            width: column.width
            height: Math.max(heading.implicitHeight, remove.implicitHeight)

            RenewalText {
                id: heading
                objectName: "team.draft.heading." + root.draft.number
                anchors.verticalCenter: parent.verticalCenter
                text: root.draft.heading
                weight: Font.DemiBold
            }
            AgentTeamButton {
                id: remove
                objectName: "team.remove." + root.draft.number
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: "삭제"
                quiet: true
                active: root.model.canRemove
                onPressed: root.model.removeDraft(root.draft.number)
            }
        }
        Kit.TextField {
            objectName: "team.title." + root.draft.number
            width: column.width
            initialValue: root.draft.title
            hintText: "작업 이름"
            maxLength: 120
            enabled: !root.model.starting
            onChanged: (text) => root.model.setTitle(root.draft.number, text)
        }
        Kit.TextArea {
            objectName: "team.prompt." + root.draft.number
            width: column.width
            initialValue: root.draft.prompt
            placeholder: "담당 범위와 기대 결과를 구체적으로 적어 주세요."
            maxLength: 12000
            lines: 3
            onChanged: (text) => root.model.setPrompt(root.draft.number, text)
        }
        Flow {
            width: column.width
            spacing: 8

            Repeater {
                model: root.draft.tools

                AgentTeamButton {
                    required property var modelData
                    objectName: "team.provider." + root.draft.number + "." + modelData.name
                    label: (modelData.selected ? "✓ " : "") + modelData.label
                    active: !root.model.starting
                    leading: Component {
                        CodingAgentLogo {
                            agent: modelData.name
                            size: 20
                        }
                    }
                    onPressed: root.model.setProvider(root.draft.number, modelData.name)
                }
            }
        }
        AgentTeamLine {
            objectName: "team.model." + root.draft.number
            width: column.width
            size: 12
            text: root.draft.modelLine
            color: RenewalLook.muted
        }
        TeamNetworkSwitches {
            width: column.width
            index: root.draft.number
            provider: root.draft.provider
            switches: root.draft.switches
            enabled: !root.model.starting
            onBuildChanged: (on) => root.model.setBuildNetwork(root.draft.number, on)
            onLoginChanged: (on) => root.model.setLoginNetwork(root.draft.number, on)
        }
    }
}
