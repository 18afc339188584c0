/*
 * Supplies the tab strip's labels, the problem count appended to one of them, and the strip's
 * measurements.
 */
#include "terminal_app/bottom_pane/bottom_pane_tab.h"

#include <algorithm>

namespace varnel::terminal_app {

QString labelOf(BottomPaneTab tab)
{
    switch (tab) {
    case BottomPaneTab::terminal:
        return QStringLiteral("터미널");
    case BottomPaneTab::problems:
        return QStringLiteral("문제");
    case BottomPaneTab::verificationLog:
        // Leaves the switch for the return below, which also gives a value outside the enumerators
        // a label.
        break;
    }
    return QStringLiteral("검증 로그");
}

QString bottomPaneTabText(BottomPaneTab tab, const std::optional<language_app::ProblemsState>& state,
                          const QList<language_app::ProblemEntryRef>& problems)
{
    if (tab != BottomPaneTab::problems)
        return labelOf(tab);
    QList<ui::VarnelProblemEntry> entries;
    // A present state wins even when it has no entries; the list is not a fallback for an empty
    // state.
    for (const auto& entry : state ? state->entries() : problems) {
        // Null references are skipped, since each entry is dereferenced to copy it.
        if (entry)
            entries.append(*entry);
    }
    const qsizetype count = ui::varnelProblemBadgeCount(entries);
    return count == 0 ? labelOf(tab) : labelOf(tab) + QStringLiteral(" %1").arg(count);
}

vexa_core::CoreTabsStyle bottomPaneTabsStyle(double textScale)
{
    constexpr double baseHeight = 40;
    constexpr double textSize = 14;
    constexpr double lineFactor = 1.4;
    // The text term takes over only above a scale of about 2.04: at 2 it is 39.2 and the height
    // stays 40, at 2.5 it is 49.
    return vexa_core::CoreTabsStyle{
            .dividerWidth = 1,
            .padding = vexa_core::CoreEdgeInsets(4, 0, 4, 0),
            .tabPadding = vexa_core::CoreEdgeInsets(12, 6, 12, 6),
            .tabSpacing = 20,
            .height = std::max(baseHeight, lineFactor * textSize * textScale),
            .labelStyle = vexa_core::CoreTextStyle{},
    };
}

} // namespace varnel::terminal_app
