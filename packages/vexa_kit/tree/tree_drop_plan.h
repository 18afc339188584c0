#pragma once
// Where a node dragged over a tree's rows would land, and the room the rows make for it: the target
// under the pointer in a row (before, inside or after by the tree drop rules), the row index the
// dragged rows would be inserted at and the depth they would take. All of it reads the last row
// walk, so hidden nodes (in collapsed branches) are never targets.

#include "vexa_kit/tree/tree_rows.h"

#include "vexa_core/component/contracts/tree/tree_drop.h"

#include <optional>

namespace varnel::vexa_kit {

struct TreeDropSpot {
    vexa_core::CoreTreeDropTarget target;
    // The indentation the dropped node would take: the row's depth, one deeper inside it.
    int depth = 0;

    bool operator==(const TreeDropSpot&) const = default;
};

// The target in `node`'s row for a pointer at `y`, the row spanning `top` to `top + height`; none
// when the node has no visible row or the drop has no parent (beside a top-level node).
std::optional<TreeDropSpot> treeDropSpotAt(TreeRowWalk& walk, const vexa_core::CoreTreeNode& node, double y,
                                           double top, double height);

// The row index the drop opens its gap at, on the rows as they are now: the row itself before it,
// the next row inside it, the row after its visible subtree after it; none when the node is not shown.
std::optional<int> treeInsertionIndex(TreeRowWalk& walk, const QString& nodeKey,
                                      vexa_core::CoreTreeDropPosition position);

// How many rows `row` and the rows below it that are deeper than it take.
int treeVisibleSubtreeRows(const QList<TreeVisibleRow>& rows, int row);

} // namespace varnel::vexa_kit
