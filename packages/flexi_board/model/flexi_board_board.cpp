/*
 * Implements the board value: construction, a copy with other columns, and its text and hash. Text
 * and hash are built from those of the columns, so they cover the whole tree down to the cards.
 */
#include "flexi_board/model/flexi_board_board.h"

#include <QHashFunctions>
#include <QStringList>

namespace varnel::flexi_board {

FlexiBoardBoard::FlexiBoardBoard(QString id, QString title, QList<FlexiBoardColumn> columns, QList<FlexiBoardSwimlane> swimlanes)
    : id_(std::move(id)), title_(std::move(title)), columns_(std::move(columns)), swimlanes_(std::move(swimlanes))
{
}

FlexiBoardBoard FlexiBoardBoard::copyWith(QList<FlexiBoardColumn> columns) const
{
    // Id, title and swimlanes carry over; only the columns are replaced.
    return FlexiBoardBoard(id_, title_, std::move(columns), swimlanes_);
}

QString FlexiBoardBoard::toString() const
{
    QStringList columns;
    for (const auto& column : columns_)
        columns << column.toString();
    return QStringLiteral("FlexiBoardBoard(id: %1, title: %2, columns: [%3], swimlanes: %4)")
        .arg(id_, title_, columns.join(QStringLiteral(", ")))
        .arg(swimlanes_.size());
}

size_t qHash(const FlexiBoardBoard& board, size_t seed)
{
    // Covers the same four fields that equality compares, so equal boards hash alike; the order of
    // columns counts too.
    return qHashMulti(seed, board.id(), board.title(), qHashRange(board.columns().begin(), board.columns().end()),
                      qHashRange(board.swimlanes().begin(), board.swimlanes().end()));
}

void PrintTo(const FlexiBoardBoard& board, std::ostream* out) { *out << board.toString().toStdString(); }

} // namespace varnel::flexi_board
