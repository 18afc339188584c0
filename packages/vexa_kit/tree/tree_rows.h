#pragma once
// The rows a tree shows: a depth-first walk over the given nodes that enters a branch only while it
// is expanded, with the parent and row position of every node it reached. Expansion is either the
// nodes' own `expanded` or a set the walk keeps, seeded once from the first nodes; a node is told
// apart by its `key` text alone. The rows are computed once per nodes list (by identity), per
// expansion change and per `showRoots` change.

#include "vexa_core/component/contracts/tree/core_tree_node.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {

// One list of top-level nodes. The same list object keeps the computed rows; a new one, even with
// equal contents, computes them again.
using TreeNodes = std::shared_ptr<const QList<vexa_core::CoreTreeNode>>;

struct TreeVisibleRow {
    // 0 for the first shown level.
    int depth = 0;
    vexa_core::CoreTreeNode node;
};

class TreeRowWalk {
public:
    // The first nodes ever given seed the kept expansion; later ones never do.
    void setNodes(const TreeNodes& nodes);
    const TreeNodes& nodes() const { return nodes_; }
    void setShowRoots(bool on);
    bool showRoots() const { return showRoots_; }
    void setExpansionFromNodes(bool on);
    bool expansionFromNodes() const { return expansionFromNodes_; }

    bool isExpanded(const vexa_core::CoreTreeNode& node) const;
    // Expands or collapses a node in the kept set; with expansion from the nodes it changes nothing
    // but drops the rows, and the owner gives new nodes.
    void toggle(const vexa_core::CoreTreeNode& node);

    const QList<TreeVisibleRow>& visibleRows();
    // Of the last walk: the node's parent when its parent was walked, and its row when it is shown.
    std::optional<vexa_core::CoreTreeNode> parentOf(const QString& key);
    std::optional<int> rowIndexOf(const QString& key);
    const QSet<QString>& expandedKeys() const { return expandedKeys_; }

private:
    void seedExpansion(const QList<vexa_core::CoreTreeNode>& nodes);
    void walk(const QList<vexa_core::CoreTreeNode>& nodes, int depth, const vexa_core::CoreTreeNode* parent);

    TreeNodes nodes_;
    bool seeded_ = false;
    bool showRoots_ = true;
    bool expansionFromNodes_ = false;
    // Replaced, never changed in place.
    QSet<QString> expandedKeys_;
    std::optional<QList<TreeVisibleRow>> rows_;
    QHash<QString, vexa_core::CoreTreeNode> parentByKey_;
    QHash<QString, int> rowIndexByKey_;
};

} // namespace varnel::vexa_kit
