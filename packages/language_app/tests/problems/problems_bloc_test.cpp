/*
 * Drives the problems bloc from outside: diagnostics and server states go in through the sink,
 * user actions go in as events, and the resulting state is read back. Two paths lead to a new
 * state. Events and document edits show at once or after pumping the coroutines, while sink
 * changes rebuild the list only when the test clock passes the refresh delay. Whatever the sink
 * holds before make() is already in the first state, so most setups publish first. The
 * user-visible messages are compared word for word, since they tell apart outcomes that share a
 * status.
 */
#include "language_app/problems/problems_bloc.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "editor/webeditor/varnel_monaco_transaction_unresolved.h"
#include "problem_fakes.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace varnel;
using namespace std::chrono_literals;
using core::DiagnosticSeverity;
using language_app::FiltersReset;
using language_app::ProblemEntryRef;
using language_app::ProblemQuickFixStatus;
using language_app::ProblemsBloc;
using language_app::ProblemSelected;
using language_app::ProblemsRefreshed;
using language_app::QuickFixApplied;
using language_app::QuickFixRequested;
using language_app::SeverityToggled;
using ui::VarnelProblemEntry;
using ui::VarnelProblemSeverity;
using lsp::LspQuickFix;
using lsp::LspQuickFixResult;
using varnel::testing::diagnosticAt;
using varnel::testing::editAt;
using varnel::testing::pumpUntil;
using varnel::testing::typeInto;
using varnel::testing::undoSteps;

namespace {

// The fixture's path mapping drops "/work/", so this URI becomes "lib/a.dart", the key under which
// the registry holds the document.
const QString uriA = QStringLiteral("file:///work/lib/a.dart");
const QString uriB = QStringLiteral("file:///work/lib/b.dart");
const QString pathA = QStringLiteral("lib/a.dart");
const QString textA = QStringLiteral("var a = 1\nvar b = 2");

// Shown as soon as the code, the diagnostics or the server status moves away from what the fixes
// were made for.
const QString staleCode = QStringLiteral("코드가 바뀌어 수정 제안이 만료되었습니다. 다시 조회해 주세요.");
// Replaces the message above once the delayed refresh has taken in the change of diagnostics or
// server status.
const QString staleDiagnostics = QStringLiteral("진단이나 언어 서버 상태가 바뀌었습니다. 다시 조회해 주세요.");

LspQuickFix fixWith(QList<lsp::LspTextEdit> edits, std::optional<qint64> version = std::nullopt)
{
    return LspQuickFix{QStringLiteral("Fix"), std::move(edits), std::nullopt, version};
}

// Puts ";" behind the nine characters of the first line of textA.
const LspQuickFix addSemicolon = fixWith({editAt(0, 9, 0, 9, QStringLiteral(";"))});

class ProblemsBlocTest : public ::testing::Test {
public:
    void TearDown() override
    {
        if (bloc)
            bloc->close();
    }

    void make()
    {
        // The bloc borrows the sink and the clock, both owned by the fixture. For uriA the path is
        // "/work/lib/a.dart", and cutting the first six characters gives pathA.
        bloc = std::make_unique<ProblemsBloc>(
            harness.useCase, [](const QString& uri) { return QUrl(uri).path().mid(QStringLiteral("/work/").size()); }, &sink, &time);
        // Connected after construction, so `changes` counts what follows the first state and not
        // the building of it.
        QObject::connect(bloc.get(), &ProblemsBloc::stateChanged, [this] { ++changes; });
    }

    void publish(const QString& uri, const QList<core::Diagnostic>& diagnostics) { sink.publish(QUrl(uri), diagnostics); }
    // Moves the bloc's clock by exactly one delay, enough for a refresh already pending. The
    // harness has a separate clock for its registry, which does not move here.
    void refreshNow() { time.advance(ProblemsBloc::refreshDelay); }
    const language_app::ProblemsState& state() const { return bloc->state(); }
    ProblemQuickFixStatus status() const { return state().quickFix()->status; }
    // A state without a message reads as an empty string, which lets the tables below use
    // QString() for "no message".
    QString message() const { return state().quickFix()->message.value_or(QString()); }

    void waitWhileLoading()
    {
        // A failed assertion leaves this helper but not the test that called it, so later checks
        // still run and may fail as well.
        ASSERT_TRUE(pumpUntil([this] { return status() != ProblemQuickFixStatus::loading; }));
    }

    // A running server, one open document with one problem, fixes listed for it.
    void readyWith(QList<LspQuickFix> fixes)
    {
        document = harness.registry.open(pathA, textA);
        sink.serverStatus(core::LanguageServerRunning{});
        publish(uriA, {diagnosticAt(0, 9, QStringLiteral("Expected ';'"))});
        // Built after publishing, so the first state already has the entry and no refresh is
        // needed before asking for fixes.
        make();
        harness.answer = LspQuickFixResult::success(std::move(fixes));
        bloc->add(QuickFixRequested{state().entries().first()});
        waitWhileLoading();
        ASSERT_EQ(status(), ProblemQuickFixStatus::ready);
    }

    // Members are destroyed from the last to the first, so the bloc goes before the clock, the
    // harness and the sink it points to.
    editor::VarnelDiagnosticsSink sink;
    varnel::testing::QuickFixHarness harness;
    varnel::testing::FakeTime time;
    std::unique_ptr<ProblemsBloc> bloc;
    std::shared_ptr<editor::EditorDocument> document;
    int changes = 0;
};

TEST_F(ProblemsBlocTest, FirstStateAlreadyHoldsWhatTheSinkHeldBefore)
{
    sink.serverStatus(core::LanguageServerRunning{});
    publish(uriA, {diagnosticAt(2, 4, QStringLiteral("Undefined name"), DiagnosticSeverity::error, QStringLiteral("undefined_identifier")),
                   diagnosticAt(0, 0, QStringLiteral("Unused import"), DiagnosticSeverity::warning)});
    publish(uriB, {diagnosticAt(5, 1, QStringLiteral("Prefer const"), DiagnosticSeverity::hint)});
    make();

    const QList<VarnelProblemEntry> expected{
        {pathA, 3, 5, VarnelProblemSeverity::error, QStringLiteral("Undefined name"), QStringLiteral("undefined_identifier")},
        {pathA, 1, 1, VarnelProblemSeverity::warning, QStringLiteral("Unused import"), std::nullopt},
        {QStringLiteral("lib/b.dart"), 6, 2, VarnelProblemSeverity::hint, QStringLiteral("Prefer const"), std::nullopt},
    };
    ASSERT_EQ(state().entries().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(*state().entries()[i], expected[i]);
    EXPECT_EQ(state().serverStatus(), core::LanguageServerStatus(core::LanguageServerRunning{}));
    EXPECT_FALSE(state().selected());
    EXPECT_EQ(state().countOf(VarnelProblemSeverity::hint), 1);
    // The entry carries a display path; the bloc still finds the diagnostic, with its full URI,
    // from the entry.
    EXPECT_EQ(bloc->diagnosticFor(state().entries()[2])->uri, uriB);
}

TEST_F(ProblemsBlocTest, AnEmptySinkGivesTheInitialState)
{
    make();
    EXPECT_TRUE(state().isEmpty());
    EXPECT_EQ(state(), language_app::ProblemsState::initial());
    // The first state is there without a change signal.
    EXPECT_EQ(changes, 0);
}

TEST_F(ProblemsBlocTest, ABurstOfSinkNotificationsGivesOneRefreshAHundredMillisecondsAfterItsFirst)
{
    make();
    publish(uriA, {diagnosticAt(0, 0, QStringLiteral("one"))});
    time.advance(40ms);
    publish(uriA, {diagnosticAt(0, 0, QStringLiteral("two"))});
    time.advance(40ms);
    sink.serverStatus(core::LanguageServerRunning{});
    // 40 + 40 + 19 is 99ms after the first notification, one short of the delay. Were the delay
    // restarted by each notification, the next millisecond would bring nothing and the refresh
    // would come at 180ms.
    time.advance(19ms);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(state().isEmpty());

    time.advance(1ms);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(state().entries().size(), 1);
    // The refresh reads what the sink holds when it runs, so "one" is never shown.
    EXPECT_EQ(state().entries().first()->message, QStringLiteral("two"));
    EXPECT_EQ(state().serverStatus(), core::LanguageServerStatus(core::LanguageServerRunning{}));
    // The later notifications joined the pending refresh and left none of their own behind.
    time.advance(1s);
    EXPECT_EQ(changes, 1);
}

TEST_F(ProblemsBlocTest, RepublishingOneDocumentRebuildsOnlyItsEntries)
{
    publish(uriA, {diagnosticAt(0, 0, QStringLiteral("a1")), diagnosticAt(1, 0, QStringLiteral("a2"))});
    publish(uriB, {diagnosticAt(0, 0, QStringLiteral("b1"))});
    make();
    // Kept to compare entries by identity: an unchanged document must keep the very same entry
    // objects, as selection and diagnostic lookup depend on them.
    const QList<ProblemEntryRef> before = state().entries();

    publish(uriB, {diagnosticAt(0, 0, QStringLiteral("b1"))});
    refreshNow();
    const QList<ProblemEntryRef> after = state().entries();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    // The republished diagnostic is equal, yet its entry is a new object.
    EXPECT_NE(after[2], before[2]);
    EXPECT_EQ(*after[2], *before[2]);
    // An entry that has left the list no longer leads to a diagnostic, even though an equal one
    // has taken its place.
    EXPECT_FALSE(bloc->diagnosticFor(before[2]));

    // An empty list removes the document's entries and leaves those of the other document
    // untouched.
    publish(uriA, {});
    refreshNow();
    EXPECT_EQ(state().entries(), QList<ProblemEntryRef>({after[2]}));
    EXPECT_FALSE(bloc->diagnosticFor(before[0]));
}

TEST_F(ProblemsBlocTest, SelectionFollowsItsDiagnosticAndIsDroppedWhenAmbiguous)
{
    // Published twice, it gives two entries with equal content that differ only in identity. The
    // second is selected so that a search by content, which would stop at the first, is noticed.
    const auto twin = diagnosticAt(3, 2, QStringLiteral("Dead code"), DiagnosticSeverity::warning);
    publish(uriA, {twin, twin});
    make();
    const ProblemEntryRef second = state().entries()[1];
    bloc->add(ProblemSelected{second});
    EXPECT_EQ(state().selected(), second);

    // Another document changes: the equal twin is passed over for the one with the same diagnostic.
    publish(uriB, {diagnosticAt(0, 0, QStringLiteral("other"))});
    refreshNow();
    EXPECT_EQ(state().selected(), second);

    // One equal entry left in a new list: it takes the selection.
    publish(uriA, {twin, diagnosticAt(9, 0, QStringLiteral("else"))});
    refreshNow();
    // The selection moves from the second place to the first, since exactly one entry of the new
    // list equals the old one.
    EXPECT_EQ(state().selected(), state().entries()[0]);

    publish(uriA, {twin, twin});
    // Now two new entries match equally well and neither is the old object, so the selection is
    // dropped rather than guessed, and the quick fix state goes back to idle with it.
    refreshNow();
    EXPECT_FALSE(state().selected());
    EXPECT_EQ(status(), ProblemQuickFixStatus::idle);
}

TEST_F(ProblemsBlocTest, FiltersHideTheSelectionAndIgnoreHiddenOrOutdatedEntries)
{
    publish(uriA, {diagnosticAt(0, 0, QStringLiteral("e")), diagnosticAt(1, 0, QStringLiteral("w"), DiagnosticSeverity::warning)});
    make();
    const ProblemEntryRef error = state().entries()[0];
    const ProblemEntryRef warning = state().entries()[1];
    bloc->add(ProblemSelected{error});

    // A toggle takes a shown severity out of view. The selected error stays because it is still
    // visible, and the count goes on including hidden entries.
    bloc->add(SeverityToggled{VarnelProblemSeverity::warning});
    EXPECT_EQ(state().selected(), error);
    EXPECT_EQ(state().visibleEntries(), QList<ProblemEntryRef>({error}));
    EXPECT_EQ(state().countOf(VarnelProblemSeverity::warning), 1);

    // The warning is hidden, so selecting it has no effect.
    bloc->add(ProblemSelected{warning});
    EXPECT_EQ(state().selected(), error);
    // Equal in content but not an entry of the list. The state keeps the listed object and does
    // not take the copy.
    bloc->add(ProblemSelected{std::make_shared<const VarnelProblemEntry>(*error)});
    EXPECT_EQ(state().selected(), error);

    // Hiding the selected entry's own severity clears the selection and its quick fix state.
    bloc->add(SeverityToggled{VarnelProblemSeverity::error});
    EXPECT_FALSE(state().selected());
    EXPECT_EQ(status(), ProblemQuickFixStatus::idle);
    EXPECT_TRUE(state().visibleEntries().isEmpty());

    bloc->add(FiltersReset{});
    EXPECT_EQ(state().selectedSeverities(), language_app::ProblemsState::allSeverities());
}

TEST_F(ProblemsBlocTest, ARequestWithoutARunningServerIsUnavailableAtOnce)
{
    const QList<core::LanguageServerStatus> statuses{core::LanguageServerStarting{}, core::LanguageServerAbsent{QStringLiteral("no dart")},
                                                     core::LanguageServerExited{1}};
    harness.registry.open(pathA, textA);
    publish(uriA, {diagnosticAt(0, 0, QStringLiteral("e"))});
    for (const auto& serverStatus : statuses) {
        SCOPED_TRACE(core::toString(serverStatus).toStdString());
        sink.serverStatus(serverStatus);
        // A new bloc for each status, made after the sink has it, so the first state already knows
        // the server is not running.
        make();
        bloc->add(QuickFixRequested{state().entries().first()});
        // Checked without pumping: the answer is given while the event is handled, and the request
        // count at the end shows that no server call was made.
        EXPECT_EQ(status(), ProblemQuickFixStatus::unavailable);
        EXPECT_EQ(message(), QStringLiteral("언어 서버가 실행 중일 때 빠른 수정을 조회할 수 있습니다."));
        EXPECT_EQ(state().selected(), state().entries().first());
        bloc->close();
    }
    EXPECT_EQ(harness.serverRequests, 0);
}

TEST_F(ProblemsBlocTest, TurnsEachServerAnswerIntoItsQuickFixState)
{
    const LspQuickFix disabled{QStringLiteral("Nope"), {}, QStringLiteral("why"), std::nullopt};
    struct Case {
        LspQuickFixResult answer;
        ProblemQuickFixStatus status;
        QString message;
    };
    // A list holding nothing but disabled fixes still counts as ready, with a message pointing to
    // their reasons, while an empty list counts as none. The failure row's own text, "timeout", is
    // not shown to the user.
    const QList<Case> cases{
        {LspQuickFixResult::success({addSemicolon}), ProblemQuickFixStatus::ready, QString()},
        {LspQuickFixResult::success({disabled}), ProblemQuickFixStatus::ready, QStringLiteral("제안을 적용할 수 없습니다. 각 제안의 사유를 확인해 주세요.")},
        {LspQuickFixResult::success({}), ProblemQuickFixStatus::none, QStringLiteral("이 문제에 사용할 수 있는 빠른 수정이 없습니다.")},
        {LspQuickFixResult::unsupported(), ProblemQuickFixStatus::unsupported, QStringLiteral("이 언어 서버는 빠른 수정을 지원하지 않습니다.")},
        {LspQuickFixResult::failure(QStringLiteral("timeout")), ProblemQuickFixStatus::failure,
         QStringLiteral("빠른 수정을 조회하지 못했습니다. 다시 조회해 주세요.")},
    };
    harness.registry.open(pathA, textA);
    sink.serverStatus(core::LanguageServerRunning{});
    publish(uriA, {diagnosticAt(0, 9, QStringLiteral("Expected ';'"))});
    make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toString().toStdString());
        harness.answer = c.answer;
        bloc->add(QuickFixRequested{state().entries().first()});
        // Loading is set before add returns, so the wait below cannot mistake the previous case's
        // status for the new one.
        EXPECT_EQ(status(), ProblemQuickFixStatus::loading);
        waitWhileLoading();
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(message(), c.message);
        // Disabled fixes are kept in the state too, so the view can show why they cannot be
        // applied.
        EXPECT_EQ(state().quickFix()->fixes.size(), c.answer.fixes.size());
    }
}

TEST_F(ProblemsBlocTest, AnUnreadableDocumentOrAFailedRequestEndsInAFailure)
{
    sink.serverStatus(core::LanguageServerRunning{});
    publish(uriA, {diagnosticAt(0, 0, QStringLiteral("e"))});
    make();
    // No document is open yet, so the open hook answers false and preparing gives no snapshot.
    bloc->add(QuickFixRequested{state().entries().first()});
    waitWhileLoading();
    EXPECT_EQ(message(), QStringLiteral("파일을 읽을 수 없어 빠른 수정을 조회하지 못했습니다."));

    harness.registry.open(pathA, textA);
    // An ordinary exception from the request becomes the general failure message, without its own
    // text.
    harness.serverFailure = [] { throw std::runtime_error("pipe broke"); };
    bloc->add(QuickFixRequested{state().entries().first()});
    waitWhileLoading();
    EXPECT_EQ(message(), QStringLiteral("빠른 수정을 조회하지 못했습니다. 다시 조회해 주세요."));

    // A StateError is read differently: it means the state the request relied on has gone, so the
    // user is told that the suggestions have expired.
    harness.serverFailure = [] { throw varnel::StateError(QStringLiteral("closed meanwhile")); };
    bloc->add(QuickFixRequested{state().entries().first()});
    waitWhileLoading();
    EXPECT_EQ(message(), staleCode);
}

TEST_F(ProblemsBlocTest, AppliesAFixIntoTheBufferWithoutSavingAndIgnoresItsOwnEdit)
{
    // The second fix replaces "var" with "var" and serves below as the fix that changes nothing.
    readyWith({addSemicolon, fixWith({editAt(0, 0, 0, 3, QStringLiteral("var"))})});
    const ProblemEntryRef selected = state().selected();
    bloc->add(QuickFixApplied{state().quickFix()->fixes[0]});
    ASSERT_TRUE(pumpUntil([this] { return status() != ProblemQuickFixStatus::ready; }));
    // The edit changes the document the fixes were made for, as typing would, yet the result is
    // applied and not stale.
    EXPECT_EQ(status(), ProblemQuickFixStatus::applied);
    EXPECT_EQ(message(), QStringLiteral("빠른 수정을 적용했습니다. 파일은 저장하지 않았습니다."));
    EXPECT_EQ(document->text(), QStringLiteral("var a = 1;\nvar b = 2"));
    EXPECT_EQ(state().selected(), selected);

    // A fix that changes nothing, asked anew against the new text.
    bloc->add(QuickFixRequested{selected});
    waitWhileLoading();
    ASSERT_EQ(state().quickFix()->fixes.size(), 2) << state().toString().toStdString();
    bloc->add(QuickFixApplied{state().quickFix()->fixes[1]});
    ASSERT_TRUE(pumpUntil([this] { return status() != ProblemQuickFixStatus::ready; }));
    EXPECT_EQ(message(), QStringLiteral("수정할 내용이 없습니다. 파일은 저장하지 않았습니다."));
    // The one step comes from the first fix; the fix without a change added none.
    EXPECT_EQ(undoSteps(*document), 1);
}

TEST_F(ProblemsBlocTest, TypingAfterTheFixesAreReadyMakesThemStale)
{
    readyWith({addSemicolon});
    // Held from the time the fixes were ready, so that it can still be offered once they are
    // stale.
    const auto fix = state().quickFix()->fixes[0];
    // typeInto settles the document itself, so the stale status can be checked with no pumping and
    // no clock.
    typeInto(*document, QStringLiteral("var a = 12\nvar b = 2"));
    EXPECT_EQ(status(), ProblemQuickFixStatus::stale);
    EXPECT_EQ(message(), staleCode);

    // Offering the old fix must leave the typed text as it is.
    bloc->add(QuickFixApplied{fix});
    EXPECT_EQ(document->text(), QStringLiteral("var a = 12\nvar b = 2"));
}

TEST_F(ProblemsBlocTest, RefusesAFixComputedForAnotherVersionAndOverlappingEdits)
{
    // The document was opened at version 1, so a fix for version 5 does not belong to it. The
    // edits of the second fix share columns 3 and 4.
    readyWith({fixWith({editAt(0, 9, 0, 9, QStringLiteral(";"))}, 5),
               fixWith({editAt(0, 0, 0, 5, QStringLiteral("x")), editAt(0, 3, 0, 6, QStringLiteral("y"))})});
    // The version is compared while the event is handled, so the message is there without a wait.
    bloc->add(QuickFixApplied{state().quickFix()->fixes[0]});
    EXPECT_EQ(message(), staleCode);

    // The refusal left the fixes stale, so they have to be fetched again before the second one can
    // be tried.
    bloc->add(QuickFixRequested{state().selected()});
    waitWhileLoading();
    bloc->add(QuickFixApplied{state().quickFix()->fixes[1]});
    // Overlapping edits come to light later, inside the running apply, hence the wait. They end as
    // a failure about the range and not as stale code.
    ASSERT_TRUE(pumpUntil([this] { return status() != ProblemQuickFixStatus::ready; }));
    EXPECT_EQ(status(), ProblemQuickFixStatus::failure);
    EXPECT_EQ(message(), QStringLiteral("수정 범위가 올바르지 않아 적용하지 못했습니다. 다시 조회해 주세요."));
    EXPECT_EQ(document->text(), textA);
}

TEST_F(ProblemsBlocTest, ASecondApplyWhileOneIsInFlightIsIgnored)
{
    readyWith({addSemicolon});
    // Replaced after the fixes are ready, since preparing flushes too and would hang on an open
    // gate. It holds the first apply halfway while the others are added.
    harness.flushGate = varnel::Completer<>();
    const auto fix = state().quickFix()->fixes[0];
    bloc->add(QuickFixApplied{fix});
    bloc->add(QuickFixApplied{fix});
    EXPECT_EQ(harness.flushes, 2); // one while preparing, one for the first apply
    // An equal fix that is not one of the listed fixes is ignored as well.
    bloc->add(QuickFixApplied{std::make_shared<const LspQuickFix>(*fix)});

    harness.flushGate.complete();
    ASSERT_TRUE(pumpUntil([this] { return status() == ProblemQuickFixStatus::applied; }));
    // Still two after everything has run, so the ignored applies were not queued for later either.
    EXPECT_EQ(harness.flushes, 2);
    EXPECT_EQ(undoSteps(*document), 1);
}

TEST_F(ProblemsBlocTest, AServerStatusChangeMakesReadyFixesStaleThenReportsTheChangeOnRefresh)
{
    readyWith({addSemicolon});
    const ProblemEntryRef selected = state().selected();
    sink.serverStatus(core::LanguageServerExited{1});
    // The ready fixes are marked at once, ahead of the delayed refresh, so they cannot be applied
    // in between.
    EXPECT_EQ(message(), staleCode);

    // The refresh keeps the stale status but swaps the message for the one that names the real
    // change. The entries are the same objects, so the selection holds.
    refreshNow();
    EXPECT_EQ(status(), ProblemQuickFixStatus::stale);
    EXPECT_EQ(message(), staleDiagnostics);
    EXPECT_EQ(state().selected(), selected);
    EXPECT_EQ(state().serverStatus(), core::LanguageServerStatus(core::LanguageServerExited{1}));
}

TEST_F(ProblemsBlocTest, AnAnswerForADiagnosticThatWasReplacedMeanwhileIsDropped)
{
    document = harness.registry.open(pathA, textA);
    sink.serverStatus(core::LanguageServerRunning{});
    publish(uriA, {diagnosticAt(0, 9, QStringLiteral("Expected ';'"))});
    make();
    harness.serverGate = varnel::Completer<>();
    harness.answer = LspQuickFixResult::success({addSemicolon});
    bloc->add(QuickFixRequested{state().entries().first()});
    // The request must have reached the server hook before the diagnostic is replaced; otherwise
    // the test would cover preparing and not a late answer.
    ASSERT_TRUE(pumpUntil([this] { return harness.serverRequests == 1; }));

    // Equal in content, yet it counts as a replacement and makes the running request outdated.
    publish(uriA, {diagnosticAt(0, 9, QStringLiteral("Expected ';'"))});
    EXPECT_EQ(message(), staleCode);
    harness.serverGate.complete();
    // The condition never holds, so this just pumps for 20ms, giving the late answer time to
    // arrive and do harm if it were not dropped.
    varnel::testing::pumpUntil([] { return false; }, 20ms);
    EXPECT_EQ(message(), staleCode);
    EXPECT_TRUE(state().quickFix()->fixes.isEmpty());

    // The equal entry of the new list keeps the selection; the change itself is reported.
    refreshNow();
    EXPECT_EQ(state().selected(), state().entries().first());
    EXPECT_EQ(message(), staleDiagnostics);
}

TEST_F(ProblemsBlocTest, AnUnconfirmedEditorViewEditIsReportedApart)
{
    QStringList log;
    auto view = std::make_shared<varnel::testing::ScriptedEditorView>(QStringLiteral("A"), textA, &log);
    view->compensateFailure = [] { throw editor::VarnelMonacoTransactionUnresolved(QStringLiteral("undo")); };
    // The view refuses the commit and then cannot confirm its undo, so it is unknown what the view
    // now shows.
    view->commitVersion = std::nullopt;
    // Set before readyWith, because the views are captured while the fixes are being prepared.
    harness.views = language_app::ProblemQuickFixSnapshot::ViewList{view};
    readyWith({addSemicolon});
    bloc->add(QuickFixApplied{state().quickFix()->fixes[0]});
    ASSERT_TRUE(pumpUntil([this] { return status() != ProblemQuickFixStatus::ready; }));
    EXPECT_EQ(message(), QStringLiteral("편집기의 수정 결과를 확인하지 못했습니다. 공유 버퍼 반영을 보류했습니다. 다시 조회해 복구해 주세요."));
    // With a view in doubt the shared buffer is left unedited.
    EXPECT_EQ(document->text(), textA);
}

TEST_F(ProblemsBlocTest, AfterClosingNothingChangesTheState)
{
    document = harness.registry.open(pathA, textA);
    sink.serverStatus(core::LanguageServerRunning{});
    publish(uriA, {diagnosticAt(0, 9, QStringLiteral("Expected ';'"))});
    make();
    harness.serverGate = varnel::Completer<>();
    harness.answer = LspQuickFixResult::success({addSemicolon});
    bloc->add(QuickFixRequested{state().entries().first()});
    ASSERT_TRUE(pumpUntil([this] { return harness.serverRequests == 1; }));
    // Leaves a refresh pending next to the held request, so two kinds of late work are waiting
    // when the bloc closes.
    publish(uriA, {diagnosticAt(1, 0, QStringLiteral("later"))});
    // Copied after publishing, which already marks the request as stale; a copy taken earlier
    // would differ for that reason alone.
    const language_app::ProblemsState closed = state();
    const int changesBefore = changes;

    bloc->close();
    // From here each source of change gets its chance: the held answer, the refresh timer, then
    // two new events. The state must stay equal and no signal may be sent.
    harness.serverGate.complete();
    time.advance(1s);
    bloc->add(ProblemsRefreshed{});
    bloc->add(SeverityToggled{VarnelProblemSeverity::error});
    varnel::testing::pumpUntil([] { return false; }, 20ms);
    EXPECT_EQ(state(), closed);
    EXPECT_EQ(changes, changesBefore);
}

} // namespace
