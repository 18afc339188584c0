// The strip's texts: fixed labels, and the problems tab's count of errors and warnings over the
// state's entries whatever the panel filters, or over the given problems without a state; and the
// strip's style under a text scale.

#include "terminal_app/bottom_pane/bottom_pane_tab.h"

#include <gtest/gtest.h>

namespace varnel::terminal_app {
namespace {

using language_app::ProblemEntryRef;
using language_app::ProblemsState;
using ui::VarnelProblemSeverity;

// Checks the strip's labels and style as plain functions, without a scene. tabEntry builds a
// problem that differs from the others just in severity, and tabState wraps such problems in a
// state whose shown severities can be narrowed. The tests pass these to bottomPaneTabText and
// compare the whole label, so a wrong count and a stray zero both fail.
ProblemEntryRef tabEntry(VarnelProblemSeverity severity)
{
    return std::make_shared<const ui::VarnelProblemEntry>(
            ui::VarnelProblemEntry{QStringLiteral("lib/a.dart"), 1, 1, severity, QStringLiteral("m"), std::nullopt});
}

// The shown severities default to the full set; a case passes fewer to imitate a filter in the
// panel.
ProblemsState tabState(QList<ProblemEntryRef> entries, ProblemsState::Severities shown = ProblemsState::allSeverities())
{
    return ProblemsState(std::move(entries), core::LanguageServerRunning{}, nullptr, std::move(shown),
                         language_app::ProblemQuickFixState::idle());
}

TEST(BottomPaneTab, FixedLabelsInTheStripsOrder)
{
    EXPECT_EQ(bottomPaneTabText(BottomPaneTab::terminal, std::nullopt, {}), QStringLiteral("터미널"));
    EXPECT_EQ(bottomPaneTabText(BottomPaneTab::verificationLog, std::nullopt, {}), QStringLiteral("검증 로그"));
    // The numbers are positions in the strip. The pane's tests rely on them too, clicking tab.2
    // for the log and reading tabTexts()[1] for the problems.
    EXPECT_EQ(int(BottomPaneTab::terminal), 0);
    EXPECT_EQ(int(BottomPaneTab::problems), 1);
    EXPECT_EQ(int(BottomPaneTab::verificationLog), 2);
}

TEST(BottomPaneTab, ProblemsTabCountsErrorsAndWarnings)
{
    const auto error = tabEntry(VarnelProblemSeverity::error);
    const auto warning = tabEntry(VarnelProblemSeverity::warning);
    const auto info = tabEntry(VarnelProblemSeverity::info);
    const auto hint = tabEntry(VarnelProblemSeverity::hint);
    struct Case {
        const char* name;
        std::optional<ProblemsState> state;
        QList<ProblemEntryRef> problems;
        QString text;
    };
    // Four entries with one error and one warning give 2, as infos and hints do not count, and a
    // count of zero leaves the bare label. Where both sources are given, the state's single info
    // beats the list's error and warning, so no number appears.
    const QList<Case> cases{
            {"nothing", std::nullopt, {}, QStringLiteral("문제")},
            {"only infos and hints", tabState({info, hint, info}), {}, QStringLiteral("문제")},
            {"an error and a warning", tabState({error, info, warning, hint}), {}, QStringLiteral("문제 2")},
            {"filtered out by the panel", tabState({error, warning}, {VarnelProblemSeverity::info}), {}, QStringLiteral("문제 2")},
            {"the state wins over the problems", tabState({info}), {error, warning}, QStringLiteral("문제")},
            {"the problems without a state", std::nullopt, {error, warning, error, hint}, QStringLiteral("문제 3")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bottomPaneTabText(BottomPaneTab::problems, c.state, c.problems), c.text) << c.name;
}

TEST(BottomPaneTab, TabStyleSetsEveryFieldAndGrowsWithLargeText)
{
    const auto style = bottomPaneTabsStyle(1.0);
    EXPECT_EQ(style.dividerWidth, 1.0);
    EXPECT_EQ(style.padding, vexa_core::CoreEdgeInsets(4, 0, 4, 0));
    EXPECT_EQ(style.tabPadding, vexa_core::CoreEdgeInsets(12, 6, 12, 6));
    EXPECT_EQ(style.tabSpacing, 20.0);
    EXPECT_EQ(style.labelStyle, vexa_core::CoreTextStyle{});
    EXPECT_EQ(style.height, 40.0);
    // The label size is 14 times the scale and the line height 1.4 times that. A scale of 1.5
    // needs 1.4 × 21 = 29.4, so the minimum of 40 holds, while 2.5 needs 1.4 × 35 = 49 and the
    // strip grows.
    EXPECT_EQ(bottomPaneTabsStyle(1.5).height, 40.0) << "1.4 × 21 is still under 40";
    EXPECT_DOUBLE_EQ(*bottomPaneTabsStyle(2.5).height, 1.4 * 35);
}

} // namespace
} // namespace varnel::terminal_app
