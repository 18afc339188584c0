import QtQuick
import varnel.flexi_board

// One card of a column: the caller's card view with its drag details, and `cardSpacing` below it.
// Presses reach it through the board view's one pointer listener, so the card's own gestures stay.
Item {
    id: slot

    required property string boardId
    required property string columnId
    required property int index
    required property string cardId
    required property var scope
    property alias pressDragging: slotModel.pressDragging

    objectName: "varnel.flexi_board.slot." + cardId
    height: card.height + scope.cardSpacing

    BoardCardSlotModel {
        id: slotModel
        boardId: slot.boardId
        columnId: slot.columnId
        index: slot.index
        cardId: slot.cardId
        box: slot
        cardView: card
    }

    FlexiBoardBuilt {
        id: card
        width: slot.width
        component: slot.scope.cardBuilder
        properties: slotModel.builderProperties
    }
}
