import QtQuick
import varnel.customer_app

// Home's four summary tiles in rows 16 apart: four a row from 900 wide, two from 440, else one.
Grid {
    id: tiles

    required property CustomerProjectsModel model
    readonly property int perRow: tiles.model.tilesPerRow(tiles.width)
    readonly property real tileWidth: (tiles.width - (tiles.perRow - 1) * 16) / tiles.perRow

    objectName: "customer.projects.summary"
    columns: tiles.perRow
    columnSpacing: 16
    rowSpacing: 16

    Repeater {
        model: tiles.model.summary

        CustomerPanel {
            id: tile

            required property var modelData
            required property int index

            objectName: "customer.summary." + tile.index
            width: tiles.tileWidth
            implicitHeight: texts.implicitHeight + 40
            padding: 20
            color: CustomerPalette.card
            radius: 16
            outlined: false

            Column {
                id: texts
                width: tile.width - 40
                spacing: 10

                CustomerText {
                    width: parent.width
                    size: 13
                    color: CustomerPalette.label
                    text: tile.modelData.title
                }

                CustomerText {
                    objectName: "customer.summary.value." + tile.index
                    width: parent.width
                    size: 28
                    weight: Font.Bold
                    lineHeight: 1.2
                    text: tile.modelData.value
                }

                CustomerText {
                    width: parent.width
                    size: 13
                    color: CustomerPalette.dim
                    text: tile.modelData.caption
                }
            }
        }
    }
}
