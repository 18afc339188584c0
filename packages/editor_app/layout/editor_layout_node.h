#pragma once
// The shape of the editor area: leaves are editor groups, splits lay their children out side by side
// (horizontal) or one above the other (vertical). Nodes compare and hash structurally.

#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <iosfwd>
#include <variant>

namespace varnel::editor_app {

VARNEL_ENUM(EditorSplitAxis, horizontal, vertical)

// Where a new group goes beside an existing one.
VARNEL_ENUM(EditorSplitDirection, left, right, up, down)

EditorSplitAxis axisOf(EditorSplitDirection direction);
// True when the new group goes before (left of, above) the target.
bool isBefore(EditorSplitDirection direction);

struct EditorLayoutNode;

struct EditorGroupLeaf {
    qint64 groupId = 0;

    bool operator==(const EditorGroupLeaf&) const = default;
};

struct EditorSplit {
    EditorSplitAxis axis = EditorSplitAxis::horizontal;
    QList<EditorLayoutNode> children;

    bool operator==(const EditorSplit& other) const;
};

struct EditorLayoutNode : std::variant<EditorGroupLeaf, EditorSplit> {
    using variant::variant;

    bool operator==(const EditorLayoutNode& other) const
    {
        return static_cast<const variant&>(*this) == static_cast<const variant&>(other);
    }
};

// "Leaf(3)", "Split(horizontal, [Leaf(1), Leaf(2)])".
QString toString(const EditorLayoutNode& node);

size_t qHash(const EditorLayoutNode& node, size_t seed = 0);
void PrintTo(const EditorLayoutNode& node, std::ostream* out);
void PrintTo(EditorSplitAxis axis, std::ostream* out);
void PrintTo(EditorSplitDirection direction, std::ostream* out);

} // namespace varnel::editor_app
