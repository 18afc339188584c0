#pragma once
// Small builders for layout tests: file tabs by key and trees grown through the layout's own split.

#include "editor_app/layout/editor_layout.h"

namespace varnel::editor_app::testing_support {

inline EditorTabId fileTab(const char* pathKey) { return EditorFileTabId{QString::fromUtf8(pathKey)}; }

inline QList<EditorTabId> fileTabs(std::initializer_list<const char*> pathKeys)
{
    QList<EditorTabId> tabs;
    for (const auto* key : pathKeys)
        tabs.append(fileTab(key));
    return tabs;
}

// Opens the tab in the active group, then moves it into a new group beside `beside`; the active
// group must hold another tab, or the split is refused.
inline EditorLayout addGroup(const EditorLayout& layout, qint64 beside, EditorSplitDirection direction,
                             const EditorTabId& tab)
{
    const auto opened = layout.open(tab);
    return opened.split({.tab = tab, .beside = beside, .direction = direction, .source = opened.activeGroupId()});
}

// Split(horizontal, [1, Split(vertical, [2, Split(horizontal, [3, 4])])]), group n holding "gn".
inline EditorLayout nestedFourGroups()
{
    auto layout = EditorLayout::single(fileTabs({"g1"}));
    layout = addGroup(layout, 1, EditorSplitDirection::right, fileTab("g2"));
    layout = addGroup(layout, 2, EditorSplitDirection::down, fileTab("g3"));
    return addGroup(layout, 3, EditorSplitDirection::right, fileTab("g4"));
}

} // namespace varnel::editor_app::testing_support
