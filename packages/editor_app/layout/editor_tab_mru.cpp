/*
 * Keeps tabs in order of use and picks a group's next active tab from that order. Each edit leaves
 * a tab listed at most once, which lets removeOne() drop it completely.
 */
#include "editor_app/layout/editor_tab_mru.h"

namespace varnel::editor_app {

void EditorTabMru::touch(const EditorTabId& tab)
{
    history_.removeOne(tab);
    history_.prepend(tab);
}

void EditorTabMru::forget(const EditorTabId& tab) { history_.removeOne(tab); }

void EditorTabMru::replace(const EditorTabId& tab, const EditorTabId& replacement)
{
    const auto position = history_.indexOf(tab);
    if (position < 0 || tab == replacement)
        return;
    // Overwriting first and then removing the other copy keeps the renamed tab's place: replacing
    // A by B in [C, A, B] gives [C, B, B], then [C, B]. The loop runs backwards so that a removal
    // does not shift entries still to be checked.
    history_[position] = replacement;
    for (qsizetype i = history_.size() - 1; i >= 0; --i) {
        if (i != position && history_.at(i) == replacement)
            history_.removeAt(i);
    }
}

std::optional<EditorTabId> EditorTabMru::nextActive(const EditorTabId& closed, const QList<EditorTabId>& tabs) const
{
    QList<EditorTabId> candidates;
    for (const auto& tab : tabs) {
        if (tab != closed)
            candidates.append(tab);
    }
    if (candidates.isEmpty())
        return std::nullopt;
    // The history covers tabs of other groups as well, so an entry counts only if it is among this
    // group's candidates.
    for (const auto& recent : history_) {
        if (recent != closed && candidates.contains(recent))
            return recent;
    }
    // With no history to go by, closing B in [A, B, C] picks A. Closing A gives position 0 and
    // falls through to B, as does a closed tab that is not in the list, at position -1.
    const auto position = tabs.indexOf(closed);
    if (position > 0)
        return tabs.at(position - 1);
    return candidates.first();
}

} // namespace varnel::editor_app
