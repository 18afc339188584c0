/*
 * Flattens a tree of nodes into the rows to show and answers lookups by key. Setters and toggle
 * merely drop the cached rows; the next call to visibleRows, parentOf or rowIndexOf walks the tree
 * again and fills the rows and both key maps together. Expansion comes from the nodes or from a
 * kept set of keys, and isExpanded is the one place that chooses.
 */
#include "vexa_kit/tree/tree_rows.h"

namespace varnel::vexa_kit {

using vexa_core::CoreTreeNode;

void TreeRowWalk::setNodes(const TreeNodes& nodes)
{
    if (nodes == nodes_ && seeded_)
        return;
    nodes_ = nodes;
    rows_.reset();
    if (!seeded_) {
        seeded_ = true;
        if (nodes_)
            seedExpansion(*nodes_);
    }
}

void TreeRowWalk::setShowRoots(bool on)
{
    if (on == showRoots_)
        return;
    showRoots_ = on;
    rows_.reset();
}

void TreeRowWalk::setExpansionFromNodes(bool on)
{
    if (on == expansionFromNodes_)
        return;
    expansionFromNodes_ = on;
    rows_.reset();
}

bool TreeRowWalk::isExpanded(const CoreTreeNode& node) const
{
    return expansionFromNodes_ ? node.expanded : expandedKeys_.contains(node.key);
}

void TreeRowWalk::toggle(const CoreTreeNode& node)
{
    // The node may be one of the shown rows, which go with the reset.
    const QString key = node.key;
    rows_.reset();
    if (expansionFromNodes_)
        return;
    QSet<QString> next = expandedKeys_;
    // remove tells whether the key was there, so one call both collapses an expanded node and
    // detects a collapsed one.
    if (!next.remove(key))
        next.insert(key);
    expandedKeys_ = std::move(next);
}

// The reference is good until the next change that resets the rows, so callers should not hold it
// across a toggle or a setter.
const QList<TreeVisibleRow>& TreeRowWalk::visibleRows()
{
    if (!rows_) {
        rows_.emplace();
        parentByKey_.clear();
        rowIndexByKey_.clear();
        if (nodes_)
            walk(*nodes_, 0, nullptr);
    }
    return *rows_;
}

std::optional<CoreTreeNode> TreeRowWalk::parentOf(const QString& key)
{
    // Called for its effect: it makes sure the map belongs to the current nodes and expansion
    // before it is read.
    visibleRows();
    const auto it = parentByKey_.constFind(key);
    return it == parentByKey_.constEnd() ? std::nullopt : std::optional(*it);
}

std::optional<int> TreeRowWalk::rowIndexOf(const QString& key)
{
    visibleRows();
    const auto it = rowIndexByKey_.constFind(key);
    return it == rowIndexByKey_.constEnd() ? std::nullopt : std::optional(*it);
}

// Goes through the whole tree level by level, including nodes inside collapsed branches, so
// opening an outer branch later shows the inner ones expanded as their nodes asked. Leaves marked
// expanded are skipped.
void TreeRowWalk::seedExpansion(const QList<CoreTreeNode>& nodes)
{
    QSet<QString> next = expandedKeys_;
    QList<const QList<CoreTreeNode>*> pending{&nodes};
    while (!pending.isEmpty()) {
        for (const CoreTreeNode& node : *pending.takeFirst()) {
            if (node.expanded && node.takesChildren())
                next.insert(node.key);
            if (!node.children.isEmpty())
                pending.append(&node.children);
        }
    }
    expandedKeys_ = std::move(next);
}

void TreeRowWalk::walk(const QList<CoreTreeNode>& nodes, int depth, const CoreTreeNode* parent)
{
    for (const CoreTreeNode& node : nodes) {
        if (parent)
            parentByKey_.insert(node.key, *parent);
        const bool hidden = !showRoots_ && depth == 0;
        if (!hidden) {
            // Two nodes with the same key share one entry, and the one walked later wins.
            rowIndexByKey_.insert(node.key, int(rows_->size()));
            // With the roots hidden, their children are walked at depth 1 but shown at depth 0.
            rows_->append({showRoots_ ? depth : depth - 1, node});
        }
        // This holds for hidden roots as well: a collapsed one contributes no rows.
        if (node.takesChildren() && isExpanded(node))
            walk(node.children, depth + 1, &node);
    }
}

} // namespace varnel::vexa_kit
