#pragma once
// One column of a board: id (unique in its board), title (drawn by the caller's header builder)
// and its cards top to bottom. An immutable value.

#include "flexi_board/model/flexi_board_card.h"

#include <QList>
#include <QString>
#include <ostream>
#include <utility>

namespace varnel::flexi_board {

class FlexiBoardColumn {
public:
    FlexiBoardColumn() = default;
    FlexiBoardColumn(QString id, QString title, QList<FlexiBoardCard> cards);

    const QString& id() const { return id_; }
    const QString& title() const { return title_; }
    // A temporary column hands its cards over by value, for the same reason as the board's columns.
    const QList<FlexiBoardCard>& cards() const& { return cards_; }
    QList<FlexiBoardCard> cards() && { return std::move(cards_); }

    FlexiBoardColumn copyWith(QList<FlexiBoardCard> cards) const;

    // Cards compare element by element; a shared list is equal without a walk.
    bool operator==(const FlexiBoardColumn& other) const = default;
    QString toString() const;

private:
    QString id_;
    QString title_;
    QList<FlexiBoardCard> cards_;
};

size_t qHash(const FlexiBoardColumn& column, size_t seed = 0);
void PrintTo(const FlexiBoardColumn& column, std::ostream* out);

} // namespace varnel::flexi_board
