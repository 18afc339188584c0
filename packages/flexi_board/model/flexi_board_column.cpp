/*
 * Implements the column value; its text and hash walk the cards from top to bottom.
 */
#include "flexi_board/model/flexi_board_column.h"

#include <QHashFunctions>
#include <QStringList>

namespace varnel::flexi_board {

FlexiBoardColumn::FlexiBoardColumn(QString id, QString title, QList<FlexiBoardCard> cards)
    : id_(std::move(id)), title_(std::move(title)), cards_(std::move(cards))
{
}

// The new list replaces the old one whole, and this column stays unchanged.
FlexiBoardColumn FlexiBoardColumn::copyWith(QList<FlexiBoardCard> cards) const { return FlexiBoardColumn(id_, title_, std::move(cards)); }

QString FlexiBoardColumn::toString() const
{
    QStringList cards;
    for (const auto& card : cards_)
        cards << card.toString();
    // The joined card texts go in with the id and title in one pass, so markers inside them are
    // not replaced.
    return QStringLiteral("FlexiBoardColumn(id: %1, title: %2, cards: [%3])").arg(id_, title_, cards.join(QStringLiteral(", ")));
}

size_t qHash(const FlexiBoardColumn& column, size_t seed)
{
    return qHashMulti(seed, column.id(), column.title(), qHashRange(column.cards().begin(), column.cards().end()));
}

void PrintTo(const FlexiBoardColumn& column, std::ostream* out) { *out << column.toString().toStdString(); }

} // namespace varnel::flexi_board
