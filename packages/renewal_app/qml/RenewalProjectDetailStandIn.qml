import QtQuick
import varnel.vexa_kit as Kit

// Stands in for the project detail until it lands: the project's name with the way back, its code
// and its new worktree.
Item {
    id: detail
    objectName: "renewal.projectDetail"

    required property var shell

    Column {
        x: 36
        y: 30
        width: detail.width - 72
        spacing: 16

        Kit.Button {
            text: "앱 목록"
            variant: Kit.ButtonStyle.Ghost
            onPressed: detail.shell.go("apps")
        }
        Text {
            text: detail.shell.detailName
            textFormat: Text.PlainText
            color: detail.shell.look.text
            font.pixelSize: 20
            font.bold: true
        }
        Row {
            spacing: 8
            Kit.Button {
                text: "코드 열기"
                variant: Kit.ButtonStyle.Secondary
                onPressed: detail.shell.selectProject(detail.shell.detailPath)
            }
            Kit.Button {
                text: "새 워크트리"
                variant: Kit.ButtonStyle.Primary
                onPressed: detail.shell.launchProject(detail.shell.detailPath)
            }
        }
    }
}
