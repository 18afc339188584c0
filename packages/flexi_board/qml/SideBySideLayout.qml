import QtQuick
import varnel.vexa_kit
import varnel.flexi_board

// Every board in an equal share of the width, divided by 1 px lines, each a header with its title
// over its canvas.
Item {
    id: layout

    required property var boards
    required property var boardView
    required property var scope

    objectName: "varnel.flexi_board.sideBySide"

    FlexiBoardStyle {
        id: style
        theme: layout.scope.theme
    }

    // One key per board, so a board's canvas lives as long as the board.
    FlexiBoardKeyedList {
        id: boardKeys
        ids: layout.boardView.boardIds
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: boardKeys

            Row {
                id: entry

                required property string key
                readonly property var modelData: layout.boardView.board(key, layout.boardView.boardIds)
                required property int index

                height: layout.height

                Rectangle {
                    width: entry.index > 0 ? 1 : 0
                    height: entry.height
                    color: style.value.divider
                }

                Column {
                    width: (layout.width - Math.max(0, layout.boards.length - 1)) / Math.max(1, layout.boards.length)
                    height: entry.height

                    Rectangle {
                        id: header
                        objectName: "varnel.flexi_board.sideBySide.header." + entry.modelData.id
                        width: parent.width
                        height: title.implicitHeight + 20
                        color: style.value.headerColor

                        WrappedText {
                            id: title
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 24
                            elide: Text.ElideRight
                            steps: ["titleSmall", "bold"]
                            text: entry.modelData.title
                        }
                    }

                    BoardCanvas {
                        width: parent.width
                        height: parent.height - header.height
                        boardId: entry.modelData.id
                        scope: layout.scope
                    }
                }
            }
        }
    }
}
