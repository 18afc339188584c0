/*
 * Checks how a quick fix snapshot is prepared from an open document and how applying a fix changes
 * the buffer, or leaves it alone. The base fixture opens one two-line document and runs the use
 * case's coroutines to their end, turning thrown errors into text that can be compared. Without
 * views the fix goes straight into the buffer; the derived fixture adds two scripted views that
 * share a log, so the order of commit, settle, compensate and release can be checked. Refusals are
 * checked by their message together with the buffer's text, its undo steps or the log.
 */
#include "language_app/problems/problem_quick_fix_snapshot.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "editor/webeditor/varnel_monaco_transaction_unresolved.h"
#include "problem_fakes.h"

#include <gtest/gtest.h>

using namespace varnel;
using language_app::ProblemQuickFixSnapshot;
using editor::VarnelMonacoTransactionUnresolved;
using ui::VarnelProblemEntry;
using lsp::LspQuickFix;
using varnel::testing::editAt;
using varnel::testing::expectFailure;
using varnel::testing::QuickFixHarness;
using varnel::testing::runTask;
using varnel::testing::ScriptedEditorView;
using varnel::testing::typeInto;
using varnel::testing::undoSteps;

namespace {

const QString path = QStringLiteral("lib/main.dart");

LspQuickFix semicolonFix(std::optional<qint64> version = std::nullopt)
{
    return LspQuickFix{QStringLiteral("Add ';'"), {editAt(0, 9, 0, 9, QStringLiteral(";"))}, std::nullopt, version};
}

class ProblemQuickFixSnapshotTest : public ::testing::Test {
public:
    void SetUp() override
    {
        document = harness.registry.open(path, QStringLiteral("var a = 1\nvar b = 2"));
    }

    // Gives null when the use case makes no snapshot. The entry's position is one-based, so 1, 1
    // is the very start of the document.
    std::shared_ptr<ProblemQuickFixSnapshot> prepare(std::function<bool()> isCurrent = [] { return true; })
    {
        return runTask(harness.useCase->prepare(VarnelProblemEntry{path, 1, 1, ui::VarnelProblemSeverity::error, QStringLiteral("Expected ';'"), std::nullopt}, std::move(isCurrent)));
    }

    // The second callback stands for the caller's own check that the apply is still wanted and
    // agrees every time, so a refusal here comes from the snapshot, the fix or the views.
    bool apply(const std::shared_ptr<ProblemQuickFixSnapshot>& snapshot, const LspQuickFix& fix, int* willApplyRuns = nullptr)
    {
        return runTask(snapshot->apply(fix, [willApplyRuns] { if (willApplyRuns) ++*willApplyRuns; }, [] { return true; }));
    }

    // A call that does not throw gives "no error", which makes a missing refusal readable in the
    // failure output. Errors outside the VarnelError family pass through and fail the test.
    QString applyError(const std::shared_ptr<ProblemQuickFixSnapshot>& snapshot, const LspQuickFix& fix)
    {
        try {
            apply(snapshot, fix);
        } catch (const varnel::VarnelError& error) {
            return error.text();
        }
        return QStringLiteral("no error");
    }

    QuickFixHarness harness;
    std::shared_ptr<editor::EditorDocument> document;
};

TEST_F(ProblemQuickFixSnapshotTest, AppliesAFixIntoTheOpenBufferOnce)
{
    const auto snapshot = prepare();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->text(), QStringLiteral("var a = 1\nvar b = 2"));
    EXPECT_EQ(snapshot->version(), 1);
    EXPECT_TRUE(snapshot->isCurrent());

    int willApplyRuns = 0;
    EXPECT_TRUE(apply(snapshot, semicolonFix(1), &willApplyRuns));
    EXPECT_EQ(document->text(), QStringLiteral("var a = 1;\nvar b = 2"));
    // The whole fix is one undo step, so a person takes it back at once.
    EXPECT_EQ(undoSteps(*document), 1);
    EXPECT_EQ(willApplyRuns, 1);
}

TEST_F(ProblemQuickFixSnapshotTest, AFixThatReproducesTheTextChangesNothing)
{
    const auto snapshot = prepare();
    // Replaces columns 0 to 3, "var", with "var": a valid edit whose result equals the old text.
    // Apply then answers false and adds no undo step.
    const LspQuickFix same{QStringLiteral("Keep"), {editAt(0, 0, 0, 3, QStringLiteral("var"))}, std::nullopt, std::nullopt};
    EXPECT_FALSE(apply(snapshot, same));
    EXPECT_EQ(undoSteps(*document), 0);
}

TEST_F(ProblemQuickFixSnapshotTest, RefusesAnOutdatedSnapshotBeforeAnythingChanges)
{
    struct Case {
        const char* name;
        std::function<void(ProblemQuickFixSnapshotTest&)> change;
        std::optional<qint64> fixVersion;
        QString expectedText;
    };
    const QString typed = QStringLiteral("var a = 12\nvar b = 2");
    const QString original = QStringLiteral("var a = 1\nvar b = 2");
    // Each row makes the snapshot outdated in its own way: other text, same text at a later
    // version, a new document under the same path, or a fix made for version 99 while the document
    // is at 1. Comparing texts alone would miss the last three.
    const QList<Case> cases{
        {"typed", [typed](auto& t) { typeInto(*t.document, typed); }, std::nullopt, typed},
        // Typed away and back: the text is the same, the version is not.
        {"version pushed", [typed, original](auto& t) {
             typeInto(*t.document, typed);
             typeInto(*t.document, original);
         },
         std::nullopt, original},
        {"reopened", [original](auto& t) {
             t.harness.registry.close(path);
             t.harness.registry.open(path, original);
         },
         std::nullopt, original},
        {"fix for another version", [](auto&) {}, 99, original},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a newly opened document, since earlier cases leave typed text or a
        // replaced document behind.
        harness.registry.close(path);
        document = harness.registry.open(path, original);
        const auto snapshot = prepare();
        ASSERT_TRUE(snapshot);
        c.change(*this);
        // Looked up again because the "reopened" case puts another document in the registry, and
        // `document` still points to the old one.
        const auto live = harness.registry.find(path);
        EXPECT_EQ(applyError(snapshot, semicolonFix(c.fixVersion)), QStringLiteral("Bad state: The Quick Fix snapshot is stale."));
        EXPECT_EQ(live->text(), c.expectedText);
    }
}

TEST_F(ProblemQuickFixSnapshotTest, RefusesDisabledAndMalformedFixes)
{
    const auto snapshot = prepare();
    // A reason in the third field is what marks a fix as disabled.
    const LspQuickFix disabled{QStringLiteral("Nope"), {}, QStringLiteral("not here"), std::nullopt};
    EXPECT_EQ(applyError(snapshot, disabled), QStringLiteral("Bad state: The Quick Fix is disabled."));

    const QList<std::pair<QList<lsp::LspTextEdit>, QString>> malformed{
        {{editAt(0, 0, 0, 5, QStringLiteral("x")), editAt(0, 3, 0, 6, QStringLiteral("y"))}, QStringLiteral("Text edits overlap.")},
        {{editAt(5, 0, 5, 0, QStringLiteral("x"))}, QStringLiteral("Text edit position is outside the buffer.")},
        {{editAt(0, 20, 0, 20, QStringLiteral("x"))}, QStringLiteral("Text edit column is outside the line.")},
        {{editAt(0, 4, 0, 2, QStringLiteral("x"))}, QStringLiteral("Text edit range is reversed.")},
    };
    for (const auto& [edits, message] : malformed) {
        SCOPED_TRACE(message.toStdString());
        EXPECT_EQ(applyError(snapshot, LspQuickFix{QStringLiteral("Bad"), edits, std::nullopt, std::nullopt}),
                  QStringLiteral("FormatException: ") + message);
    }
    // A rejected fix leaves no partial edit and does not use up the snapshot, which is why one
    // snapshot serves all the rows.
    EXPECT_EQ(undoSteps(*document), 0);
    EXPECT_TRUE(snapshot->isCurrent());
}

TEST_F(ProblemQuickFixSnapshotTest, PrepareGivesNoneWhenTheDocumentIsGoneOrTheRequestOvertaken)
{
    // The hook that opens the problem now answers false, though the document is still in the
    // registry.
    harness.opens = false;
    EXPECT_FALSE(prepare());
    harness.opens = true;

    EXPECT_FALSE(prepare([] { return false; }));

    // Overtaken during the wait for the event loop's turn.
    int asked = 0;
    // The check answers true four times and false from the fifth on, so the request is overtaken
    // midway. The number is tied to how often preparing asks: adding or removing a check there
    // moves the point this line tests.
    EXPECT_FALSE(prepare([&asked] { return ++asked < 5; }));

    harness.registry.close(path);
    EXPECT_FALSE(prepare());
}

TEST_F(ProblemQuickFixSnapshotTest, FlushesInputTypedIntoTheViewBeforeTheSnapshotIsTaken)
{
    // The flush hook types this into the document, which moves it from version 1 to 2. A snapshot
    // taken before the flush would hold the old text and be outdated at once.
    harness.pendingInput.insert(path, QStringLiteral("var a = 10\nvar b = 2"));
    const auto snapshot = prepare();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->text(), QStringLiteral("var a = 10\nvar b = 2"));
    EXPECT_EQ(snapshot->version(), 2);
    EXPECT_TRUE(snapshot->isCurrent());
}

// Adds two views to the snapshot, A before B, both writing to one log so that their calls can be
// compared as a single sequence.
class EditorViewProtocolTest : public ProblemQuickFixSnapshotTest {
public:
    std::shared_ptr<ProblemQuickFixSnapshot> prepareWithViews()
    {
        first = std::make_shared<ScriptedEditorView>(QStringLiteral("A"), document->text(), &log);
        second = std::make_shared<ScriptedEditorView>(QStringLiteral("B"), document->text(), &log);
        // Must be set before preparing, because the views are captured while the snapshot is made.
        harness.views = ProblemQuickFixSnapshot::ViewList{first, second};
        return prepare();
    }

    QStringList log;
    std::shared_ptr<ScriptedEditorView> first, second;
    const QString fixed = QStringLiteral("var a = 1;\nvar b = 2");
};

TEST_F(EditorViewProtocolTest, CommitsEveryViewThenSettlesThenEditsTheBuffer)
{
    const auto snapshot = prepareWithViews();
    EXPECT_TRUE(apply(snapshot, semicolonFix()));
    // Both commits come before the first settle, so no view is settled while another could still
    // refuse. The 7 is the version the scripted commit returns by default, handed back to the view
    // that gave it.
    EXPECT_EQ(log, QStringList({"A commit " + fixed, "B commit " + fixed, "A settle " + fixed + " @7", "B settle " + fixed + " @7",
                                "A release", "B release"}));
    EXPECT_EQ(document->text(), fixed);
}

TEST_F(EditorViewProtocolTest, ASnapshotIsNotCurrentOnceAViewLostItsModelOrText)
{
    const auto snapshot = prepareWithViews();
    // Changed after preparing, so the snapshot has to ask its views again. The empty log below
    // shows that the refusal comes before the first commit.
    second->current = false;
    EXPECT_FALSE(snapshot->isCurrent());
    EXPECT_EQ(applyError(snapshot, semicolonFix()), QStringLiteral("Bad state: The Quick Fix snapshot is stale."));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(EditorViewProtocolTest, CompensatesCommittedViewsInReverseWhenALaterViewRefuses)
{
    const auto snapshot = prepareWithViews();
    // An empty version is how a view refuses a commit. B is compensated as well, with no version
    // to name, and before A, which gets back the 7 it returned.
    second->commitVersion = std::nullopt;
    EXPECT_EQ(applyError(snapshot, semicolonFix()), QStringLiteral("Bad state: The native Quick Fix snapshot is stale."));
    EXPECT_EQ(log, QStringList({"A commit " + fixed, "B commit " + fixed, "B compensate @none", "A compensate @7", "A release", "B release"}));
    EXPECT_EQ(undoSteps(*document), 0);
}

TEST_F(EditorViewProtocolTest, RecoveryReportsWhatTheViewsCouldNotUndo)
{
    struct Case {
        const char* name;
        std::function<void(EditorViewProtocolTest&)> script;
        QString expected;
    };
    // Makes a callback that throws the error for a view whose outcome is unknown. It keeps only
    // the pointer to the detail, so pass string literals.
    const auto unresolved = [](const char* detail) { return [detail] { throw editor::VarnelMonacoTransactionUnresolved(QString::fromUtf8(detail)); }; };
    // In the first two rows B refuses and both compensations throw. An unresolved outcome hides
    // the plain failure beside it; plain failures are listed in the order they happen, B's "two"
    // before A's "one". In the last row B's commit throws as unresolved but both compensations
    // succeed, so the error can say that the edit was compensated.
    const QList<Case> cases{
        {"compensation unresolved wins", [unresolved](auto& t) {
             t.second->commitVersion = std::nullopt;
             t.first->compensateFailure = [] { throw varnel::StateError(QStringLiteral("plain")); };
             t.second->compensateFailure = unresolved("undo");
         },
         QStringLiteral("Bad state: Native transaction outcome is unresolved (undo).")},
        {"compensation failures listed", [](auto& t) {
             t.second->commitVersion = std::nullopt;
             t.first->compensateFailure = [] { throw varnel::StateError(QStringLiteral("one")); };
             t.second->compensateFailure = [] { throw varnel::StateError(QStringLiteral("two")); };
         },
         QStringLiteral("Bad state: Native compensation failed: [Bad state: two, Bad state: one]")},
        {"unconfirmed commit compensated", [unresolved](auto& t) { t.second->commitFailure = unresolved("ack"); },
         QStringLiteral("Bad state: Native acknowledgement failed; the edit was compensated.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // New views for each case, so failures scripted by the row before are gone. The document
        // needs no reopening because no case edits it.
        const auto snapshot = prepareWithViews();
        c.script(*this);
        EXPECT_EQ(applyError(snapshot, semicolonFix()), c.expected);
        // Only the end is compared, as the calls before it differ by case: the views are released
        // even when recovery itself fails.
        EXPECT_EQ(log.mid(log.size() - 2), QStringList({"A release", "B release"}));
        EXPECT_EQ(undoSteps(*document), 0);
    }
}

} // namespace
