import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The page of `board`: every session of the workspace on the board or as a list, under the
// shared search; an invitation to start one when there is none.
Item {
    id: page
    objectName: "renewal.board"

    required property var shell

    Column {
        id: column
        x: 36
        y: 30
        width: page.width - 72
        spacing: 20

        RenewalPageHeader {
            width: column.width
            shell: page.shell
            title: "작업 보드"
            subtitle: "모든 앱의 AI 세션"

            Kit.Button {
                objectName: "renewal.board.layout"
                text: page.shell.listBoard ? "보드" : "목록"
                variant: Kit.ButtonStyle.Secondary
                onPressed: page.shell.flipListBoard()
            }
            Kit.Button {
                objectName: "renewal.board.newSession"
                text: "새 세션"
                variant: Kit.ButtonStyle.Primary
                onPressed: page.shell.newSession()
            }
        }
    }

    RenewalBoardContent {
        visible: page.shell.sessionCount > 0
        x: 36
        y: column.y + column.height + 20
        width: page.width - 72
        height: page.height - y - 30
        model: page.shell.boardContent
        openWorktreeAction: path => page.shell.openWorktree(path)
        agentSettingsAction: () => page.shell.agentSettings()
        boardBuilder: Component {
            RenewalSessionBoard {
                model: page.shell.sessionBoard
                openWorktreeAction: path => page.shell.openWorktree(path)
                agentSettingsAction: () => page.shell.agentSettings()
            }
        }
        // Each list row inside its session's menu.
        rowBuilder: Component {
            RenewalSessionMenu {
                id: wrapper
                // Read from the content's row slot, the parent while this is made.
                readonly property RenewalSessionItem rowSession: wrapper.parent.rowSession
                readonly property Component row: wrapper.parent.row
                session: wrapper.rowSession
                openAction: () => page.shell.boardContent.open(wrapper.rowSession)
                openWorktreeAction: path => page.shell.openWorktree(path)
                agentSettingsAction: () => page.shell.agentSettings()
                builder: wrapper.row
            }
        }
    }

    Rectangle {
        visible: page.shell.sessionCount === 0
        x: 36
        y: column.y + column.height + 20
        width: page.width - 72
        height: page.height - y - 30
        radius: 20
        color: page.shell.look.bar
        border.color: page.shell.look.border

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 460)
            spacing: 16

            Kit.EmptyState {
                objectName: "renewal.board.empty"
                width: parent.width
                title: "진행 중인 세션이 없어요"
                description: "새 세션을 만들면 에이전트 작업이 여기에 모여요"
            }
            Kit.Button {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "새 세션"
                variant: Kit.ButtonStyle.Primary
                onPressed: page.shell.newSession()
            }
        }
    }
}
