#pragma once
// Where a dragged node or dropped files go: beside or inside `anchor`, the row under the pointer,
// into `folder`, always a directory.

#include "ui/file_tree/varnel_tree_node.h"

#include "vexa_core/component/contracts/tree/tree_drop.h"

namespace varnel::ui {

struct VarnelTreePlacement {
    VarnelTreeNode anchor;
    VarnelTreeNode folder;
    vexa_core::CoreTreeDropPosition position = vexa_core::CoreTreeDropPosition::inside;

    bool operator==(const VarnelTreePlacement&) const = default;
};

} // namespace varnel::ui
