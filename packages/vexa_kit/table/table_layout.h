#pragma once
// The table's own grid arithmetic: column widths and row heights from per-index size rules (fixed,
// flex or intrinsic) and the cells' positions and spans. A plain function, so the layout item, its
// implicit size and its tests all run the very same computation.

#include "vexa_core/component/contracts/table/core_table_size.h"

#include <QList>
#include <QSizeF>
#include <functional>
#include <optional>

namespace varnel::vexa_kit {

// Where one cell sits; a cell without a column or a row takes no part in sizing or layout.
struct TableLayoutPlacement {
    std::optional<int> column;
    std::optional<int> row;
    std::optional<int> columnSpan; // none counts as 1
    std::optional<int> rowSpan;    // none counts as 1

    int columnSpanOr1() const { return columnSpan.value_or(1); }
    int rowSpanOr1() const { return rowSpan.value_or(1); }
    bool placed() const { return column.has_value() && row.has_value(); }
};

struct TableLayoutResult {
    QList<double> columnWidths;
    QList<double> rowHeights;

    double width() const;
    double height() const;
    QSizeF size() const { return {width(), height()}; }
    // The offset of a cell's top left corner and the size it covers (spans stop at the grid's end).
    QPointF offsetOf(const TableLayoutPlacement& cell) const;
    QSizeF extentOf(const TableLayoutPlacement& cell) const;
};

using TableSizeRule = std::function<vexa_core::CoreTableSize(int index)>;
// (cell index, offered extent) → the extent the cell asks for.
using TableCellMeasure = std::function<double(qsizetype cell, double extent)>;

struct TableLayoutInput {
    QList<TableLayoutPlacement> cells;
    TableSizeRule columnSize;
    TableSizeRule rowSize;
    // The cell's widest natural width for an offered height, and its natural height for an offered width.
    TableCellMeasure intrinsicWidth;
    TableCellMeasure intrinsicHeight;
};

// Infinite maxima are unbounded. With `measure`, flex tracks are measured like intrinsic ones and
// no leftover is shared out (the intrinsic-size queries).
TableLayoutResult computeTableSize(const TableLayoutInput& input, double maxWidth, double maxHeight,
                                   const TableCellMeasure& measure = {});

} // namespace varnel::vexa_kit
