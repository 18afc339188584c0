/*
 * Packs a card or a column into the map of values that a builder's component is fed, keyed by
 * property name. Each map is a snapshot taken at the call, so a changed card or column needs a new
 * one.
 */
#include "flexi_board/views/flexi_board_cards.h"

namespace varnel::flexi_board {

// The item is given both inside `card` and at the top level, so a component can declare just the
// one it uses.
QVariantMap cardBuilderProperties(const FlexiBoardCard& card, const FlexiBoardCardDragDetails& details)
{
    return {
        {QStringLiteral("card"), QVariantMap{{QStringLiteral("id"), card.id()},
                                             {QStringLiteral("columnId"), card.columnId()},
                                             {QStringLiteral("boardId"), card.boardId()},
                                             {QStringLiteral("item"), card.item().value()}}},
        {QStringLiteral("item"), card.item().value()},
        {QStringLiteral("cardId"), card.id()},
        {QStringLiteral("details"), QVariantMap{{QStringLiteral("isDragging"), details.isDragging},
                                                {QStringLiteral("sourceHidden"), details.sourceHidden}}},
    };
}

// The cards are reduced to their number, converted to int from the container's wider size type.
QVariantMap columnBuilderProperties(const FlexiBoardColumn& column)
{
    return {{QStringLiteral("column"), QVariantMap{{QStringLiteral("id"), column.id()},
                                                   {QStringLiteral("title"), column.title()},
                                                   {QStringLiteral("cardCount"), int(column.cards().size())}}}};
}

} // namespace varnel::flexi_board
