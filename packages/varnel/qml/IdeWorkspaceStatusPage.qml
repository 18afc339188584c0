import QtQuick
import varnel.vexa_kit as Kit
import varnel.varnel

// The waiting and failure pages of a workspace's two openings: one line of text and, after a
// failure, the retry and (for the local workspace) the sign-out buttons.
Item {
    id: page
    objectName: "ide.workspace.status"

    property var host: null
    // DesktopIdeWorkspaceHost.Page: 1 opening resources, 2 resources failed, 3 opening local, 4 local failed.
    readonly property int stage: page.host !== null ? page.host.page : 0

    VarnelViewColorsStyle {
        id: colors
    }

    Column {
        anchors.centerIn: parent
        spacing: 12

        Text {
            objectName: "ide.workspace.status.text"
            text: page.stage === 1 ? "작업 공간을 여는 중…"
                : page.stage === 2 ? "이 작업 공간의 로컬 기록을 열지 못했어요."
                : page.stage === 3 ? "로컬 작업 기록을 불러오는 중…"
                : "로컬 작업 기록을 열지 못했어요. 디스크 공간과 접근 권한을 확인해 주세요."
            color: colors.value.onSurface
        }
        Kit.Button {
            objectName: "ide.workspace.status.retry"
            visible: page.stage === 2 || page.stage === 4
            text: "다시 시도"
            variant: Kit.ButtonStyle.Primary
            interactive: page.host !== null
            onPressed: page.stage === 2 ? page.host.retryResources() : page.host.retryLocal()
        }
        Kit.Button {
            objectName: "ide.workspace.status.sign_out"
            visible: page.stage === 4
            text: "로그아웃"
            variant: Kit.ButtonStyle.Ghost
            interactive: page.host !== null
            onPressed: page.host.signOut()
        }
    }
}
