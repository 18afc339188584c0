import QtQuick
import varnel.flexi_board

// One board's columns side by side in a horizontally scrolling row inset by 12 on every side, on the
// board theme's canvas colour. The row scrolls by itself while a drag rests near its left or right.
Item {
    id: canvas

    required property string boardId
    required property var scope
    readonly property alias model: canvasModel

    objectName: "varnel.flexi_board.canvas." + boardId

    FlexiBoardStyle {
        id: style
        theme: canvas.scope.theme
    }

    BoardCanvasModel {
        id: canvasModel
        boardId: canvas.boardId
        view: canvas
        row: row
    }

    // One key per column, so a column's view lives as long as the column.
    FlexiBoardKeyedList {
        id: columnKeys
        ids: canvasModel.columnIds
    }

    Rectangle {
        anchors.fill: parent
        color: style.value.canvasColor
    }

    Flickable {
        id: row
        objectName: "varnel.flexi_board.canvas.row." + canvas.boardId
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        contentWidth: columns.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: !canvas.scope.dragging

        Row {
            id: columns
            height: row.height

            Repeater {
                model: columnKeys

                BoardColumnView {
                    required property string key
                    required property int index

                    height: columns.height
                    width: implicitWidth
                    boardId: canvas.boardId
                    columnId: key
                    columnIndex: index
                    isPaged: false
                    host: canvasModel
                    scope: canvas.scope
                }
            }
        }
    }
}
