#pragma once
// A drop target on its way to the tree's owner through QML: the row's node, the node that would take
// the dropped one, the position ("before", "inside" or "after") and the insertion index, with the
// whole record for C++.

#include "vexa_kit/tree/tree_node_value.h"

#include "vexa_core/component/contracts/tree/tree_drop.h"

namespace varnel::vexa_kit {

struct TreeDropTargetValue {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::TreeNodeValue node READ node)
    Q_PROPERTY(varnel::vexa_kit::TreeNodeValue parent READ parent)
    Q_PROPERTY(QString position READ position)
    Q_PROPERTY(int index READ index)

public:
    vexa_core::CoreTreeDropTarget target;

    TreeNodeValue node() const { return {target.node}; }
    TreeNodeValue parent() const { return {target.parent}; }
    QString position() const { return vexa_core::enumName(target.position); }
    int index() const { return target.index; }
    bool operator==(const TreeDropTargetValue&) const = default;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::TreeDropTargetValue)
