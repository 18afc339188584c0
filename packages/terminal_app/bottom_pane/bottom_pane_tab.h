#pragma once
// The bottom pane's three tabs, in the strip's order, and what the strip shows: each tab's text
// and the tab style the pane gives the kit's strip.

#include "base/enum_text.h"
#include "language_app/problems/problems_state.h"

#include "vexa_core/component/contracts/tabs/core_tabs_style.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::terminal_app {

VARNEL_ENUM(BottomPaneTab, terminal, problems, verificationLog)

// "터미널", "문제", "검증 로그".
QString labelOf(BottomPaneTab tab);

// The tab's text in the strip: the problems tab adds the number of errors and warnings of the
// state's entries (all of them, whatever the panel filters), or of `problems` without a state,
// and shows "문제" alone while there are none.
QString bottomPaneTabText(BottomPaneTab tab, const std::optional<language_app::ProblemsState>& state,
                          const QList<language_app::ProblemEntryRef>& problems);

// The strip's style under a text scale: 4 units beside the strip, tabs inset 12 beside and 6 above
// and below, a 1-unit line, 20 between tabs, and a height of 40 or 1.4 times the scaled 14 units
// when that is more (the strip scales that height by the text scale once more).
vexa_core::CoreTabsStyle bottomPaneTabsStyle(double textScale);

} // namespace varnel::terminal_app
