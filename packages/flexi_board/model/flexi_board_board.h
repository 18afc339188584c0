#pragma once
// One board: id (unique in the workspace), title (tabs and side-by-side headers), its columns left
// to right and its swimlanes (always empty here). An immutable value.

#include "flexi_board/model/flexi_board_column.h"
#include "flexi_board/model/flexi_board_swimlane.h"

#include <QList>
#include <QString>
#include <ostream>
#include <utility>

namespace varnel::flexi_board {

class FlexiBoardBoard {
public:
    FlexiBoardBoard() = default;
    FlexiBoardBoard(QString id, QString title, QList<FlexiBoardColumn> columns, QList<FlexiBoardSwimlane> swimlanes = {});

    const QString& id() const { return id_; }
    const QString& title() const { return title_; }
    // A temporary board hands its columns over by value, so `for (... : workspace.activeBoard().columns())`
    // does not walk a list that died with the board.
    const QList<FlexiBoardColumn>& columns() const& { return columns_; }
    QList<FlexiBoardColumn> columns() && { return std::move(columns_); }
    const QList<FlexiBoardSwimlane>& swimlanes() const { return swimlanes_; }

    FlexiBoardBoard copyWith(QList<FlexiBoardColumn> columns) const;

    bool operator==(const FlexiBoardBoard& other) const = default;
    QString toString() const;

private:
    QString id_;
    QString title_;
    QList<FlexiBoardColumn> columns_;
    QList<FlexiBoardSwimlane> swimlanes_;
};

size_t qHash(const FlexiBoardBoard& board, size_t seed = 0);
void PrintTo(const FlexiBoardBoard& board, std::ostream* out);

} // namespace varnel::flexi_board
