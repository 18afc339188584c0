import QtQuick
import varnel.renewal_app
import varnel.agent_team_app

// The run being composed: the draft cards, then how many run at once, the knowledge evidence and the
// start button.
Column {
    id: root

    required property AgentTeamPageModel model

    objectName: "team.composer"
    spacing: 16

    Item {
        width: root.width
        implicitHeight: Math.max(heading.implicitHeight, count.implicitHeight)
        height: implicitHeight

        RenewalText {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            text: "2 · 에이전트와 작업"
            size: 18
            weight: Font.Bold
        }
        RenewalTag {
            id: count
            objectName: "team.draftCount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.model.draftsTag
        }
    }
    Column {
        id: cards
        width: root.width
        spacing: 12

        Repeater {
            model: root.model.drafts

            TeamDraftCard {
                required property var modelData
                width: cards.width
                draft: modelData
                model: root.model
            }
        }
    }
    AgentTeamButton {
        objectName: "team.add"
        label: "작업 추가"
        active: root.model.canAdd
        onPressed: root.model.addDraft()
    }
    Row {
        spacing: 8

        RenewalText {
            anchors.verticalCenter: parent.verticalCenter
            text: "동시 실행"
            weight: Font.DemiBold
        }
        Repeater {
            model: [1, 2, 3, 4]

            AgentTeamButton {
                required property int modelData
                objectName: "team.parallel." + modelData
                label: String(modelData)
                primary: root.model.concurrency === modelData
                active: !root.model.starting
                onPressed: root.model.setConcurrency(modelData)
            }
        }
    }
    Row {
        spacing: 8

        RenewalText {
            anchors.verticalCenter: parent.verticalCenter
            text: "지식 근거"
            weight: Font.DemiBold
        }
        Repeater {
            model: [{value: true, label: "싣기"}, {value: false, label: "빼기"}]

            AgentTeamButton {
                required property var modelData
                objectName: "team.knowledge." + modelData.value
                label: modelData.label
                primary: root.model.useEvidence === modelData.value
                active: !root.model.starting
                onPressed: root.model.setUseEvidence(modelData.value)
            }
        }
    }
    AgentTeamLine {
        objectName: "team.knowledgeNote"
        width: root.width
        size: 13
        text: root.model.evidenceNote
        color: RenewalLook.muted
    }
    AgentTeamButton {
        objectName: "team.start"
        label: root.model.startLabel
        primary: true
        active: root.model.startEnabled
        onPressed: root.model.start()
    }
}
