import QtQuick
import varnel.vexa_kit as Kit

// A dashboard row of one session: its status tag, its texts and the button that opens it.
Item {
    id: row

    required property var shell
    required property var session

    height: texts.height + 24

    Rectangle {
        width: row.width
        height: 1
        color: row.shell.look.border
    }
    Rectangle {
        id: tag
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: tagText.implicitWidth + 12
        height: 22
        radius: 6
        color: row.shell.look.transparent
        border.color: row.session.color

        Text {
            id: tagText
            anchors.centerIn: parent
            text: row.session.status
            textFormat: Text.PlainText
            color: row.session.color
            font.pixelSize: 12
        }
    }
    Column {
        id: texts
        x: tag.width + 12
        y: 12
        width: row.width - x - open.width - 12
        spacing: 3

        Text {
            width: parent.width
            text: row.session.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.shell.look.text
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width
            text: row.session.projectName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.shell.look.faint
            font.pixelSize: 13
        }
    }
    Kit.Button {
        id: open
        x: row.width - width
        anchors.verticalCenter: parent.verticalCenter
        height: 32
        size: Kit.ButtonStyle.Sm
        variant: Kit.ButtonStyle.Secondary
        text: "열기"
        onPressed: row.shell.openSession(row.session.index)
    }
}
