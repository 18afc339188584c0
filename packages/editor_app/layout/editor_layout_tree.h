#pragma once
// The tree edits behind the layout's operations. They keep the tree flat: no split ends up with
// fewer than two children or directly holding a split of its own axis.

#include "editor_app/layout/editor_layout_node.h"

#include <QList>
#include <optional>

namespace varnel::editor_app {

// Group ids in leaf order: depth first, children in order (left to right, top to bottom).
QList<qint64> leafIds(const EditorLayoutNode& node);
qint64 firstLeafId(const EditorLayoutNode& node);

// The tree without the group's leaf; a split left with one child gives way to it, and a child split
// of the parent's axis is spliced into the parent. Nothing when no leaf remains.
std::optional<EditorLayoutNode> removeLeaf(const EditorLayoutNode& node, qint64 groupId);

// The tree with newLeaf beside the group's leaf: into the leaf's parent when that split runs along
// the direction's axis, else in a new two-child split in the leaf's place.
EditorLayoutNode insertBeside(const EditorLayoutNode& node, qint64 groupId, const EditorGroupLeaf& newLeaf,
                              EditorSplitDirection direction);

} // namespace varnel::editor_app
