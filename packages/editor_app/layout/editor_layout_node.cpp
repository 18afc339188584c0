/*
 * Gives split directions their axis and side, and compares, prints and hashes the layout tree. The
 * tree functions take a leaf as the end of the recursion and otherwise descend into the children
 * of a split. Child order counts in equality, text and hash alike.
 */
#include "editor_app/layout/editor_layout_node.h"

#include <QHashFunctions>
#include <QStringList>
#include <ostream>

namespace varnel::editor_app {

EditorSplitAxis axisOf(EditorSplitDirection direction)
{
    switch (direction) {
    case EditorSplitDirection::left:
    case EditorSplitDirection::right:
        return EditorSplitAxis::horizontal;
    case EditorSplitDirection::up:
    case EditorSplitDirection::down:
        break;
    }
    return EditorSplitAxis::vertical;
}

bool isBefore(EditorSplitDirection direction)
{
    return direction == EditorSplitDirection::left || direction == EditorSplitDirection::up;
}

// Defined here because EditorLayoutNode is still incomplete where the header declares EditorSplit.
bool EditorSplit::operator==(const EditorSplit& other) const
{
    return axis == other.axis && children == other.children;
}

// A nested tree prints as "Split(horizontal, [Leaf(1), Split(vertical, [Leaf(2), Leaf(3)])])".
QString toString(const EditorLayoutNode& node)
{
    if (const auto* leaf = std::get_if<EditorGroupLeaf>(&node))
        return QStringLiteral("Leaf(%1)").arg(leaf->groupId);
    const auto& split = std::get<EditorSplit>(node);
    QStringList children;
    for (const auto& child : split.children)
        children.append(toString(child));
    return QStringLiteral("Split(%1, [%2])").arg(enumName(split.axis), children.join(QStringLiteral(", ")));
}

size_t qHash(const EditorLayoutNode& node, size_t seed)
{
    // The leading 0 for a leaf and 1 for a split keep the two kinds apart when their numbers
    // happen to match.
    if (const auto* leaf = std::get_if<EditorGroupLeaf>(&node))
        return qHashMulti(seed, 0, leaf->groupId);
    const auto& split = std::get<EditorSplit>(node);
    return qHashMulti(seed, 1, int(split.axis), qHashRange(split.children.begin(), split.children.end()));
}

void PrintTo(const EditorLayoutNode& node, std::ostream* out) { *out << toString(node).toStdString(); }
void PrintTo(EditorSplitAxis axis, std::ostream* out) { *out << toString(axis).toStdString(); }
void PrintTo(EditorSplitDirection direction, std::ostream* out) { *out << toString(direction).toStdString(); }

} // namespace varnel::editor_app
