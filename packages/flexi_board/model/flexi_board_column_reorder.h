#pragma once
// What a long press on a column header asks for: the board and the column's index in it. The main
// window's board ignores it.

#include <QString>
#include <ostream>

namespace varnel::flexi_board {

struct FlexiBoardColumnReorder {
    QString boardId;
    int columnIndex = 0;

    bool operator==(const FlexiBoardColumnReorder& other) const = default;
    QString toString() const
    {
        return QStringLiteral("FlexiBoardColumnReorder(boardId: %1, columnIndex: %2)").arg(boardId).arg(columnIndex);
    }
};

inline void PrintTo(const FlexiBoardColumnReorder& reorder, std::ostream* out) { *out << reorder.toString().toStdString(); }

} // namespace varnel::flexi_board
