// The layout's operations; the value itself and its queries are in editor_layout.cpp.
#include "editor_app/layout/editor_layout.h"

#include "editor_app/layout/editor_layout_tree.h"
#include "editor_app/layout/editor_tab_mru.h"

#include <algorithm>

namespace varnel::editor_app {

namespace {

// Without a history the rule falls back to the closed tab's neighbours, as an empty history does.
std::optional<EditorTabId> layoutNextActive(const QList<EditorTabId>& tabs, const EditorTabId& closed,
                                            const EditorTabMru* mru)
{
    return mru ? mru->nextActive(closed, tabs) : EditorTabMru().nextActive(closed, tabs);
}

// The result lies in 0..count, the range QList::insert accepts. With 3 tabs, no index and 9 both
// give 3, and -1 gives 0.
qsizetype clampedIndex(std::optional<qsizetype> index, qsizetype count)
{
    return std::clamp<qsizetype>(index.value_or(count), 0, count);
}

// The map is applied once, not followed: with a to b and b to c, a becomes b. Tabs that are not
// file tabs come back unchanged.
EditorTabId renamedTab(const EditorTabId& tab, const QHash<QString, QString>& renames)
{
    const auto* file = std::get_if<EditorFileTabId>(&tab);
    if (file && renames.contains(file->pathKey))
        return EditorFileTabId{renames.value(file->pathKey)};
    return tab;
}

} // namespace

EditorLayout EditorLayout::open(const EditorTabId& tab) const
{
    const auto& active = activeGroup();
    // Only the active group is asked; a tab held by another group is still appended here and is
    // then in both.
    if (active.holds(tab))
        return activate(tab, active.id);
    return replaceGroup(active.with(tab, active.tabs + QList<EditorTabId>{tab}));
}

EditorLayout EditorLayout::activate(const EditorTabId& tab, std::optional<qint64> inGroup) const
{
    std::optional<EditorGroup> chosen;
    // A named group that is missing or lacks the tab is no error: the search falls back to
    // groupOf.
    if (const auto* named = inGroup ? sourceOf(tab, *inGroup) : nullptr)
        chosen = *named;
    else
        chosen = groupOf(tab);
    if (!chosen)
        return *this;
    return replaceGroup(chosen->with(tab)).withActiveGroup(chosen->id);
}

EditorLayout EditorLayout::activateGroup(qint64 groupId) const
{
    if (groupId == d_->activeGroupId || !group(groupId))
        return *this;
    return withActiveGroup(groupId);
}

EditorLayout EditorLayout::drop(const EditorTabId& tab, qint64 groupId, bool keepActiveGroup,
                                const EditorTabMru* mru) const
{
    const auto* source = sourceOf(tab, groupId);
    if (!source)
        return *this;
    auto remainingTabs = source->tabs;
    remainingTabs.removeOne(tab);
    // The list passed on still contains the dropped tab, since its neighbours can only be found
    // from its place there. Dropping a tab that is not shown leaves the shown one alone.
    const auto active = source->activeTab == tab ? layoutNextActive(source->tabs, tab, mru) : source->activeTab;
    // The last group stays even when empty, because a layout needs at least one group.
    if (!remainingTabs.isEmpty() || d_->groups.size() == 1)
        return replaceGroup(source->with(active, remainingTabs));

    Data data = *d_;
    data.groups.removeIf([groupId](const EditorGroup& candidate) { return candidate.id == groupId; });
    // The group is already out of data.groups here, so neither choice can pick it.
    if (d_->activeGroupId == groupId)
        data.activeGroupId = keepActiveGroup ? data.groups.first().id : mostRecentGroup(data.groups, mru);
    // The leaf goes together with the group, so that tree and groups keep naming the same ids. If
    // removeLeaf yields no tree, the first remaining group becomes the root.
    data.root = removeLeaf(d_->root, groupId).value_or(EditorGroupLeaf{data.groups.first().id});
    return EditorLayout(std::move(data));
}

// Walks the history and takes the first entry that a remaining group holds. With history [c, a], a
// in group 1 and c in group 3, group 3 wins. Without a match, the first remaining group in leaf
// order is taken.
qint64 EditorLayout::mostRecentGroup(const QList<EditorGroup>& remaining, const EditorTabMru* mru) const
{
    if (mru) {
        for (const auto& recent : mru->history()) {
            for (const auto& candidate : remaining) {
                if (candidate.holds(recent))
                    return candidate.id;
            }
        }
    }
    // This layout's tree still has the leaf of the group being dropped; its id is not in
    // `remaining`, so it is passed over.
    for (const auto id : leafIds(d_->root)) {
        for (const auto& candidate : remaining) {
            if (candidate.id == id)
                return id;
        }
    }
    return remaining.first().id;
}

EditorLayout EditorLayout::split(const SplitRequest& request) const
{
    const auto* source = sourceOf(request.tab, request.source);
    if (!source || !group(request.beside))
        return *this;
    // A group's only tab cannot leave it for a group beside itself: the group would vanish.
    if (!request.copy && request.beside == source->id && source->tabs.size() == 1)
        return *this;

    Data data = *d_;
    // With a next id of 3, the new group gets 3 and the copy's next id becomes 4.
    const qint64 newId = data.nextGroupId++;
    data.root = insertBeside(d_->root, request.beside, EditorGroupLeaf{newId}, request.direction);
    // The group joins the list as soon as its leaf is in the tree, so the layout handed to drop is
    // consistent.
    data.groups.append(EditorGroup{newId, {}, std::nullopt});
    EditorLayout result(std::move(data));
    // keepActiveGroup is true because the new group becomes active right after this, which makes a
    // search through the history pointless. The history still decides what the source group shows
    // next.
    if (!request.copy)
        result = result.drop(request.tab, request.source, true, request.mru);
    return result.replaceGroup(EditorGroup{newId, {request.tab}, request.tab}).withActiveGroup(newId);
}

EditorLayout EditorLayout::move(const MoveRequest& request) const
{
    const auto* source = sourceOf(request.tab, request.source);
    const auto* target = group(request.target);
    if (!source || !target)
        return *this;
    // Both pointers lead into the same list, so equal addresses mean the same group.
    if (source == target)
        return reorder(*target, request.tab, request.index);

    // Dropping may remove the source group but not the target, which is a different group here.
    // The target is looked up again because its tabs must be placed in `result`, not in this
    // layout.
    const auto result = request.copy ? *this : drop(request.tab, request.source, true, request.mru);
    const auto& landing = *result.group(request.target);
    // The target already has the tab, so that entry is repositioned and shown instead of adding a
    // second one.
    if (landing.holds(request.tab))
        return result.reorder(landing, request.tab, request.index);
    auto tabs = landing.tabs;
    tabs.insert(clampedIndex(request.index, tabs.size()), request.tab);
    return result.replaceGroup(landing.with(request.tab, tabs)).withActiveGroup(landing.id);
}

// The index counts positions before the tab is taken out. In [a, b, c], moving a to 2 removes it
// at 0, which shifts the gap to 1 and gives [b, a, c]; moving c to 0 needs no shift. The tab must
// be in the group.
EditorLayout EditorLayout::reorder(const EditorGroup& group, const EditorTabId& tab, std::optional<qsizetype> index) const
{
    auto tabs = group.tabs;
    const auto destination = clampedIndex(index, tabs.size());
    const auto position = tabs.indexOf(tab);
    tabs.removeAt(position);
    tabs.insert(position < destination ? destination - 1 : destination, tab);
    return replaceGroup(group.with(tab, tabs)).withActiveGroup(group.id);
}

EditorLayout EditorLayout::close(const EditorFileTabId& tab, const EditorTabMru* mru) const
{
    auto result = *this;
    // groupsOf returns copies taken from the starting layout, so the drops do not disturb the
    // loop.
    for (const auto& holding : groupsOf(tab))
        result = result.drop(tab, holding.id, false, mru);
    return result;
}

EditorLayout EditorLayout::rename(const QHash<QString, QString>& renames) const
{
    if (renames.isEmpty())
        return *this;
    Data data = *d_;
    for (auto& slot : data.groups) {
        QList<EditorTabId> tabs;
        for (const auto& tab : slot.tabs) {
            // A file renamed onto a key the group already holds stays there once.
            const auto renamed = renamedTab(tab, renames);
            if (!tabs.contains(renamed))
                tabs.append(renamed);
        }
        // The shown tab goes through the same map, so it remains one of the tabs. Renaming a to b
        // in [a, b] with a shown leaves [b] with b shown.
        const auto active = slot.activeTab ? std::optional(renamedTab(*slot.activeTab, renames)) : std::nullopt;
        slot = slot.with(active, tabs);
    }
    return EditorLayout(std::move(data));
}

EditorLayout EditorLayout::reconcile(const QList<EditorTabId>& tabs) const
{
    auto result = *this;
    // Loops over the starting layout while `result` shrinks. With groups 1 [a] and 2 [b] and the
    // list [c], group 1 goes, group 2 stays as an empty last group, and c lands there.
    for (const auto& entry : d_->groups) {
        for (const auto& tab : entry.tabs) {
            if (!tabs.contains(tab))
                result = result.drop(tab, entry.id);
        }
    }
    QList<EditorTabId> missing;
    for (const auto& tab : tabs) {
        // A tab listed twice is added once. The check is against `result`, after the drops.
        if (!missing.contains(tab) && !result.groupOf(tab))
            missing.append(tab);
    }
    if (missing.isEmpty())
        return result;
    const auto& active = result.activeGroup();
    // Passing the current active tab back in keeps it shown; with() would clear it otherwise.
    return result.replaceGroup(active.with(active.activeTab, active.tabs + missing));
}

} // namespace varnel::editor_app
