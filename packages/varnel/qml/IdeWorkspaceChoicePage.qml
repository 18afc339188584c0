import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app
import varnel.varnel

// The choice of a team workspace: one centred column over the host's state. Workspace names come
// from the server and are shown as plain text.
Item {
    id: page
    objectName: "ide.workspace.gate.page"

    property var host: null
    readonly property bool usable: page.host !== null && page.host.serverUsable
    readonly property bool idle: page.host !== null && !page.host.busy

    VarnelViewColorsStyle {
        id: colors
    }

    // Both open a dialog route on the window's navigator that a tap outside does not close.
    function showCreateIdeWorkspace() {
        page.host.showCreate(page)
    }
    function showCustomerIdeInvitations() {
        page.host.showInvitations(inboxContent, page)
    }

    Component {
        id: inboxContent
        CustomerIdeInvitationsContent {}
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width, 420)
        spacing: 12

        Text {
            objectName: "ide.workspace.gate"
            text: "작업 공간 선택"
            font.pixelSize: 24
            font.bold: true
            color: colors.value.onSurface
        }
        Kit.Loading {
            objectName: "ide.workspace.gate.spinner"
            visible: page.host !== null && page.host.busy
        }
        Text {
            objectName: "ide.workspace.gate.customer"
            visible: page.host !== null && page.host.customerSelected
            width: parent.width
            wrapMode: Text.Wrap
            text: "이 작업 공간에는 고객 권한으로 참여하고 있어요. IDE 관리 기능을 사용하려면 Admin 작업 공간을 선택해 주세요."
            color: colors.value.onSurface
        }
        Text {
            objectName: "ide.workspace.gate.error"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.host !== null ? page.host.errorText : ""
            color: colors.value.onSurface
        }
        Text {
            objectName: "ide.workspace.gate.notice"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.host !== null ? page.host.noticeText : ""
            color: colors.value.onSurface
        }
        Kit.Button {
            objectName: "ide.workspace.gate.invitations"
            text: "받은 초대"
            variant: Kit.ButtonStyle.Outline
            interactive: page.usable
            onPressed: page.showCustomerIdeInvitations()
        }
        Repeater {
            model: page.host !== null ? page.host.workspaceRows : []
            delegate: Kit.Button {
                required property var modelData
                objectName: "ide.workspace.gate.workspace." + modelData.id
                text: modelData.label
                variant: Kit.ButtonStyle.Outline
                interactive: page.idle && page.usable
                onPressed: page.host.selectWorkspace(modelData.id)
            }
        }
        Text {
            objectName: "ide.workspace.gate.empty"
            visible: page.host !== null && page.host.listEmpty
            width: parent.width
            wrapMode: Text.Wrap
            text: "회사·팀별로 앱 목록과 작업 기록을 관리할 작업 공간을 만들어 주세요."
            color: colors.value.onSurface
        }
        Kit.Button {
            objectName: "ide.workspace.gate.create"
            text: "새 작업 공간 만들기"
            variant: Kit.ButtonStyle.Primary
            interactive: page.idle && page.usable
            onPressed: page.showCreateIdeWorkspace()
        }
        Kit.Button {
            objectName: "ide.workspace.gate.refresh"
            text: "다시 확인"
            variant: Kit.ButtonStyle.Outline
            interactive: page.idle && page.usable
            onPressed: page.host.refresh()
        }
        Kit.Button {
            objectName: "ide.workspace.gate.sign_out"
            text: "로그아웃"
            variant: Kit.ButtonStyle.Ghost
            interactive: page.idle
            onPressed: page.host.signOut()
        }
    }
}
