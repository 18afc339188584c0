import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.settings_app

// The trust question's panel: where the repository is and where it came from, what trusting it lets
// happen, and the answers. Shown in the trust dialog and by itself in the clone flow. The safe
// choice (the restricted mode when it can serve, else 취소) holds `focusNode`.
ColumnLayout {
    id: card
    objectName: "varnel.workspace_trust.card"

    property string path
    // Empty: the repository has no remote.
    property string remoteUrl
    // False: no restricted button and no restricted text.
    property bool offerRestrict: true
    // Why the restricted mode cannot serve this action; its button is then disabled.
    property string restrictedNote
    property string trustLabel: "신뢰하고 계속"
    property Kit.FocusNode focusNode: null

    readonly property bool restrictEnabled: card.offerRestrict && card.restrictedNote.length === 0

    signal trust()
    signal restrict()
    signal cancel()

    spacing: 12

    WorkspaceTrustStyle {
        id: trustLook
        objectName: "varnel.workspace_trust.card.style"
    }

    WorkspaceTrustFact {
        Layout.fillWidth: true
        label: "경로"
        valueKey: "varnel.workspace_trust.card.path"
        value: trustLook.displayPath(card.path)
    }
    WorkspaceTrustFact {
        Layout.fillWidth: true
        visible: card.remoteUrl.length > 0
        label: "원격"
        valueKey: "varnel.workspace_trust.card.remote"
        value: card.remoteUrl.length > 0 ? trustLook.displayRemote(card.remoteUrl) : ""
    }
    Kit.Alert {
        objectName: "varnel.workspace_trust.card.risk"
        Layout.fillWidth: true
        variant: Kit.AlertStyle.Warning
        title: "신뢰하면 이 저장소의 코드가 내 권한으로 실행돼요"
        description: "에이전트가 확인 없이 파일을 고치고 명령을 실행해요. 저장소가 담고 온 훅 · MCP 서버 · 프로젝트 설정도 모델을 부르기 전에 실행돼요. 출처를 아는 저장소만 신뢰하세요."
    }
    Kit.WrappedText {
        objectName: "varnel.workspace_trust.card.restricted_note"
        Layout.fillWidth: true
        visible: card.offerRestrict
        wrapMode: Text.Wrap
        steps: ["bodySmall", "onSurfaceVariant"]
        text: card.restrictedNote.length > 0
              ? card.restrictedNote
              : "제한 모드는 읽기 전용으로 실행해요. 파일을 고치지 못하고, 저장소의 훅 · MCP 서버 · 프로젝트 설정은 읽지 않아요."
    }
    Flow {
        objectName: "varnel.workspace_trust.card.actions"
        Layout.fillWidth: true
        spacing: 8

        Kit.Button {
            objectName: "varnel.workspace_trust.card.trust"
            text: card.trustLabel
            variant: Kit.ButtonStyle.Primary
            onPressed: card.trust()
        }
        Kit.Button {
            objectName: "varnel.workspace_trust.card.restrict"
            visible: card.offerRestrict
            text: "제한 모드로 계속"
            variant: Kit.ButtonStyle.Outline
            interactive: card.restrictEnabled
            focusNode: card.restrictEnabled ? card.focusNode : null
            onPressed: if (card.restrictEnabled) card.restrict()
        }
        Kit.Button {
            objectName: "varnel.workspace_trust.card.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Ghost
            focusNode: card.restrictEnabled ? null : card.focusNode
            onPressed: card.cancel()
        }
    }
}
