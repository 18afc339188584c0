import QtQuick

// Stands in for the task panel until it lands: the sessions, each opening on a press.
Rectangle {
    id: panel
    objectName: "renewal.taskPanel"

    required property var shell

    color: shell.look.bar

    Rectangle {
        width: 1
        height: panel.height
        color: panel.shell.look.border
    }
    Text {
        id: heading
        x: 16
        y: 16
        text: "작업 현황"
        color: panel.shell.look.text
        font.pixelSize: 15
        font.bold: true
    }
    Flickable {
        x: 16
        y: heading.y + heading.height + 12
        width: panel.width - 32
        height: panel.height - y - 12
        contentHeight: rows.height
        clip: true
        Column {
            id: rows
            width: parent.width
            Repeater {
                model: panel.shell.sessionRows
                RenewalSessionRowView {
                    required property var modelData
                    width: rows.width
                    shell: panel.shell
                    session: modelData
                }
            }
        }
    }
}
