import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// Whether to trust a repository: the trust button closes the route with "trusted", the restricted
// mode with "untrusted"; 취소, Escape and the route going leave it without a value. With a
// restricted note the restricted mode would not serve the action, so its button is disabled.
Kit.Dialog {
    id: dialog
    objectName: "varnel.workspace_trust.dialog"

    property string path
    // Empty: the repository has no remote.
    property string remoteUrl
    property string restrictedNote

    readonly property bool restrictable: dialog.restrictedNote.length === 0

    function close(value) {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(value)
    }
    function cancel() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(undefined)
    }

    open: true
    title: "이 저장소를 신뢰할까요?"

    // Not items, so kept out of the dialog's content list. Enter never trusts by accident: the
    // safe choice takes the focus once the dialog has drawn its first frame.
    readonly property Kit.FocusNode safeFocus: Kit.FocusNode {
        objectName: "varnel.workspace_trust.dialog.safe"
    }
    readonly property Connections firstFrame: Connections {
        target: dialog.Window.window
        function onFrameSwapped() {
            dialog.firstFrame.enabled = false
            if (dialog.safeFocus.target)
                dialog.safeFocus.requestFocus()
        }
    }

    ColumnLayout {
        objectName: "varnel.workspace_trust.card"
        Layout.fillWidth: true
        // The panel stops at its own maximum; the card asks for all of it.
        Layout.preferredWidth: 512
        spacing: 12

        ColumnLayout {
            spacing: 2
            Kit.WrappedText {
                steps: ["labelSmall", "semiBold", "onSurfaceVariant"]
                text: "경로"
            }
            Kit.WrappedText {
                objectName: "varnel.workspace_trust.card.path"
                Layout.fillWidth: true
                wrapMode: Text.WrapAnywhere
                steps: ["bodySmall", "mono"]
                text: dialog.path
            }
        }
        ColumnLayout {
            visible: dialog.remoteUrl.length > 0
            spacing: 2
            Kit.WrappedText {
                steps: ["labelSmall", "semiBold", "onSurfaceVariant"]
                text: "원격"
            }
            Kit.WrappedText {
                objectName: "varnel.workspace_trust.card.remote"
                Layout.fillWidth: true
                wrapMode: Text.WrapAnywhere
                steps: ["bodySmall", "mono"]
                text: dialog.remoteUrl
            }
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
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: dialog.restrictable
                  ? "제한 모드는 읽기 전용으로 실행해요. 파일을 고치지 못하고, 저장소의 훅 · MCP 서버 · 프로젝트 설정은 읽지 않아요."
                  : dialog.restrictedNote
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8

            Kit.Button {
                objectName: "varnel.workspace_trust.card.trust"
                text: "신뢰하고 계속"
                variant: Kit.ButtonStyle.Primary
                onPressed: dialog.close("trusted")
            }
            Kit.Button {
                objectName: "varnel.workspace_trust.card.restrict"
                text: "제한 모드로 계속"
                variant: Kit.ButtonStyle.Outline
                interactive: dialog.restrictable
                focusNode: dialog.restrictable ? dialog.safeFocus : null
                onPressed: if (dialog.restrictable) dialog.close("untrusted")
            }
            Kit.Button {
                objectName: "varnel.workspace_trust.card.cancel"
                text: "취소"
                variant: Kit.ButtonStyle.Ghost
                focusNode: dialog.restrictable ? null : dialog.safeFocus
                onPressed: dialog.cancel()
            }
        }
    }
}
