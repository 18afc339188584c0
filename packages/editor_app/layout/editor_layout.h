#pragma once
// How the editor area is divided: the tree of groups, every group's tabs, the active group and the
// id the next new group gets. A layout is an immutable value and no operation fails: one that names a
// tab or group that does not exist, activates the active group or renames nothing returns this very
// instance, so a holder can tell "nothing happened" without comparing; others return a new layout.
//
// Invariants: the tree's leaves and the groups name the same set, of at least one group; the
// active group exists; a group's active tab is one of its tabs or none; a group holds a tab at most
// once; group ids come from the next group id, which only grows, so no id is used twice.

#include "editor_app/layout/editor_group.h"
#include "editor_app/layout/editor_layout_node.h"
#include "editor_app/layout/editor_tab_id.h"

#include <QHash>
#include <QList>
#include <iosfwd>
#include <memory>
#include <optional>

namespace varnel::editor_app {

class EditorTabMru;

class EditorLayout {
public:
    // A tab put into a new group beside the `beside` group, taken from `source` (or copied).
    struct SplitRequest {
        EditorTabId tab;
        qint64 beside = 0;
        EditorSplitDirection direction = EditorSplitDirection::right;
        qint64 source = 0;
        bool copy = false;
        const EditorTabMru* mru = nullptr;
    };

    // A tab moved (or copied) from `source` to position `index` of `target`, the end when none.
    struct MoveRequest {
        EditorTabId tab;
        qint64 source = 0;
        qint64 target = 0;
        std::optional<qsizetype> index;
        bool copy = false;
        const EditorTabMru* mru = nullptr;
    };

    // The same as single({}).
    EditorLayout();
    // Group 1 holding the tabs, none active; the next group gets id 2.
    static EditorLayout single(const QList<EditorTabId>& tabs);

    const EditorLayoutNode& root() const { return d_->root; }
    // In creation order.
    const QList<EditorGroup>& groups() const { return d_->groups; }
    qint64 activeGroupId() const { return d_->activeGroupId; }
    qint64 nextGroupId() const { return d_->nextGroupId; }
    const EditorGroup* group(qint64 groupId) const;

    const EditorGroup& activeGroup() const;
    std::optional<EditorTabId> activeTab() const;
    // Left to right and top to bottom.
    QList<EditorGroup> groupsInOrder() const;
    bool isSplit() const { return d_->groups.size() > 1; }
    // The active group when it holds the tab, else the first group in leaf order that does.
    std::optional<EditorGroup> groupOf(const EditorTabId& tab) const;
    QList<EditorGroup> groupsOf(const EditorFileTabId& tab) const;

    // Shows the tab in the active group, appending it there when the group lacks it.
    EditorLayout open(const EditorTabId& tab) const;
    // Shows the tab in `inGroup` when that group holds it, else in groupOf(tab), and makes that group
    // active.
    EditorLayout activate(const EditorTabId& tab, std::optional<qint64> inGroup = std::nullopt) const;
    EditorLayout activateGroup(qint64 groupId) const;
    EditorLayout split(const SplitRequest& request) const;
    EditorLayout move(const MoveRequest& request) const;
    // Takes the file tab out of every group.
    EditorLayout close(const EditorFileTabId& tab, const EditorTabMru* mru = nullptr) const;
    // Takes the tab out of one group. An emptied group goes unless it is the last one; when the active
    // group goes, the group of the most recently used tab takes over, or with keepActiveGroup the
    // first group created.
    EditorLayout drop(const EditorTabId& tab, qint64 groupId, bool keepActiveGroup = false,
                      const EditorTabMru* mru = nullptr) const;
    // Rewrites file tabs through a map from old to new path key.
    EditorLayout rename(const QHash<QString, QString>& renames) const;
    // Drops tabs the list lacks from every group and appends the listed tabs no group holds to the
    // active group, without showing them.
    EditorLayout reconcile(const QList<EditorTabId>& tabs) const;

    bool isSameInstance(const EditorLayout& other) const { return d_ == other.d_; }
    // Groups compare as a map: their creation order does not count.
    bool operator==(const EditorLayout& other) const;
    // "EditorLayout(Leaf(1), EditorGroup(1, [file:a], active: file:a), active: 1)", groups in leaf order.
    QString toString() const;

private:
    struct Data {
        EditorLayoutNode root;
        QList<EditorGroup> groups;
        qint64 activeGroupId = 1;
        qint64 nextGroupId = 2;
    };

    explicit EditorLayout(Data data);
    EditorLayout replaceGroup(const EditorGroup& group) const;
    EditorLayout withActiveGroup(qint64 groupId) const;
    const EditorGroup* sourceOf(const EditorTabId& tab, qint64 groupId) const;
    EditorLayout reorder(const EditorGroup& group, const EditorTabId& tab, std::optional<qsizetype> index) const;
    qint64 mostRecentGroup(const QList<EditorGroup>& remaining, const EditorTabMru* mru) const;

    std::shared_ptr<const Data> d_;
};

size_t qHash(const EditorLayout& layout, size_t seed = 0);
void PrintTo(const EditorLayout& layout, std::ostream* out);

} // namespace varnel::editor_app
