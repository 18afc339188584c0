#pragma once
// One editor group: its tabs in tab-strip order and the tab it shows. The active tab is one of the
// tabs or none, and no tab is held twice.

#include "editor_app/layout/editor_tab_id.h"

#include <QList>
#include <QtGlobal>
#include <iosfwd>
#include <optional>

namespace varnel::editor_app {

struct EditorGroup {
    qint64 id = 0;
    QList<EditorTabId> tabs;
    std::optional<EditorTabId> activeTab;

    // The same group showing `active`, with `newTabs` in place of its tabs when given.
    EditorGroup with(std::optional<EditorTabId> active, std::optional<QList<EditorTabId>> newTabs = std::nullopt) const;
    bool holds(const EditorTabId& tab) const { return tabs.contains(tab); }

    bool operator==(const EditorGroup&) const = default;
    // "EditorGroup(2, [file:a, tool:preview], active: file:a)"; no active tab prints as null.
    QString toString() const;
};

size_t qHash(const EditorGroup& group, size_t seed = 0);
void PrintTo(const EditorGroup& group, std::ostream* out);

} // namespace varnel::editor_app
