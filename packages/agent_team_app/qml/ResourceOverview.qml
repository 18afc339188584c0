import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// The three metric cards at the top of the resource manager.
Item {
    id: root
    objectName: "resources.overview"

    required property var cards

    implicitHeight: row.implicitHeight

    Row {
        id: row
        width: root.width
        spacing: 8

        Repeater {
            model: root.cards

            ResourceMetricCard {
                required property var modelData
                required property int index
                objectName: "resources.card." + index
                width: (row.width - row.spacing * (root.cards.length - 1)) / Math.max(1, root.cards.length)
                card: modelData
            }
        }
    }
}
