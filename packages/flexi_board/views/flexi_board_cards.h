#pragma once
// What the caller's builders receive, as the properties their components may declare: a card's
// builder gets `card` ({id, columnId, boardId, item}), `item` (the caller's item), `cardId` and
// `details` ({isDragging, sourceHidden}); a column's builders get `column` ({id, title, cardCount}).

#include "flexi_board/views/flexi_board_metatypes.h"

#include <QVariantMap>

namespace varnel::flexi_board {

QVariantMap cardBuilderProperties(const FlexiBoardCard& card, const FlexiBoardCardDragDetails& details);
QVariantMap columnBuilderProperties(const FlexiBoardColumn& column);

} // namespace varnel::flexi_board
