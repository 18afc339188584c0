import QtQuick
import varnel.vexa_kit as Kit

// Stands in for the command dialog until it lands: while open, a veil with the moves to each page.
Item {
    id: dialog
    objectName: "renewal.commandDialog"

    required property var shell

    visible: shell.searchOpen

    Rectangle {
        anchors.fill: parent
        color: dialog.shell.look.shadow
        MouseArea {
            anchors.fill: parent
            onClicked: dialog.shell.closeSearch()
        }
    }
    Rectangle {
        x: (dialog.width - width) / 2
        y: 96
        width: Math.min(dialog.width - 48, 560)
        height: list.height + 24
        radius: 14
        color: dialog.shell.look.menuFill
        border.color: dialog.shell.look.border

        Column {
            id: list
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 2

            Repeater {
                model: [
                    {key: "home", label: "대시보드로 이동"},
                    {key: "apps", label: "앱으로 이동"},
                    {key: "board", label: "작업 보드로 이동"},
                    {key: "workbench", label: "작업 공간으로 이동"}
                ]
                Kit.Button {
                    required property var modelData
                    objectName: "renewal.command.go." + modelData.key
                    width: list.width
                    text: modelData.label
                    variant: Kit.ButtonStyle.Ghost
                    onPressed: {
                        dialog.shell.closeSearch()
                        dialog.shell.go(modelData.key)
                    }
                }
            }
        }
    }
    Shortcut {
        sequence: "Escape"
        enabled: dialog.visible
        onActivated: dialog.shell.closeSearch()
    }
}
