/*
 * Builds a move by combining the session's source and hover with the card looked up in the
 * workspace. The hover index passes through the slot rule last, once the ids it compares are in
 * place.
 */
#include "flexi_board/drag/move_from_session.h"

#include "flexi_board/drag/drag_session.h"

namespace varnel::flexi_board {

int moveIndexForSlot(const QString& sourceBoardId, const QString& sourceColumnId, int sourceIndex, const QString& hoverBoardId,
                     const QString& hoverColumnId, int hoverIndex, bool keepSourceCard)
{
    const bool atSource = hoverBoardId == sourceBoardId && hoverColumnId == sourceColumnId;
    // From source index 1 in the same column, slot 3 becomes 2 and slot 2 becomes 1, which is the
    // source again; slots 0 and 1 stay as they are.
    if (keepSourceCard && atSource && hoverIndex > sourceIndex)
        return hoverIndex - 1;
    return hoverIndex;
}

std::optional<FlexiBoardMove> buildMoveFromSession(const DragSession& session, const FlexiBoardWorkspace& workspace, bool keepSourceCard)
{
    // A running drag always holds its ids (the start sets them), so activity and the two indexes
    // tell whether the session is whole.
    if (!session.isActive() || !session.sourceIndex() || !session.hoverIndex())
        return std::nullopt;
    // The session holds only the card's id, so a card that left the workspace during the drag
    // yields no move.
    const auto card = findCardInWorkspace(workspace.boards(), session.cardId());
    if (!card)
        return std::nullopt;
    FlexiBoardMove move;
    move.card = *card;
    move.fromBoardId = session.sourceBoardId();
    move.fromColumnId = session.sourceColumnId();
    move.fromIndex = *session.sourceIndex();
    move.toBoardId = session.hoverBoardId();
    move.toColumnId = session.hoverColumnId();
    move.toIndex = moveIndexForSlot(move.fromBoardId, move.fromColumnId, move.fromIndex, move.toBoardId, move.toColumnId,
                                    *session.hoverIndex(), keepSourceCard);
    return move;
}

} // namespace varnel::flexi_board
