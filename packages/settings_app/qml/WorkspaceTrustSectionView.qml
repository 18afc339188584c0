import QtQuick
import varnel.vexa_kit as Kit
import varnel.settings_app

// The "저장소 신뢰" section over a settings_app WorkspaceTrustSection: the recorded decisions,
// newest first, each with its revoke or trust-again button; the standard frame in both page looks.
SettingsSectionFrame {
    id: view
    objectName: "varnel.settings.trust.section"

    // A settings_app WorkspaceTrustSection.
    required property QtObject section

    title: "저장소 신뢰"
    description: "신뢰한 저장소에서는 에이전트가 확인 없이 파일을 고치고 명령을 실행해요. 신뢰하지 않은 저장소는 읽기 전용 제한 모드로만 실행하고, 저장소가 담고 온 훅 · MCP 서버 · 프로젝트 설정은 읽지 않아요."

    WorkspaceTrustStyle {
        id: trustLook
        objectName: "varnel.settings.trust.style"
    }

    Kit.WrappedText {
        objectName: "varnel.settings.trust.loading"
        visible: view.section.state === "loading"
        width: parent.width
        steps: ["bodySmall", "onSurfaceVariant"]
        text: "신뢰 목록을 불러오는 중…"
    }

    Column {
        objectName: "varnel.settings.trust.failed"
        visible: view.section.state === "failed"
        width: parent.width
        spacing: 8

        Kit.WrappedText {
            width: parent.width
            wrapMode: Text.Wrap
            steps: ["bodySmall"]
            text: "신뢰 목록을 불러오지 못했어요. 다시 시도해 주세요."
        }
        Kit.Button {
            objectName: "varnel.settings.trust.retry"
            text: "다시 불러오기"
            variant: Kit.ButtonStyle.Outline
            size: Kit.ButtonStyle.Sm
            onPressed: view.section.reload()
        }
    }

    Kit.Card {
        id: empty
        objectName: "varnel.settings.trust.empty"
        visible: view.section.state === "empty"
        width: parent.width
        variant: Kit.CardStyle.Filled
        Component.onCompleted: trustLook.styleRow(empty.look)

        Kit.WrappedText {
            width: parent.width
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: "아직 신뢰 여부를 정한 저장소가 없어요. 저장소를 처음 복제하거나 열 때, 그리고 에이전트를 처음 돌릴 때 물어봐요."
        }
    }

    Repeater {
        objectName: "varnel.settings.trust.rows"
        model: view.section.state === "list" ? view.section.rows : []

        Kit.Card {
            id: row
            required property var modelData
            objectName: "varnel.settings.trust.row." + row.modelData.key
            width: parent ? parent.width : 0
            variant: Kit.CardStyle.Filled
            Component.onCompleted: trustLook.styleRow(row.look)

            Column {
                width: parent.width
                spacing: 8

                Kit.WrappedText {
                    objectName: "varnel.settings.trust.row.path"
                    width: parent.width
                    wrapMode: Text.WrapAnywhere
                    steps: ["bodySmall", "mono"]
                    text: row.modelData.path
                }
                Kit.WrappedText {
                    objectName: "varnel.settings.trust.row.remote"
                    visible: row.modelData.remote.length > 0
                    width: parent.width
                    wrapMode: Text.WrapAnywhere
                    steps: ["bodySmall", "onSurfaceVariant"]
                    text: row.modelData.remote
                }
                Flow {
                    width: parent.width
                    spacing: 12

                    Kit.WrappedText {
                        objectName: "varnel.settings.trust.row.state"
                        steps: row.modelData.trusted ? trustLook.value.trustedSteps : trustLook.value.restrictedSteps
                        text: row.modelData.stateLabel
                    }
                    Kit.WrappedText {
                        objectName: "varnel.settings.trust.row.detail"
                        steps: ["bodySmall", "onSurfaceVariant"]
                        text: row.modelData.detail
                    }
                }
                Kit.Button {
                    objectName: (row.modelData.trusted ? "varnel.settings.trust.revoke." : "varnel.settings.trust.trust.") + row.modelData.key
                    text: row.modelData.trusted ? "신뢰 해제" : "신뢰하기"
                    variant: Kit.ButtonStyle.Outline
                    size: Kit.ButtonStyle.Sm
                    interactive: !row.modelData.saving
                    onPressed: {
                        if (row.modelData.trusted)
                            view.section.revoke(row.modelData.key)
                        else
                            view.section.trust(row.modelData.key, row)
                    }
                }
                Kit.WrappedText {
                    objectName: "varnel.settings.trust.row.error"
                    visible: row.modelData.error.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    steps: trustLook.value.errorSteps
                    text: row.modelData.error
                }
            }
        }
    }
}
