import QtQuick
import varnel.vexa_kit as Kit

// A dashboard panel: an 18-px heading with a quiet button at its right and a scrolling list below.
Rectangle {
    id: panel

    required property var shell
    property string title
    property string actionText
    default property alias rows: list.data
    signal action()

    radius: 16
    color: shell.look.bar
    border.color: shell.look.border

    Text {
        id: heading
        x: 20
        y: 20
        text: panel.title
        color: panel.shell.look.text
        font.pixelSize: 18
        font.bold: true
    }
    Kit.Button {
        x: panel.width - 20 - width
        y: 16
        height: 32
        size: Kit.ButtonStyle.Sm
        variant: Kit.ButtonStyle.Ghost
        text: panel.actionText
        onPressed: panel.action()
    }
    Flickable {
        x: 20
        y: heading.y + heading.height + 8
        width: panel.width - 40
        height: panel.height - y - 20
        contentHeight: list.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: list
            width: parent.width
        }
    }
}
