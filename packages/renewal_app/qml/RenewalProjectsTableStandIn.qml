import QtQuick
import varnel.vexa_kit as Kit

// Stands in for the projects table until it lands: one row per project matching the shared
// search, with its open, new-worktree and detail actions.
Column {
    id: table
    objectName: "renewal.projects"

    required property var shell

    spacing: 4

    Repeater {
        model: table.shell.projectRows

        Rectangle {
            id: row
            required property var modelData
            objectName: "renewal.projects.row." + modelData.path
            width: table.width
            height: 52
            radius: 10
            color: modelData.selected ? table.shell.look.menuFill : table.shell.look.bar
            border.color: table.shell.look.border

            Column {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - actions.width - 40
                Text {
                    width: parent.width
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: table.shell.look.text
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                Text {
                    width: parent.width
                    text: row.modelData.path
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    color: table.shell.look.faint
                    font.pixelSize: 12
                }
            }
            Row {
                id: actions
                x: row.width - width - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Kit.Button {
                    objectName: "renewal.projects.detail." + row.modelData.path
                    text: "상세"
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Ghost
                    onPressed: table.shell.showDetail(row.modelData.path)
                }
                Kit.Button {
                    text: "새 워크트리"
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Ghost
                    onPressed: table.shell.launchProject(row.modelData.path)
                }
                Kit.Button {
                    objectName: "renewal.projects.open." + row.modelData.path
                    text: "열기"
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Secondary
                    onPressed: table.shell.selectProject(row.modelData.path)
                }
            }
        }
    }
}
