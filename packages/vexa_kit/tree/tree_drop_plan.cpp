/*
 * Turns a pointer position within one row into a drop target. treeDropSpotAt looks up the node's
 * row and parent in the row walk, lets CoreTreeDropRules choose the position, and asks
 * treeInsertionIndex where the gap opens. That index depends on treeVisibleSubtreeRows when the
 * drop lands after a node.
 */
#include "vexa_kit/tree/tree_drop_plan.h"

namespace varnel::vexa_kit {

using vexa_core::CoreTreeDropPosition;
using vexa_core::CoreTreeDropRules;
using vexa_core::CoreTreeNode;

std::optional<TreeDropSpot> treeDropSpotAt(TreeRowWalk& walk, const CoreTreeNode& node, double y, double top,
                                           double height)
{
    const std::optional<int> row = walk.rowIndexOf(node.key);
    if (!row)
        return std::nullopt;
    // The reference outlives the calls below because they reuse the computed rows; a toggle or a
    // new nodes list would drop them.
    const TreeVisibleRow& shown = walk.visibleRows().at(*row);
    const std::optional<CoreTreeNode> parentOfNode = walk.parentOf(node.key);
    const CoreTreeDropPosition position =
            CoreTreeDropRules::positionAt(parentOfNode.has_value(), shown.node.takesChildren(), y, height, top);
    const bool inside = position == CoreTreeDropPosition::inside;
    if (!inside && !parentOfNode)
        return std::nullopt;
    const std::optional<int> index = treeInsertionIndex(walk, node.key, position);
    TreeDropSpot spot;
    spot.target.node = shown.node;
    spot.target.parent = inside ? shown.node : *parentOfNode;
    spot.target.position = position;
    spot.target.index = index.value_or(*row);
    spot.depth = shown.depth + (inside ? 1 : 0);
    return spot;
}

std::optional<int> treeInsertionIndex(TreeRowWalk& walk, const QString& nodeKey, CoreTreeDropPosition position)
{
    const std::optional<int> row = walk.rowIndexOf(nodeKey);
    if (!row)
        return std::nullopt;
    switch (position) {
    case CoreTreeDropPosition::before: return *row;
    case CoreTreeDropPosition::inside: return *row + 1;
    // For a row 2 at depth 1 followed by depths 2, 2 and 1, the subtree takes 3 rows and the gap
    // opens at row 5, before the next sibling.
    case CoreTreeDropPosition::after: return *row + treeVisibleSubtreeRows(walk.visibleRows(), *row);
    }
    return std::nullopt;
}

int treeVisibleSubtreeRows(const QList<TreeVisibleRow>& rows, int row)
{
    if (row < 0 || row >= rows.size())
        return 0;
    int end = row + 1;
    while (end < rows.size() && rows.at(end).depth > rows.at(row).depth)
        ++end;
    return end - row;
}

} // namespace varnel::vexa_kit
