// What the problems panel shows of a state and what its controls send: the toolbar's badges, total
// and reset button, the quick-fix area's texts and buttons, the empty states, and the rows' actions,
// with and without the callbacks.

#include "language_app/panel/varnel_problems_panel_controller.h"

#include <gtest/gtest.h>

namespace varnel::language_app {
namespace {

using ui::VarnelProblemEntry;
using ui::VarnelProblemSeverity;

// Entries made here share path, position and an empty last field, so two calls with the same
// severity and message give values that compare equal but are separate objects. The selection test
// further down relies on exactly that.
ProblemEntryRef panelEntry(VarnelProblemSeverity severity, const char* message)
{
    return std::make_shared<const VarnelProblemEntry>(
        VarnelProblemEntry{QStringLiteral("lib/a.dart"), 1, 1, severity, QString::fromUtf8(message), std::nullopt});
}

// The server is running in each state built here. The defaults show all severities, select nothing
// and leave the quick fix idle, so a test passes only what it is about. An explicit `{}` for
// `shown` is an empty set, not the default: `panelState(three, {})` hides every severity.
ProblemsState panelState(QList<ProblemEntryRef> entries, ProblemsState::Severities shown = ProblemsState::allSeverities(),
                         ProblemEntryRef selected = {}, QuickFixStateRef quickFix = ProblemQuickFixState::idle())
{
    return ProblemsState(std::move(entries), core::LanguageServerRunning{}, std::move(selected), std::move(shown), std::move(quickFix));
}

// Flattens each badge to `key=label`, with a trailing `*` when it is selected. Comparing the
// resulting lists checks the number, order, label and selection of the badges at once.
QStringList badgeTexts(const VarnelProblemsPanelController& panel)
{
    QStringList texts;
    for (const QVariant& badge : panel.badges()) {
        const QVariantMap map = badge.toMap();
        texts.append(map.value("key").toString() + QLatin1Char('=') + map.value("label").toString() +
                     (map.value("selected").toBool() ? QStringLiteral("*") : QString()));
    }
    return texts;
}

TEST(VarnelProblemsPanelController, ShowsTheToolbarAndEmptyStateForEachFilter)
{
    // One entry each of error, warning and hint and none of info, so the cases can show a badge
    // that counts zero beside badges that count one.
    const QList<ProblemEntryRef> three{panelEntry(VarnelProblemSeverity::error, "a"), panelEntry(VarnelProblemSeverity::warning, "b"),
                                       panelEntry(VarnelProblemSeverity::hint, "c")};
    // `total` and `reset` say whether the toolbar has those parts. `empty` is the kind of empty
    // state, and stays blank when there are rows to show.
    struct Case {
        const char* name;
        ProblemsState state;
        QStringList badges;
        bool total;
        bool reset;
        QString empty;
    };
    // Together the cases pin these rules. Error, warning and info have a badge even at zero, while
    // hint gets one only when a hint entry exists. Labels count entries whether or not their
    // severity is shown: with only info shown, error still reads 1. The reset button is missing
    // only when there are no entries and no filter is changed. Without entries the kind is
    // `empty_state` even if errors are hidden; with entries it is `no_severities` for an empty
    // filter and `no_matches` for a filter that fits none of them.
    const Case cases[] = {
        {"no entries, all shown", panelState({}),
         {"varnel.problems.severity.error=오류 0*", "varnel.problems.severity.warning=경고 0*", "varnel.problems.severity.info=정보 0*"},
         false, false, "empty_state"},
        {"no entries, errors hidden", panelState({}, {VarnelProblemSeverity::warning, VarnelProblemSeverity::info, VarnelProblemSeverity::hint}),
         {"varnel.problems.severity.error=오류 0", "varnel.problems.severity.warning=경고 0*", "varnel.problems.severity.info=정보 0*"},
         false, true, "empty_state"},
        {"entries, all shown", panelState(three),
         {"varnel.problems.severity.error=오류 1*", "varnel.problems.severity.warning=경고 1*", "varnel.problems.severity.info=정보 0*",
          "varnel.problems.severity.hint=힌트 1*"},
         true, true, ""},
        {"entries, none shown", panelState(three, {}),
         {"varnel.problems.severity.error=오류 1", "varnel.problems.severity.warning=경고 1", "varnel.problems.severity.info=정보 0",
          "varnel.problems.severity.hint=힌트 1"},
         true, true, "no_severities"},
        {"entries, only info shown", panelState(three, {VarnelProblemSeverity::info}),
         {"varnel.problems.severity.error=오류 1", "varnel.problems.severity.warning=경고 1", "varnel.problems.severity.info=정보 0*",
          "varnel.problems.severity.hint=힌트 1"},
         true, true, "no_matches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VarnelProblemsPanelController panel(c.state);
        EXPECT_EQ(badgeTexts(panel), c.badges);
        EXPECT_EQ(panel.hasTotal(), c.total);
        EXPECT_EQ(panel.showsReset(), c.reset);
        EXPECT_EQ(panel.emptyKind(), c.empty);
        // No case selects an entry, and the quick-fix area needs a selection.
        EXPECT_FALSE(panel.hasQuickFixArea());
    }
    EXPECT_EQ(VarnelProblemsPanelController(panelState(three)).totalText(), QStringLiteral("Σ 전체 3"));
    // The two filtered-out states have different titles: this one asks the user to pick a
    // severity, the next says that the picked ones have no problems.
    EXPECT_EQ(VarnelProblemsPanelController(panelState(three, {})).emptyTitle(), QStringLiteral("문제 유형을 선택해 주세요"));
    EXPECT_EQ(VarnelProblemsPanelController(panelState(three, {VarnelProblemSeverity::info})).emptyTitle(),
              QStringLiteral("선택한 유형의 문제 없음"));
}

TEST(VarnelProblemsPanelController, DescribesTheQuickFixAreaByStatus)
{
    const ProblemEntryRef error = panelEntry(VarnelProblemSeverity::error, "a");
    // Leaves the message unset by default, so that a status has to supply its own text unless a
    // test passes one.
    auto fixState = [](ProblemQuickFixStatus status, QList<QuickFixRef> fixes = {}, std::optional<QString> message = std::nullopt) {
        return std::make_shared<const ProblemQuickFixState>(ProblemQuickFixState{status, std::move(fixes), std::move(message)});
    };
    // Selects the error so that the area exists, and passes a dispatch callback that does nothing.
    // Without a callback the request button would be disabled whatever the status, and the checks
    // on it would say nothing about the status.
    auto withFix = [&](QuickFixStateRef quickFix) {
        return VarnelProblemsPanelController(panelState({error}, ProblemsState::allSeverities(), error, std::move(quickFix)),
                                             [](const ProblemsEvent&) {});
    };

    const VarnelProblemsPanelController idle = withFix(ProblemQuickFixState::idle());
    EXPECT_TRUE(idle.hasQuickFixArea());
    EXPECT_EQ(idle.requestLabel(), QStringLiteral("제안 조회"));
    EXPECT_TRUE(idle.requestEnabled());
    EXPECT_EQ(idle.quickFixStatusKey(), QStringLiteral("varnel.problems.quick_fix.idle"));
    EXPECT_EQ(idle.quickFixStatusText(), QStringLiteral("언어 서버가 제공하는 수정 제안을 조회할 수 있습니다."));

    // The message is set on purpose: while loading, the fixed progress text wins over it. The
    // button also changes its label to the one for asking again, and is disabled until the request
    // is over.
    const VarnelProblemsPanelController loading = withFix(fixState(ProblemQuickFixStatus::loading, {}, QStringLiteral("ignored")));
    EXPECT_EQ(loading.requestLabel(), QStringLiteral("다시 조회"));
    EXPECT_FALSE(loading.requestEnabled());
    EXPECT_EQ(loading.quickFixStatusText(), QStringLiteral("빠른 수정 조회 중…"));

    EXPECT_EQ(withFix(fixState(ProblemQuickFixStatus::ready)).quickFixStatusText(),
              QStringLiteral("적용할 수정을 선택해 주세요. 파일은 자동 저장하지 않습니다."));
    // A stale state shows its own message. The markup characters must come through unchanged, so
    // the controller neither strips nor escapes them.
    EXPECT_EQ(withFix(fixState(ProblemQuickFixStatus::stale, {}, QStringLiteral("<b>changed</b>"))).quickFixStatusText(),
              QStringLiteral("<b>changed</b>"));

    const lsp::LspTextEdit edit{QStringLiteral(";"), {}};
    // One fix of each sort: with an edit and no reason against it, with an edit but a reason that
    // blocks it, and without edits.
    const QList<QuickFixRef> fixes{std::make_shared<const lsp::LspQuickFix>(lsp::LspQuickFix{QStringLiteral("Add ';'"), {edit}}),
                                   std::make_shared<const lsp::LspQuickFix>(lsp::LspQuickFix{QStringLiteral("Rename"), {edit}, QStringLiteral("busy")}),
                                   std::make_shared<const lsp::LspQuickFix>(lsp::LspQuickFix{QStringLiteral("Nothing"), {}})};
    const QVariantList shown = withFix(fixState(ProblemQuickFixStatus::ready, fixes)).fixes();
    // Stops the test here on a wrong size, since the loop indexes three elements.
    ASSERT_EQ(shown.size(), 3);
    // A blocked fix shows its own reason, and a fix without edits gets a standard text. The usable
    // one has no note.
    const QStringList notes{QString(), QStringLiteral("busy"), QStringLiteral("적용할 텍스트 수정이 없습니다.")};
    for (int index = 0; index < 3; ++index) {
        const QVariantMap fix = shown.at(index).toMap();
        EXPECT_EQ(fix.value("key").toString(), QStringLiteral("varnel.problems.quick_fix_action.%1").arg(index));
        EXPECT_EQ(fix.value("title").toString(), fixes.at(index)->title);
        EXPECT_EQ(fix.value("note").toString(), notes.at(index));
        // Only the first fix has both an edit and no blocking reason. The second is disabled
        // despite its edit.
        EXPECT_EQ(fix.value("enabled").toBool(), index == 0);
    }
}

TEST(VarnelProblemsPanelController, SendsEventsOfTheVisibleRowsAndOpensThem)
{
    const ProblemEntryRef error = panelEntry(VarnelProblemSeverity::error, "a");
    const ProblemEntryRef warning = panelEntry(VarnelProblemSeverity::warning, "b");
    const ProblemEntryRef hint = panelEntry(VarnelProblemSeverity::hint, "c");
    const auto fix = std::make_shared<const lsp::LspQuickFix>(lsp::LspQuickFix{QStringLiteral("Add ';'"), {lsp::LspTextEdit{}}});
    const auto quickFix = std::make_shared<const ProblemQuickFixState>(ProblemQuickFixState{ProblemQuickFixStatus::ready, {fix}, std::nullopt});
    QList<ProblemsEvent> sent;
    QList<ProblemEntryRef> opened;
    // Hiding the warning makes the visible rows error at 0 and hint at 1, while index 1 of the
    // full list is the warning. Row calls that used the full list would therefore pick the wrong
    // entry, and the checks below would notice.
    VarnelProblemsPanelController panel(
        panelState({error, warning, hint}, {VarnelProblemSeverity::error, VarnelProblemSeverity::hint}, hint, quickFix),
        [&](const ProblemsEvent& event) { sent.append(event); }, [&](const ProblemEntryRef& entry) { opened.append(entry); });
    ASSERT_EQ(panel.visibleCount(), 2);

    panel.openAt(1);
    panel.requestQuickFixAt(1);
    // Takes no row: it asks for the selected entry, which is the hint as well.
    panel.requestQuickFix();
    panel.applyFix(0);
    panel.toggleSeverity(int(VarnelProblemSeverity::warning));
    panel.resetFilters();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), hint);
    // Six calls give five events, because opening a row goes to the other callback. The order of
    // the events is that of the calls.
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(std::get<QuickFixRequested>(sent.at(0)).entry, hint) << "the visible row 1 is the hint";
    EXPECT_EQ(std::get<QuickFixRequested>(sent.at(1)).entry, hint);
    // Compares pointers, so an equal copy of the fix would not pass.
    EXPECT_EQ(std::get<QuickFixApplied>(sent.at(2)).fix, fix) << "the listed fix itself";
    EXPECT_EQ(std::get<SeverityToggled>(sent.at(3)).severity, VarnelProblemSeverity::warning);
    EXPECT_TRUE(std::holds_alternative<FiltersReset>(sent.at(4)));

    EXPECT_FALSE(panel.isSelectedAt(0));
    EXPECT_TRUE(panel.isSelectedAt(1));
    // Row 1 is still the hint after the toggle and the reset were sent. The controller only
    // reports them; had it applied the reset itself, the warning would now be in row 1. The entry
    // comes back as a value inside a variant, hence the comparison by content.
    EXPECT_EQ(panel.entryAt(1).value<VarnelProblemEntry>(), *hint);
}

TEST(VarnelProblemsPanelController, OnlyTheSelectedObjectOfTwoEqualEntriesIsSelected)
{
    const ProblemEntryRef first = panelEntry(VarnelProblemSeverity::error, "same");
    const ProblemEntryRef second = panelEntry(VarnelProblemSeverity::error, "same");
    // Guards the premise: if the two differed in content, a selection compared by value would pass
    // the test too.
    ASSERT_EQ(*first, *second);
    const VarnelProblemsPanelController panel(panelState({first, second}, ProblemsState::allSeverities(), second));
    EXPECT_FALSE(panel.isSelectedAt(0));
    EXPECT_TRUE(panel.isSelectedAt(1));
}

TEST(VarnelProblemsPanelController, WithoutDispatchDisablesEverythingThatWouldSend)
{
    const ProblemEntryRef error = panelEntry(VarnelProblemSeverity::error, "a");
    const auto fix = std::make_shared<const lsp::LspQuickFix>(lsp::LspQuickFix{QStringLiteral("Add ';'"), {lsp::LspTextEdit{}}});
    const auto quickFix = std::make_shared<const ProblemQuickFixState>(ProblemQuickFixState{ProblemQuickFixStatus::ready, {fix}, std::nullopt});
    int opened = 0;
    // The dispatch callback is empty but the open callback is set, which separates what depends on
    // each of them.
    VarnelProblemsPanelController panel(panelState({error}, ProblemsState::allSeverities(), error, quickFix), {},
                                        [&](const ProblemEntryRef&) { ++opened; });
    EXPECT_FALSE(panel.canDispatch());
    EXPECT_FALSE(panel.requestEnabled());
    // The fix has an edit and no blocking reason, so the missing dispatch is the only thing that
    // can disable it.
    EXPECT_FALSE(panel.fixes().first().toMap().value("enabled").toBool());
    // Nothing to send to: these do nothing rather than fail.
    panel.toggleSeverity(0);
    panel.resetFilters();
    panel.requestQuickFix();
    panel.applyFix(0);
    panel.openAt(0);
    EXPECT_EQ(opened, 1) << "rows still open";
}

} // namespace
} // namespace varnel::language_app
