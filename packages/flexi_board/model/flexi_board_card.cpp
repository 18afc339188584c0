/*
 * Implements the card value, whose copy changes only the column and keeps the id, item and board.
 */
#include "flexi_board/model/flexi_board_card.h"

#include <QHashFunctions>

namespace varnel::flexi_board {

FlexiBoardCard::FlexiBoardCard(QString id, FlexiBoardItem item, QString columnId, QString boardId)
    : id_(std::move(id)), item_(std::move(item)), columnId_(std::move(columnId)), boardId_(std::move(boardId))
{
}

FlexiBoardCard FlexiBoardCard::copyWith(QString columnId) const { return FlexiBoardCard(id_, item_, std::move(columnId), boardId_); }

QString FlexiBoardCard::toString() const
{
    // One call with all four texts fills the markers in a single pass, so a percent marker inside
    // an id stays as written.
    return QStringLiteral("FlexiBoardCard(id: %1, item: %2, columnId: %3, boardId: %4)").arg(id_, item_.toString(), columnId_, boardId_);
}

// The item contributes its object's address, matching its equality by identity.
size_t qHash(const FlexiBoardCard& card, size_t seed) { return qHashMulti(seed, card.id(), card.item(), card.columnId(), card.boardId()); }

void PrintTo(const FlexiBoardCard& card, std::ostream* out) { *out << card.toString().toStdString(); }

} // namespace varnel::flexi_board
