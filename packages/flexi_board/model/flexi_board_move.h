#pragma once
// One card moved from a place to a place. `toIndex` counts in the target list after the card has
// been taken out of its source, so within one column it counts without the moved card.

#include "flexi_board/model/flexi_board_card.h"

#include <QString>
#include <ostream>

namespace varnel::flexi_board {

struct FlexiBoardMove {
    FlexiBoardCard card; // as it was before the move
    QString fromBoardId;
    QString toBoardId;
    QString fromColumnId;
    QString toColumnId;
    int fromIndex = 0;
    int toIndex = 0;

    bool isSameColumn() const { return fromColumnId == toColumnId; }

    bool operator==(const FlexiBoardMove& other) const = default;
    QString toString() const;
};

size_t qHash(const FlexiBoardMove& move, size_t seed = 0);
void PrintTo(const FlexiBoardMove& move, std::ostream* out);

} // namespace varnel::flexi_board
