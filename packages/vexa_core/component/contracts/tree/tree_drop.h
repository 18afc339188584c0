#pragma once
// Where a dragged tree node may be dropped: beside a row, or inside a branch row, but never into
// itself or its own subtree.

#include "vexa_core/component/contracts/tree/core_tree_node.h"

#include "base/enum_text.h"

#include <functional>
#include <iosfwd>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTreeDropPosition, before, inside, after)

struct CoreTreeDropTarget {
    // The row under the pointer.
    CoreTreeNode node;
    // What would receive the dropped node: the row's parent before or after it, the row itself inside.
    CoreTreeNode parent;
    CoreTreeDropPosition position = CoreTreeDropPosition::inside;
    // The insertion index the tree view chose.
    int index = 0;

    // By node key, parent key, position and index.
    bool operator==(const CoreTreeDropTarget& other) const;
};

size_t qHash(const CoreTreeDropTarget& target, size_t seed = 0);
void PrintTo(const CoreTreeDropTarget& target, std::ostream* out);

// The children of a node as the caller knows them, which may be more than the node record holds.
using CoreTreeChildrenOf = std::function<QList<CoreTreeNode>(const CoreTreeNode&)>;

class CoreTreeDropRules {
public:
    // Whether `node` may move under `parent`: not into itself, not under a leaf, not into its own
    // subtree. The subtree walk visits each key once, so a cyclic `childrenOf` still ends.
    static bool accepts(const CoreTreeNode& node, const CoreTreeNode& parent, const CoreTreeChildrenOf& childrenOf);
    static bool acceptsPlacement(const CoreTreeNode& node, const CoreTreeDropTarget& target,
                                 const CoreTreeChildrenOf& childrenOf);
    // The drop position over a row from the pointer's place in it: the outer quarters go before and
    // after, the middle inside a branch; a root row always takes the drop inside.
    static CoreTreeDropPosition positionAt(bool hasParent, bool canNest, double y, double height, double top);
};

} // namespace varnel::vexa_core
