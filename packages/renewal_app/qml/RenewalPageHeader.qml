import QtQuick

// The header row of the window's own pages: the subtitle above the title, filling the free width,
// then the page's actions, all aligned at the bottom edge.
Item {
    id: header

    required property var shell
    property string title
    property string subtitle
    default property alias actions: actionRow.data

    implicitHeight: Math.max(texts.height, actionRow.height)

    Column {
        id: texts
        y: header.height - height
        width: header.width - actionRow.width - 8
        spacing: 4

        Text {
            objectName: "renewal.page.subtitle"
            width: parent.width
            text: header.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: header.shell.look.muted
            font.pixelSize: 15
        }
        Text {
            objectName: "renewal.page.title"
            width: parent.width
            text: header.title
            color: header.shell.look.text
            font.pixelSize: 20
            font.bold: true
        }
    }
    Row {
        id: actionRow
        x: header.width - width
        y: header.height - height
        spacing: 8
    }
}
