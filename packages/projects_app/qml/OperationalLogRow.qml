import QtQuick
import varnel.vexa_kit as Kit
import varnel.projects_app

// One log event of the table: time, level badge, source and message, each in the monospaced face
// on at most two lines. The row is one accessible node; the message's tooltip is the raw line.
Item {
    id: row

    required property string eventId
    required property string time
    required property string level
    required property int tone
    required property string source
    required property string message
    required property string originalMessage
    required property string accessibleLabel
    property real scale: 1

    objectName: "operational.logs.event." + row.eventId
    implicitHeight: Math.max(timeText.implicitHeight, badge.implicitHeight, sourceText.implicitHeight, messageText.implicitHeight) + 12
    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleLabel

    component Cell: Kit.WrappedText {
        steps: ["bodySmall", "mono"]
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    Row {
        id: cells
        x: 12
        width: row.width - 24
        spacing: 16
        anchors.verticalCenter: parent.verticalCenter

        Cell {
            id: timeText
            width: 64 * row.scale
            text: row.time
        }
        Item {
            width: 72 * row.scale
            height: badge.height
            Kit.Badge {
                id: badge
                label: row.level
                tone: row.tone
                form: Kit.BadgeStyle.Label
                size: Kit.BadgeStyle.Sm
                Accessible.ignored: true
            }
        }
        Cell {
            id: sourceText
            width: 80 * row.scale
            text: row.source
        }
        Kit.Tooltip {
            width: Math.max(0, cells.width - 3 * cells.spacing - 216 * row.scale)
            height: messageText.implicitHeight
            message: row.originalMessage
            Cell {
                id: messageText
                width: parent.width
                text: row.message
            }
        }
    }
}
