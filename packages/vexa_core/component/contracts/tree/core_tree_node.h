#pragma once
// One node of a tree view. Nodes are told apart by `key` alone, unique in one tree (the file tree
// uses the entry's path, its root the empty string).

#include <QList>
#include <QString>

namespace varnel::vexa_core {

struct CoreTreeNode {
    // The label shown in the node's row and edited when renaming.
    QString value;
    // The children known so far.
    QList<CoreTreeNode> children;
    bool expanded = false;
    QString key;
    // May hold children even when none are known yet (a folder).
    bool isBranch = false;

    // A node with children is a branch whatever it declares.
    bool takesChildren() const { return isBranch || !children.isEmpty(); }
};

} // namespace varnel::vexa_core
