// Programmatic edits through the page's journaled commits: the page and the document end with the
// same text, or the failure says the outcome is unknown.

#include "editor/tests/webeditor/surface_fixture.h"
#include "editor/webeditor/varnel_monaco_transaction_unresolved.h"

namespace varnel::editor::testing {

namespace {

using namespace std::chrono_literals;

// The two texts differ in one line, so comparing the page with before or fixed tells whether a
// commit landed, was undone or never ran.
class MonacoTransactionTest : public SurfaceFixture {
protected:
    const QString before = QStringLiteral("alpha\nbeta\n");
    const QString fixed = QStringLiteral("alpha\ngamma\n");

    std::shared_ptr<VarnelMonacoEditSnapshot> capture()
    {
        std::shared_ptr<VarnelMonacoEditSnapshot> snapshot = run(surface->captureEditSnapshot(QStringLiteral("a.txt")));
        EXPECT_TRUE(snapshot);
        return snapshot;
    }
    // The callback passed here returns true every time, so an empty result has to come from the
    // snapshot or the page, as when the text moved on after the capture.
    std::optional<qint64> commit(VarnelMonacoEditSnapshot& snapshot) { return run(snapshot.commit(fixed, [] { return true; })); }
    QString commitFailure(VarnelMonacoEditSnapshot& snapshot) { return failureOf(snapshot.commit(fixed, [] { return true; })); }
};

TEST_F(MonacoTransactionTest, ACommitSettledAndAppliedLeavesPageAndDocumentAlikeWithoutAnEcho)
{
    start();
    const auto snapshot = capture();
    EXPECT_EQ(snapshot->text(), before);
    const std::optional<qint64> version = commit(*snapshot);
    ASSERT_TRUE(version);
    EXPECT_EQ(page.text(uriA), fixed);
    // The order matters: the surface learns that the page already holds this text at this version
    // before the document changes to it. The document's change then needs no push, which the zero
    // count of applyText checks.
    snapshot->settle(fixed, *version);
    a.setText(fixed);
    snapshot->release();
    settle();
    EXPECT_EQ(page.calls.count(QStringLiteral("applyText")), 0);
    EXPECT_EQ(page.undoSteps(uriA), 1);
    // Mirroring goes on: the next document change is pushed again.
    a.setText(QStringLiteral("after\n"));
    settle();
    EXPECT_EQ(page.text(uriA), QStringLiteral("after\n"));
}

TEST_F(MonacoTransactionTest, ALostAnswerAfterTheEditLandedIsReadFromTheJournalAndCompensatedWithOneUndo)
{
    start();
    const auto snapshot = capture();
    // The page carries out the edit but its answer never arrives, so the commit fails for the
    // caller although the text has changed.
    page.loseAnswerOf << QStringLiteral("commitText");
    const QString failure = commitFailure(*snapshot);
    // A failed commit returns no id, so it is read from the page's own journal, whose keys are the
    // transaction ids. The message has to name that same id.
    const QString id = page.run(QStringLiteral("Array.from(window.__varnelOperations.keys())[0]")).toString();
    EXPECT_EQ(failure.toStdString(), QStringLiteral("Native commit acknowledgement failed (%1).").arg(id).toStdString());
    EXPECT_EQ(page.text(uriA), fixed);
    run(snapshot->compensate(fixed, std::nullopt));
    EXPECT_EQ(page.text(uriA), before);
    EXPECT_EQ(page.calls.count(QStringLiteral("rollbackTransaction")), 1);
    // A redo step shows that the old text came back through the editor's undo and was not written
    // over the top as a new edit.
    EXPECT_EQ(page.redoSteps(uriA), 1);
    snapshot->release();
    settle();
    EXPECT_EQ(a.text(), before);
}

TEST_F(MonacoTransactionTest, TypingBetweenCaptureAndCommitRejectsTheCommitAndReleaseMirrorsTheTyping)
{
    start();
    const auto snapshot = capture();
    page.type(uriA, 0, QStringLiteral("T"));
    // A stale capture is an ordinary refusal, an empty result and not an exception, and the typed
    // letter stays in the page.
    EXPECT_EQ(commit(*snapshot), std::nullopt);
    EXPECT_EQ(page.text(uriA), QStringLiteral("Talpha\nbeta\n"));
    // While the commit holds the model nothing is pulled, whatever the time.
    advance(500ms);
    EXPECT_EQ(a.text(), before);
    snapshot->release();
    settle();
    EXPECT_EQ(a.text(), QStringLiteral("Talpha\nbeta\n"));
}

TEST_F(MonacoTransactionTest, CompensationOverTypedTextIsAConflictThatKeepsTheTyping)
{
    start();
    const auto snapshot = capture();
    ASSERT_TRUE(commit(*snapshot));
    // The page now holds more than the text that compensate is given, so an undo would no longer
    // take back the commit alone. Both the typed T and the committed gamma stay, and the journal
    // records the conflict.
    page.type(uriA, 0, QStringLiteral("T"));
    run(snapshot->compensate(fixed, std::nullopt));
    EXPECT_EQ(page.text(uriA), QStringLiteral("Talpha\ngamma\n"));
    EXPECT_EQ(page.run(QStringLiteral("Array.from(window.__varnelOperations.values())[0].status")).toString(), QStringLiteral("rollbackConflict"));
    snapshot->release();
    settle();
    EXPECT_EQ(a.text(), QStringLiteral("Talpha\ngamma\n"));
}

TEST_F(MonacoTransactionTest, AReloadBetweenCommitAndCompensationLeavesTheOutcomeUnresolved)
{
    start();
    const auto snapshot = capture();
    ASSERT_TRUE(commit(*snapshot));
    // The journal lives on the page's window object and goes with the reload, so nothing is left
    // to say whether the edit stood.
    page.reload();
    bool unresolved = false;
    try {
        run(snapshot->compensate(fixed, std::nullopt));
    } catch (const VarnelMonacoTransactionUnresolved& failure) {
        // Only the start is compared, because the number after the prefix depends on how many
        // transactions ran earlier in the process.
        unresolved = failure.message().startsWith(QStringLiteral("Native transaction outcome is unresolved (varnel-"));
    }
    EXPECT_TRUE(unresolved);
    EXPECT_FALSE(snapshot->isCurrent());
    snapshot->release();
    settle();
    // The reopened model is a new one, built from the document's text.
    EXPECT_EQ(page.text(uriA), before);
}

TEST_F(MonacoTransactionTest, CaptureAndSettleRefuseAModelThatIsHeldOrGone)
{
    start();
    const auto first = capture();
    // Returns the message of the StateError, or an empty string when settle does not throw, which
    // then fails the comparison below.
    const auto settleFailure = [&] {
        try {
            first->settle(fixed, 1);
        } catch (const StateError& failure) {
            return failure.message();
        }
        return QString();
    };
    EXPECT_EQ(settleFailure(), QStringLiteral("The native model was closed."));
    ASSERT_TRUE(commit(*first));
    // The commit holds the model until it is released, so a new capture fails with an error. An
    // unknown path, checked last, gives a null snapshot instead.
    EXPECT_EQ(failureOf(surface->captureEditSnapshot(QStringLiteral("a.txt"))), QStringLiteral("A native commit is in progress."));
    // A second commit of the same snapshot never runs.
    EXPECT_EQ(commit(*first), std::nullopt);
    EXPECT_EQ(page.calls.count(QStringLiteral("commitText")), 1);
    EXPECT_EQ(run(surface->captureEditSnapshot(QStringLiteral("none.txt"))), nullptr);
}

TEST_F(MonacoTransactionTest, AFlushCompensatesATransactionLeftOpenAndThenPulls)
{
    start();
    const auto snapshot = capture();
    ASSERT_TRUE(commit(*snapshot));
    // The transaction was neither settled nor released. Pulling before undoing it would carry the
    // unsettled text into the document, so both sides must end with the old text.
    run(surface->flush(QStringLiteral("a.txt")));
    EXPECT_EQ(page.text(uriA), before);
    EXPECT_EQ(a.text(), before);
    // Released by the flush: a new capture is allowed.
    EXPECT_TRUE(capture());
}

TEST_F(MonacoTransactionTest, TransactionIdsGrowAcrossSurfaces)
{
    start();
    ASSERT_TRUE(commit(*capture()));
    FakeMonacoPage otherPage;
    VarnelMonacoSurface other(inputs(), time);
    run(other.onReady(&otherPage));
    const auto second = run(other.captureEditSnapshot(QStringLiteral("a.txt")));
    ASSERT_TRUE(second);
    ASSERT_TRUE(run(second->commit(fixed, {})));
    const auto idOf = [](FakeMonacoPage& p) {
        // Drops the seven characters of "varnel-" and reads the rest as a number, so "varnel-12"
        // gives 12.
        return p.run(QStringLiteral("Array.from(window.__varnelOperations.keys())[0]")).toString().mid(7).toLongLong();
    };
    // The second surface has its own page and journal, yet its id follows on from the first one's.
    // A counter kept by each surface would give both the same number.
    EXPECT_EQ(idOf(otherPage), idOf(page) + 1);
}

} // namespace

} // namespace varnel::editor::testing
