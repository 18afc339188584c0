/*
 * Holds a layout as shared constant data and answers questions about its groups and tabs. Changing
 * methods copy the Data, edit the copy and wrap it in a new layout, so other holders of the old
 * one see no change. Lookups go through group(), and several dereference its result unchecked,
 * relying on the tree and the group list naming the same ids.
 */
#include "editor_app/layout/editor_layout.h"

#include "editor_app/layout/editor_layout_tree.h"

#include <QHashFunctions>
#include <QStringList>
#include <ostream>

namespace varnel::editor_app {

EditorLayout::EditorLayout() : EditorLayout(single({})) {}

EditorLayout::EditorLayout(Data data) : d_(std::make_shared<const Data>(std::move(data))) {}

EditorLayout EditorLayout::single(const QList<EditorTabId>& tabs)
{
    return EditorLayout(Data{EditorGroupLeaf{1}, {EditorGroup{1, tabs, std::nullopt}}, 1, 2});
}

// The pointer leads into the shared data and lasts only as long as some layout holding that data.
const EditorGroup* EditorLayout::group(qint64 groupId) const
{
    for (const auto& candidate : d_->groups) {
        if (candidate.id == groupId)
            return &candidate;
    }
    return nullptr;
}

// Needs activeGroupId to name an existing group; nothing is checked here.
const EditorGroup& EditorLayout::activeGroup() const { return *group(d_->activeGroupId); }

std::optional<EditorTabId> EditorLayout::activeTab() const { return activeGroup().activeTab; }

QList<EditorGroup> EditorLayout::groupsInOrder() const
{
    QList<EditorGroup> ordered;
    for (const auto id : leafIds(d_->root))
        ordered.append(*group(id));
    return ordered;
}

// With the tab in groups 1 and 2 and group 2 active, the answer is group 2, even if group 1 comes
// first in the tree.
std::optional<EditorGroup> EditorLayout::groupOf(const EditorTabId& tab) const
{
    if (activeGroup().holds(tab))
        return activeGroup();
    for (const auto id : leafIds(d_->root)) {
        if (group(id)->holds(tab))
            return *group(id);
    }
    return std::nullopt;
}

QList<EditorGroup> EditorLayout::groupsOf(const EditorFileTabId& tab) const
{
    QList<EditorGroup> holding;
    for (const auto& candidate : groupsInOrder()) {
        if (candidate.holds(tab))
            holding.append(candidate);
    }
    return holding;
}

// The group is replaced in its slot, which keeps the creation order. An id that matches no group
// leaves the groups as they were.
EditorLayout EditorLayout::replaceGroup(const EditorGroup& group) const
{
    Data data = *d_;
    for (auto& slot : data.groups) {
        if (slot.id == group.id)
            slot = group;
    }
    return EditorLayout(std::move(data));
}

EditorLayout EditorLayout::withActiveGroup(qint64 groupId) const
{
    Data data = *d_;
    data.activeGroupId = groupId;
    return EditorLayout(std::move(data));
}

// Null when the group does not exist or does not hold the tab, so the operations need one check
// for both.
const EditorGroup* EditorLayout::sourceOf(const EditorTabId& tab, qint64 groupId) const
{
    const auto* source = group(groupId);
    return source && source->holds(tab) ? source : nullptr;
}

bool EditorLayout::operator==(const EditorLayout& other) const
{
    if (d_ == other.d_)
        return true;
    // The next id counts too: layouts that look alike but would number their next group
    // differently are unequal.
    if (!(d_->root == other.d_->root) || d_->activeGroupId != other.d_->activeGroupId
        || d_->nextGroupId != other.d_->nextGroupId || d_->groups.size() != other.d_->groups.size())
        return false;
    // Ids are unique and the counts match, so finding each of these groups in the other layout is
    // enough.
    for (const auto& mine : d_->groups) {
        const auto* theirs = other.group(mine.id);
        if (!theirs || !(*theirs == mine))
            return false;
    }
    return true;
}

QString EditorLayout::toString() const
{
    QStringList groupTexts;
    for (const auto& ordered : groupsInOrder())
        groupTexts.append(ordered.toString());
    // The next group id is not printed, so two unequal layouts can have the same text.
    return QStringLiteral("EditorLayout(%1, %2, active: %3)")
        .arg(editor_app::toString(root()), groupTexts.join(QStringLiteral(", ")), QString::number(activeGroupId()));
}

size_t qHash(const EditorLayout& layout, size_t seed)
{
    const auto& groups = layout.groups();
    // The group hashes are combined without regard to order, because equality ignores creation
    // order and equal layouts must hash alike.
    return qHashMulti(seed, layout.root(), qHashRangeCommutative(groups.begin(), groups.end()),
                      layout.activeGroupId(), layout.nextGroupId());
}

void PrintTo(const EditorLayout& layout, std::ostream* out) { *out << layout.toString().toStdString(); }

} // namespace varnel::editor_app
