import QtQuick
import varnel.vexa_kit as Kit
import varnel.settings_app

// One coding tool's card: install guide and sign-in command, executable and model, the mode and
// list switches, the command line it will run, the check and save buttons and their status.
Kit.Card {
    id: cardView

    // An AgentCard.
    required property QtObject card
    // The section's AgentSettingsStyle.
    required property QtObject sectionLook
    readonly property bool busy: cardView.card.busy

    objectName: cardView.card.key
    variant: Kit.CardStyle.Filled
    Component.onCompleted: cardView.sectionLook.styleAgentCard(cardView.look)

    Column {
        id: column
        width: parent.width
        spacing: 12

        Item {
            width: column.width
            height: Math.max(label.implicitHeight, defaultTag.implicitHeight)

            CodingAgentLabel {
                id: label
                objectName: "agents.label." + cardView.card.tool
                agent: cardView.card.tool
                anchors.verticalCenter: parent.verticalCenter
            }

            Kit.Badge {
                id: defaultTag
                objectName: "agents.default_tag." + cardView.card.tool
                visible: cardView.card.isDefault
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: "기본 에이전트"
                form: Kit.BadgeStyle.Label
                size: Kit.BadgeStyle.Sm
            }
        }

        Flow {
            width: column.width
            spacing: 8

            Kit.Button {
                objectName: "agents.install." + cardView.card.tool
                text: "설치 안내 열기"
                variant: Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                interactive: !cardView.busy
                onPressed: cardView.card.openInstallGuide()
            }

            Kit.Button {
                objectName: "agents.copy_login." + cardView.card.tool
                text: "로그인 명령 복사"
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                onPressed: cardView.card.copyLoginCommand()
            }
        }

        Kit.WrappedText {
            objectName: "agents.login_command." + cardView.card.tool
            width: column.width
            wrapMode: Text.WrapAnywhere
            steps: ["bodySmall", "mono", "onSurfaceVariant"]
            text: cardView.card.loginCommand
        }

        Kit.WrappedText {
            width: column.width
            steps: ["labelMedium"]
            text: "실행 파일 경로"
        }

        Kit.TextField {
            objectName: "agents.executable." + cardView.card.tool
            width: column.width
            enabled: !cardView.busy
            initialValue: cardView.card.executable
            hintText: cardView.card.executablePlaceholder
            onChanged: (text) => cardView.card.setExecutable(text)
        }

        Kit.WrappedText {
            width: column.width
            steps: ["labelMedium"]
            text: "기본 모델"
        }

        Kit.TextField {
            objectName: "agents.model." + cardView.card.tool
            width: column.width
            enabled: !cardView.busy
            initialValue: cardView.card.model
            hintText: cardView.card.modelPlaceholder
            onChanged: (text) => cardView.card.setModel(text)
        }

        Flow {
            width: column.width
            spacing: 8

            Kit.Button {
                objectName: "agents.mode.edit." + cardView.card.tool
                text: (cardView.card.planOnly ? "" : "✓ ") + "코드 수정"
                variant: cardView.card.planOnly ? Kit.ButtonStyle.Ghost : Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                interactive: !cardView.busy
                Accessible.selected: !cardView.card.planOnly
                onPressed: cardView.card.setPlanOnly(false)
            }

            Kit.Button {
                objectName: "agents.mode.plan." + cardView.card.tool
                text: (cardView.card.planOnly ? "✓ " : "") + "분석·계획"
                variant: cardView.card.planOnly ? Kit.ButtonStyle.Outline : Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                interactive: !cardView.busy
                Accessible.selected: cardView.card.planOnly
                onPressed: cardView.card.setPlanOnly(true)
            }

            Kit.Button {
                objectName: "agents.enabled." + cardView.card.tool
                text: cardView.card.enabled ? "✓ 실행 목록에 표시" : "실행 목록에서 숨김"
                variant: cardView.card.enabled ? Kit.ButtonStyle.Outline : Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                interactive: !cardView.busy
                onPressed: cardView.card.toggleEnabled()
            }

            Kit.Button {
                objectName: "agents.make_default." + cardView.card.tool
                text: cardView.card.makeDefault ? "✓ 기본으로 사용" : "기본으로 사용"
                variant: cardView.card.makeDefault ? Kit.ButtonStyle.Outline : Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                interactive: !cardView.busy && cardView.card.enabled
                onPressed: cardView.card.toggleMakeDefault()
            }
        }

        Kit.WrappedText {
            objectName: "agents.mode_description." + cardView.card.tool
            width: column.width
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: cardView.card.modeDescription
        }

        Kit.WrappedText {
            objectName: "agents.preview." + cardView.card.tool
            width: column.width
            wrapMode: Text.WrapAnywhere
            steps: ["bodySmall", "mono"]
            text: cardView.card.terminalPreview
        }

        Kit.WrappedText {
            width: column.width
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: "대화형 터미널에서 실행해요. 전체 화면에서 추가 지시와 권한 요청에 응답할 수 있어요."
        }

        Flow {
            width: column.width
            spacing: 8

            Kit.Button {
                objectName: "agents.check." + cardView.card.tool
                text: "CLI 확인"
                variant: Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                interactive: !cardView.busy
                onPressed: cardView.card.check()
            }

            Kit.Button {
                objectName: "agents.save." + cardView.card.tool
                text: cardView.busy ? "처리 중…" : "설정 저장"
                variant: Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                interactive: !cardView.busy
                onPressed: cardView.card.save()
            }
        }

        Kit.WrappedText {
            objectName: "agents.status." + cardView.card.tool
            visible: cardView.card.status !== ""
            width: column.width
            wrapMode: Text.Wrap
            steps: ["bodySmall"]
            text: cardView.card.status
        }
    }
}
