import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.settings_app

// The overview look's list of external agents: one task row per listed tool, Claude Code and Codex
// opening their cards, the tools not yet usable opening their notice.
Kit.Card {
    id: overviewCard

    // The AgentSettingsSection.
    required property QtObject section
    required property QtObject sectionLook
    readonly property color fill: overviewCard.sectionLook.value.overviewFill

    objectName: "agents.overview"
    variant: Kit.CardStyle.Filled
    onFillChanged: overviewCard.sectionLook.styleOverviewCard(overviewCard.look, overviewCard.fill)
    Component.onCompleted: overviewCard.sectionLook.styleOverviewCard(overviewCard.look, overviewCard.fill)

    Column {
        id: rows
        width: parent.width
        spacing: 12

        Kit.WrappedText {
            objectName: "agents.overview.heading"
            width: rows.width
            steps: ["titleSmall"]
            text: "외부 에이전트"
        }

        Repeater {
            model: overviewCard.section.rows

            VarnelTaskListRow {
                required property var modelData
                objectName: modelData.key
                width: rows.width
                title: modelData.title
                status: modelData.status
                subtitle: modelData.subtitle
                openKey: modelData.openKey
                tone: Kit.BadgeStyle.Neutral
                selected: false
                onOpen: {
                    if (modelData.tool !== "")
                        overviewCard.section.open(modelData.tool)
                    else
                        overviewCard.section.openUnavailable(modelData.title)
                }
            }
        }
    }
}
