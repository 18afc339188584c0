/*
 * Decides where a dragged tree node may land. The pointer's height within a row gives a position,
 * and a target built from it can then be checked against the tree's shape. Nodes are compared by
 * key throughout, so labels and expansion do not matter.
 */
#include "vexa_core/component/contracts/tree/tree_drop.h"

#include <QHashFunctions>
#include <QSet>
#include <algorithm>
#include <ostream>

namespace varnel::vexa_core {

bool CoreTreeDropTarget::operator==(const CoreTreeDropTarget& other) const
{
    return node.key == other.node.key && parent.key == other.parent.key && position == other.position
        && index == other.index;
}

size_t qHash(const CoreTreeDropTarget& target, size_t seed)
{
    // Hashes the same four values that equality compares, so the two must change together.
    return qHashMulti(seed, target.node.key, target.parent.key, int(target.position), target.index);
}

void PrintTo(const CoreTreeDropTarget& target, std::ostream* out)
{
    *out << "CoreTreeDropTarget(node: " << target.node.key.toStdString() << ", parent: "
         << target.parent.key.toStdString() << ", position: " << toString(target.position).toStdString()
         << ", index: " << target.index << ")";
}

bool CoreTreeDropRules::accepts(const CoreTreeNode& node, const CoreTreeNode& parent, const CoreTreeChildrenOf& childrenOf)
{
    if (node.key == parent.key || !parent.takesChildren())
        return false;
    // Starting with the node's own key keeps a cycle that leads back to it from walking it again.
    QSet<QString> visited{node.key};
    QList<CoreTreeNode> stack{node};
    while (!stack.isEmpty()) {
        const CoreTreeNode current = stack.takeLast();
        const QList<CoreTreeNode> children = childrenOf(current);
        // Pushed in reverse so that the first child is walked first.
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            // Tested as soon as a child is seen, so finding the parent below the node ends the
            // walk at once.
            if (child->key == parent.key)
                return false;
            if (!visited.contains(child->key)) {
                visited.insert(child->key);
                stack.append(*child);
            }
        }
    }
    return true;
}

bool CoreTreeDropRules::acceptsPlacement(const CoreTreeNode& node, const CoreTreeDropTarget& target,
                                         const CoreTreeChildrenOf& childrenOf)
{
    // A node dropped beside itself would not move, and `accepts` cannot catch this because it sees
    // only the parent.
    if (node.key == target.node.key)
        return false;
    // Inside means the row itself receives the node, so a target naming another parent contradicts
    // itself.
    if (target.position == CoreTreeDropPosition::inside && target.parent.key != target.node.key)
        return false;
    return accepts(node, target.parent, childrenOf);
}

CoreTreeDropPosition CoreTreeDropRules::positionAt(bool hasParent, bool canNest, double y, double height, double top)
{
    if (!hasParent)
        return CoreTreeDropPosition::inside;
    // A row without height counts as its middle, which avoids dividing by zero; a pointer outside
    // the row is clamped to the nearer edge.
    const double f = height <= 0 ? 0.5 : std::clamp((y - top) / height, 0.0, 1.0);
    // With top 100 and height 40, y 105 gives 0.125 and goes before, while y 130 gives exactly
    // 0.75 and still counts as the middle.
    if (f < 0.25)
        return CoreTreeDropPosition::before;
    if (f > 0.75)
        return CoreTreeDropPosition::after;
    if (canNest)
        return CoreTreeDropPosition::inside;
    // A row that cannot nest has no middle zone, so its halves decide, and exactly 0.5 goes after.
    return f < 0.5 ? CoreTreeDropPosition::before : CoreTreeDropPosition::after;
}

} // namespace varnel::vexa_core
