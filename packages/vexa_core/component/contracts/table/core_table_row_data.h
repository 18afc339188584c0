#pragma once
// The rows and cells a screen hands to the table, generic over the cell content (a view here). Every
// cell spans one column and one row, and its four flags keep the values below; the table view lays
// the cells out and draws them with the table style.

#include "vexa_core/component/contracts/table/core_table_row_kind.h"

#include <QHashFunctions>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::vexa_core {

// A cell's tap handler with identity: copies of one handler are equal, two handlers made from the
// same function are not, so two cells are equal only when they share the handler itself.
class CoreTableCellTap {
public:
    explicit CoreTableCellTap(std::function<void()> handler)
        : handler_(std::make_shared<const std::function<void()>>(std::move(handler))) {}
    void operator()() const { (*handler_)(); }
    bool operator==(const CoreTableCellTap& other) const { return handler_ == other.handler_; }
    friend size_t qHash(const CoreTableCellTap& tap, size_t seed = 0) { return ::qHash(tap.handler_.get(), seed); }

private:
    std::shared_ptr<const std::function<void()>> handler_;
};

template <class T>
struct CoreTableCellData {
    T child;
    int columnSpan = 1;
    int rowSpan = 1;
    // Whether the cell is washed while the pointer is over it.
    bool hoverHighlight = true;
    // Whether the cell stays in view when the table scrolls sideways, or down.
    bool stickyColumn = false;
    bool stickyRow = false;
    // Whether the cell takes part in pointer and keyboard interaction.
    bool enabled = true;
    // Called for a tap anywhere in the cell; a cell without one does not react to taps.
    std::optional<CoreTableCellTap> onTap = std::nullopt;

    bool operator==(const CoreTableCellData&) const = default;
    friend size_t qHash(const CoreTableCellData& cell, size_t seed = 0)
    {
        using ::qHash;
        return qHashMulti(seed, cell.child, cell.columnSpan, cell.rowSpan, cell.hoverHighlight, cell.stickyColumn,
                          cell.stickyRow, cell.enabled, cell.onTap ? qHash(*cell.onTap) : size_t(0));
    }
};

template <class T>
struct CoreTableRowData {
    QList<CoreTableCellData<T>> cells;
    CoreTableRowKind kind = CoreTableRowKind::body;
    bool selected = false;

    // Cells pairwise and in order, so the same cells in another order make another row.
    bool operator==(const CoreTableRowData&) const = default;
    friend size_t qHash(const CoreTableRowData& row, size_t seed = 0)
    {
        return qHashMulti(seed, int(row.kind), row.selected, qHashRange(row.cells.begin(), row.cells.end()));
    }
};

} // namespace varnel::vexa_core
