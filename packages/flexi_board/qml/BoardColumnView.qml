import QtQuick
import varnel.flexi_board

// A column: the header from the caller's builder over the card list, the drop placeholder where the
// dragged card would land, and the hover border (the theme's error colour while refused).
Item {
    id: column

    required property string boardId
    required property string columnId
    required property int columnIndex
    required property bool isPaged
    required property var host
    required property var scope

    readonly property alias model: columnModel

    objectName: "varnel.flexi_board.column." + columnId
    implicitWidth: isPaged ? 0 : scope.columnWidth + scope.columnSpacing

    FlexiBoardStyle {
        id: style
        theme: column.scope.theme
    }

    BoardColumnModel {
        id: columnModel
        boardId: column.boardId
        columnId: column.columnId
        columnIndex: column.columnIndex
        isPaged: column.isPaged
        canvas: column.host
        box: box
        list: list
    }

    // One key per card, so a card's slot and view live as long as the card, across reordering.
    FlexiBoardKeyedList {
        id: cardKeys
        ids: columnModel.shownCardIds
    }

    Rectangle {
        id: box
        objectName: "varnel.flexi_board.column.box." + column.columnId
        width: column.isPaged ? column.width : column.scope.columnWidth
        height: column.height
        color: style.value.columnColor
        radius: style.value.columnRadius
        border.width: columnModel.hovered ? style.value.borderWidth : 0
        border.color: columnModel.rejected ? style.value.refusedBorder : style.value.hoverBorder

        FlexiBoardBuilt {
            id: header
            objectName: "varnel.flexi_board.column.header." + column.columnId
            width: box.width
            component: column.scope.columnHeaderBuilder
            properties: columnModel.columnProperties

            TapHandler {
                onLongPressed: columnModel.longPressHeader()
            }
        }

        Flickable {
            id: list
            objectName: "varnel.flexi_board.column.list." + column.columnId
            anchors {
                top: header.bottom
                left: box.left
                right: box.right
                bottom: box.bottom
                leftMargin: 8
                rightMargin: 8
                bottomMargin: 8
            }
            clip: true
            contentWidth: width
            contentHeight: cards.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: !column.scope.dragging

            Column {
                id: cards
                width: list.width

                Repeater {
                    model: cardKeys

                    Column {
                        id: entry

                        required property string key
                        required property int index

                        width: cards.width

                        Placeholder {
                            shown: columnModel.placeholderSlot === entry.index
                        }

                        BoardCardSlot {
                            id: cardSlot
                            width: entry.width
                            boardId: column.boardId
                            columnId: column.columnId
                            cardId: entry.key
                            index: columnModel.cardIndex(entry.key, columnModel.revision)
                            scope: column.scope
                            Component.onCompleted: columnModel.setSlotBox(entry.key, cardSlot)
                            Component.onDestruction: columnModel.setSlotBox(entry.key, null)
                        }
                    }
                }

                Placeholder {
                    shown: columnModel.placeholderSlot >= 0 && columnModel.placeholderSlot >= columnModel.shownCardIds.length
                }

                FlexiBoardBuilt {
                    objectName: "varnel.flexi_board.column.empty." + column.columnId
                    visible: columnModel.showEmpty
                    width: cards.width
                    component: columnModel.showEmpty ? column.scope.emptyColumnBuilder : null
                    properties: columnModel.columnProperties
                }
            }
        }
    }

    component Placeholder: Item {
        property bool shown: false

        objectName: shown ? "varnel.flexi_board.placeholder." + column.columnId : ""
        visible: shown
        width: cards.width
        height: shown ? columnModel.placeholderHeight + column.scope.cardSpacing : 0

        Rectangle {
            width: parent.width
            height: columnModel.placeholderHeight
            radius: style.value.cardRadius
            color: columnModel.rejected ? style.value.rejectColor : style.value.acceptColor
        }
    }
}
