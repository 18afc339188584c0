/*
 * Text, hash and test-print support for a single card move, with toString() supplying the text
 * that PrintTo() writes out.
 */
#include "flexi_board/model/flexi_board_move.h"

#include <QHashFunctions>

namespace varnel::flexi_board {

QString FlexiBoardMove::toString() const
{
    return QStringLiteral("FlexiBoardMove(card: %1, fromBoardId: %2, toBoardId: %3, fromColumnId: %4, toColumnId: %5, fromIndex: %6, toIndex: %7)")
        .arg(card.toString(), fromBoardId, toBoardId, fromColumnId, toColumnId)
        .arg(fromIndex)
        .arg(toIndex);
}

size_t qHash(const FlexiBoardMove& move, size_t seed)
{
    // Takes in the same seven fields that the defaulted operator== compares, so equal moves hash
    // alike.
    return qHashMulti(seed, move.card, move.fromBoardId, move.toBoardId, move.fromColumnId, move.toColumnId, move.fromIndex, move.toIndex);
}

void PrintTo(const FlexiBoardMove& move, std::ostream* out) { *out << move.toString().toStdString(); }

} // namespace varnel::flexi_board
