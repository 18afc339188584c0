#pragma once
// Tree nodes on their way through QML: `TreeNodeValue` is one node as the tree's callbacks hand it
// out (its fields, and the whole node for C++), `TreeNodeList` one list of top-level nodes that
// keeps its identity while QML passes it along, so a tree given the same list keeps its rows.

#include "vexa_kit/tree/tree_rows.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace varnel::vexa_kit {

struct TreeNodeValue {
    Q_GADGET
    Q_PROPERTY(QString value READ value)
    Q_PROPERTY(QString key READ key)
    Q_PROPERTY(bool isBranch READ isBranch)
    Q_PROPERTY(bool expanded READ expanded)
    Q_PROPERTY(int childCount READ childCount)

public:
    vexa_core::CoreTreeNode node;

    QString value() const { return node.value; }
    QString key() const { return node.key; }
    // A node with children is a branch whatever it declares.
    bool isBranch() const { return node.takesChildren(); }
    bool expanded() const { return node.expanded; }
    int childCount() const { return int(node.children.size()); }
    // What a row shows of the node; the children themselves are rows of their own.
    bool operator==(const TreeNodeValue& other) const
    {
        return node.key == other.node.key && node.value == other.node.value && node.expanded == other.node.expanded
               && node.isBranch == other.node.isBranch && node.children.size() == other.node.children.size();
    }
};

struct TreeNodeList {
    Q_GADGET

public:
    TreeNodes nodes;

    // Equal only to itself: the same list object.
    bool operator==(const TreeNodeList& other) const { return nodes == other.nodes; }
};

// A TreeNodeList as it is, or a new list from QML records `{key, value, expanded, isBranch,
// children: [...]}` (a missing `value` is the key); anything else is no nodes.
TreeNodes treeNodesOf(const QVariant& value);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::TreeNodeValue)
Q_DECLARE_METATYPE(varnel::vexa_kit::TreeNodeList)
