#pragma once
// One card of a column: its id (unique in the workspace), the caller's item, and the column and
// board that hold it. An immutable value.

#include "flexi_board/model/flexi_board_item.h"

#include <QString>
#include <ostream>

namespace varnel::flexi_board {

class FlexiBoardCard {
public:
    FlexiBoardCard() = default;
    FlexiBoardCard(QString id, FlexiBoardItem item, QString columnId, QString boardId);

    const QString& id() const { return id_; }
    const FlexiBoardItem& item() const { return item_; }
    const QString& columnId() const { return columnId_; }
    const QString& boardId() const { return boardId_; }

    FlexiBoardCard copyWith(QString columnId) const;

    bool operator==(const FlexiBoardCard& other) const = default;
    // "FlexiBoardCard(id: a, item: …, columnId: 0, boardId: sessions)".
    QString toString() const;

private:
    QString id_;
    FlexiBoardItem item_;
    QString columnId_;
    QString boardId_;
};

size_t qHash(const FlexiBoardCard& card, size_t seed = 0);
void PrintTo(const FlexiBoardCard& card, std::ostream* out);

} // namespace varnel::flexi_board
