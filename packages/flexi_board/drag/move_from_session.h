#pragma once
// Turns a drag into the move `applyMove` expects. The slot rule converts the hover slot, counted
// as displayed, into the frame of the list without the moved card: with `keepSourceCard`, a slot
// below the source index in the source column counts one less, so a drop on the placeholder lands
// where it was shown and a drop right below the card itself is no move.

#include "flexi_board/model/flexi_board_move.h"
#include "flexi_board/model/flexi_board_workspace.h"

#include <QString>
#include <optional>

namespace varnel::flexi_board {

class DragSession;

// `toIndex` for a hover at (`hoverBoardId`, `hoverColumnId`, `hoverIndex`) of a card that left
// (`sourceBoardId`, `sourceColumnId`, `sourceIndex`).
int moveIndexForSlot(const QString& sourceBoardId, const QString& sourceColumnId, int sourceIndex, const QString& hoverBoardId,
                     const QString& hoverColumnId, int hoverIndex, bool keepSourceCard);

// The move of the session's card from its source to its hover slot; none unless the session is
// active with every source and hover value present and the card is in the workspace.
std::optional<FlexiBoardMove> buildMoveFromSession(const DragSession& session, const FlexiBoardWorkspace& workspace,
                                                   bool keepSourceCard);

} // namespace varnel::flexi_board
