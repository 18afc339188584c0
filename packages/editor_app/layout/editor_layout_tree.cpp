/*
 * Recursive queries and edits over a layout tree in which a node is either a group leaf or a split
 * with an ordered list of children. The two edits read a const tree and build their result by
 * value, so the caller's tree stays unchanged until it takes the result. Flatness is restored
 * level by level as the recursion returns, which relies on the input being flat already. An id
 * that is not in the tree yields an equal tree.
 */
#include "editor_app/layout/editor_layout_tree.h"

namespace varnel::editor_app {

namespace {

void collectLeafIds(const EditorLayoutNode& node, QList<qint64>& ids)
{
    if (const auto* leaf = std::get_if<EditorGroupLeaf>(&node)) {
        ids.append(leaf->groupId);
        return;
    }
    for (const auto& child : std::get<EditorSplit>(node).children)
        collectLeafIds(child, ids);
}

bool isLeafOf(const EditorLayoutNode& node, qint64 groupId)
{
    const auto* leaf = std::get_if<EditorGroupLeaf>(&node);
    return leaf && leaf->groupId == groupId;
}

} // namespace

QList<qint64> leafIds(const EditorLayoutNode& node)
{
    QList<qint64> ids;
    collectLeafIds(node, ids);
    return ids;
}

qint64 firstLeafId(const EditorLayoutNode& node)
{
    // Follows the first child down without recursion. A split with an empty child list would break
    // this, since first() requires at least one element.
    const EditorLayoutNode* first = &node;
    while (const auto* split = std::get_if<EditorSplit>(first))
        first = &split->children.first();
    return std::get<EditorGroupLeaf>(*first).groupId;
}

std::optional<EditorLayoutNode> removeLeaf(const EditorLayoutNode& node, qint64 groupId)
{
    if (const auto* leaf = std::get_if<EditorGroupLeaf>(&node)) {
        if (leaf->groupId == groupId)
            return std::nullopt;
        return node;
    }
    const auto& split = std::get<EditorSplit>(node);
    QList<EditorLayoutNode> children;
    for (const auto& child : split.children) {
        auto kept = removeLeaf(child, groupId);
        if (!kept)
            continue;
        // A collapsed child may itself be a split of this axis. Removing 2 from horizontal [1,
        // vertical [2, horizontal [3, 4]]] reduces the vertical split to horizontal [3, 4], which
        // is spliced in here to give horizontal [1, 3, 4].
        const auto* inner = std::get_if<EditorSplit>(&*kept);
        if (inner && inner->axis == split.axis)
            children.append(inner->children);
        else
            children.append(std::move(*kept));
    }
    if (children.isEmpty())
        return std::nullopt;
    // The survivor may be a split of the grandparent's axis; the caller one level up checks for
    // that and splices it.
    if (children.size() == 1)
        return children.first();
    return EditorSplit{split.axis, std::move(children)};
}

EditorLayoutNode insertBeside(const EditorLayoutNode& node, qint64 groupId, const EditorGroupLeaf& newLeaf,
                              EditorSplitDirection direction)
{
    const auto axis = axisOf(direction);
    const bool before = isBefore(direction);
    if (std::holds_alternative<EditorGroupLeaf>(node)) {
        if (!isLeafOf(node, groupId))
            return node;
        // Reached only when the leaf is the root or its parent split runs along the other axis, so
        // the new split never nests inside one of its own axis.
        return before ? EditorSplit{axis, {newLeaf, node}} : EditorSplit{axis, {node, newLeaf}};
    }
    const auto& split = std::get<EditorSplit>(node);
    QList<EditorLayoutNode> children;
    children.reserve(split.children.size() + 1);
    const bool alongParent = split.axis == axis;
    for (const auto& child : split.children) {
        // The parent has to handle this match itself: the recursive call sees the leaf alone,
        // without its parent's axis, and would wrap it in a nested split. Inserting 9 after 1 in
        // horizontal [1, 2] gives horizontal [1, 9, 2].
        if (alongParent && isLeafOf(child, groupId)) {
            if (before)
                children.append(newLeaf);
            children.append(child);
            if (!before)
                children.append(newLeaf);
        } else {
            children.append(insertBeside(child, groupId, newLeaf, direction));
        }
    }
    return EditorSplit{split.axis, std::move(children)};
}

} // namespace varnel::editor_app
