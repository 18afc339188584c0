#pragma once
// The editor session's tab history, most recently used first and without bound. The layout asks it
// which tab a group shows once its active tab leaves.

#include "editor_app/layout/editor_tab_id.h"

#include <QList>
#include <optional>

namespace varnel::editor_app {

class EditorTabMru {
public:
    // Moves the tab to the front, adding it when absent.
    void touch(const EditorTabId& tab);
    void forget(const EditorTabId& tab);
    // Puts `replacement` where `tab` stands, keeping its place in the history (a renamed file keeps
    // its recency); when `replacement` was already listed, that older entry goes. Absent `tab`: nothing.
    void replace(const EditorTabId& tab, const EditorTabId& replacement);
    QList<EditorTabId> history() const { return history_; }

    // The tab a group shows when `closed` leaves its `tabs`: the most recently used other tab of the
    // group, else the closed tab's left neighbour, else the tab that followed it; none when the
    // closed tab was the group's only one.
    std::optional<EditorTabId> nextActive(const EditorTabId& closed, const QList<EditorTabId>& tabs) const;

private:
    QList<EditorTabId> history_;
};

} // namespace varnel::editor_app
