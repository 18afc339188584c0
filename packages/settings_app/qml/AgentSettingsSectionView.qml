import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.settings_app

// "코딩 에이전트" / "에이전트": the section's frame over its state: the retry after a failed load, the
// loading line, the overview list, the notice of a tool not yet usable, or the tools' cards.
Item {
    id: view

    // An AgentSettingsSection; its view goes with it.
    required property QtObject section

    AgentSettingsStyle {
        id: agentsLook
        objectName: "agents.style"
    }

    SettingsSectionFrame {
        objectName: "agents.section"
        anchors.fill: parent
        overview: view.section.overview
        title: view.section.title
        description: view.section.description

        VarnelButton {
            objectName: "agents.overview.back"
            visible: view.section.showBack
            label: "에이전트 목록"
            quiet: true
            height: 40
            onPressed: view.section.back()
        }

        Column {
            objectName: "agents.failed"
            visible: view.section.state === "failed"
            width: parent.width
            spacing: 12

            Kit.WrappedText {
                width: parent.width
                wrapMode: Text.Wrap
                text: "설정을 불러오지 못했어요. 다시 시도해 주세요."
            }

            Kit.Button {
                objectName: "agents.retry"
                text: "다시 불러오기"
                variant: Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                onPressed: view.section.reload()
            }
        }

        Kit.WrappedText {
            objectName: "agents.loading"
            visible: view.section.state === "loading"
            width: parent.width
            text: "에이전트 설정을 불러오는 중…"
        }

        Loader {
            objectName: "agents.overview.host"
            active: view.section.showList
            visible: active
            width: parent.width
            sourceComponent: AgentSettingsOverview {
                section: view.section
                sectionLook: agentsLook
            }
        }

        VarnelAlert {
            objectName: "agents.unavailable"
            visible: view.section.showAlert
            width: parent.width
            title: view.section.alertTitle
            message: view.section.alertMessage
            tone: VarnelAlertStyle.Info
        }

        Column {
            id: cards
            objectName: "agents.cards"
            width: parent.width
            spacing: 16

            Repeater {
                model: view.section.cards

                AgentCardView {
                    required property QtObject modelData
                    width: cards.width
                    card: modelData
                    sectionLook: agentsLook
                }
            }
        }

        VarnelButton {
            objectName: "agents.open.opencode"
            visible: view.section.showOpenCodeButton
            label: "OpenCode 설정"
            quiet: true
            height: 40
            onPressed: view.section.open("opencode")
        }
    }
}
