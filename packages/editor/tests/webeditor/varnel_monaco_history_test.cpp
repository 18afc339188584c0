// Undo histories carried from one surface to the next through the handoff's mailbox.

#include "editor/tests/webeditor/surface_fixture.h"
#include "editor/webeditor/varnel_monaco_call.h"

namespace varnel::editor::testing {

namespace {

using namespace std::chrono_literals;

// Adds a second surface with a page of its own. Both surfaces share the documents, the handoff and
// the clock, so a history can reach the second page only through the handoff.
class MonacoHistoryTest : public SurfaceFixture {
protected:
    FakeMonacoPage otherPage;
    std::unique_ptr<VarnelMonacoSurface> other;

    // Two undo steps and one redo step in the first surface's model of a.txt.
    void editA()
    {
        // The text grows to 1alpha, 12alpha and 123alpha, and the undo brings it back to 12alpha.
        page.type(uriA, 0, QStringLiteral("1"));
        page.type(uriA, 1, QStringLiteral("2"));
        page.type(uriA, 2, QStringLiteral("3"));
        page.undo(uriA);
        // The undo raised no change signal, so the flush is what makes the document agree with the
        // page. The second surface later opens with that document text.
        run(surface->flush(QStringLiteral("a.txt")));
    }
    // Scope 2 differs from the first surface's 1, so the two stay apart in the handoff.
    void openOther(qint64 scope = 2)
    {
        VarnelMonacoSurfaceInputs given = inputs();
        given.scope = scope;
        other = std::make_unique<VarnelMonacoSurface>(std::move(given), time);
        run(other->onReady(&otherPage));
    }
};

TEST_F(MonacoHistoryTest, AMoveWithinTenSecondsCarriesBothStacksAndLaterNone)
{
    // Ten seconds is the last age still accepted, and eleven is past it.
    for (const auto wait : {10s, 11s}) {
        SCOPED_TRACE(wait.count());
        // The previous pass left 12alpha in the shared document, and editA() counts on the
        // original text.
        a.setText(QStringLiteral("alpha\nbeta\n"));
        start();
        editA();
        run(handoff.capture(QStringLiteral("a.txt"), 1));
        time.advance(wait);
        openOther();
        // The text is right in both passes because it comes from the shared document; only the
        // stacks depend on the entry's age.
        EXPECT_EQ(otherPage.text(uriA), QStringLiteral("12alpha\nbeta\n"));
        EXPECT_EQ(otherPage.undoSteps(uriA), wait == 10s ? 2 : 0);
        EXPECT_EQ(otherPage.redoSteps(uriA), wait == 10s ? 1 : 0);
        // Taken once: a third surface gets nothing.
        EXPECT_FALSE(handoff.mailbox().take(2, QStringLiteral("a.txt")));
        other.reset();
        surface.reset();
    }
}

TEST_F(MonacoHistoryTest, ADocumentWithoutStepsDropsAnOlderEntryInsteadOfFilingAnEmptyOne)
{
    start();
    // The step inserts y at offset 0 of x, giving yx. It is filed under the path captured next, so
    // an entry left behind would be found by the take below.
    handoff.mailbox().putForAnySurface(QStringLiteral("a.txt"), VarnelMonacoHistory(QStringLiteral("x"), {{0, 0, QStringLiteral("y")}}, {}, QStringLiteral("yx")));
    run(handoff.capture(QStringLiteral("a.txt"), 1));
    EXPECT_FALSE(handoff.mailbox().take(std::nullopt, QStringLiteral("a.txt")));
}

TEST_F(MonacoHistoryTest, AnExportStuckPast800MillisecondsGivesNoneAndTheMoveGoesOn)
{
    start();
    editA();
    // An older entry is planted so the test also shows that a capture which times out leaves no
    // stale history.
    handoff.mailbox().putForAnySurface(QStringLiteral("a.txt"), VarnelMonacoHistory(QStringLiteral("old"), {{0, 0, QStringLiteral("o")}}, {}, QStringLiteral("oold")));
    page.holdOperation = QStringLiteral("exportHistory");
    // The task starts running at once and stops at the held export, so the clock can be moved
    // while it waits.
    QCoro::Task<void> capturing = handoff.capture(QStringLiteral("a.txt"), 1);
    time.advance(799ms);
    QCoreApplication::processEvents();
    // This reaches exactly 800 ms. The page still holds the export, so the capture can finish only
    // by giving up on it.
    time.advance(1ms);
    run(std::move(capturing));
    EXPECT_FALSE(handoff.mailbox().take(std::nullopt, QStringLiteral("a.txt")));
    page.release.complete();
    settle();
    // The late export's result is dropped.
    EXPECT_FALSE(handoff.mailbox().take(std::nullopt, QStringLiteral("a.txt")));
}

TEST_F(MonacoHistoryTest, ARenameFilesTheHistoryForTheSameSurfaceWhichWinsOverOneForAnySurface)
{
    start();
    editA();
    run(handoff.captureRename(QStringLiteral("a.txt"), QStringLiteral("moved/a.txt")));
    // Filed later under the same new path, so the take for scope 1 has to choose by scope and not
    // by which entry is newer.
    handoff.mailbox().putForAnySurface(QStringLiteral("moved/a.txt"), VarnelMonacoHistory(QStringLiteral("x"), {{0, 0, QStringLiteral("y")}}, {}, QStringLiteral("yx")));
    const std::optional<VarnelMonacoHistory> own = handoff.mailbox().take(1, QStringLiteral("moved/a.txt"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->current(), QStringLiteral("12alpha\nbeta\n"));
    EXPECT_EQ(own->steps().size(), 2);
    // Another surface still finds the entry filed for any surface.
    const std::optional<VarnelMonacoHistory> any = handoff.mailbox().take(2, QStringLiteral("moved/a.txt"));
    ASSERT_TRUE(any);
    EXPECT_EQ(any->current(), QStringLiteral("yx"));
}

TEST_F(MonacoHistoryTest, AHistoryWhoseTextNoLongerMatchesIsNotApplied)
{
    start();
    // Filed for scope 2, the one openOther() uses, so the entry does reach that surface. It is
    // refused because its current text yx is not the document's text.
    handoff.mailbox().putForSurface(2, QStringLiteral("a.txt"), VarnelMonacoHistory(QStringLiteral("x"), {{0, 0, QStringLiteral("y")}}, {}, QStringLiteral("yx")));
    openOther();
    EXPECT_EQ(otherPage.text(uriA), QStringLiteral("alpha\nbeta\n"));
    EXPECT_EQ(otherPage.undoSteps(uriA), 0);
    // The surface read the version the failed import left, so mirroring goes on.
    a.setText(QStringLiteral("next\n"));
    // settle() waits for the first surface only, so the second one is waited for here by name.
    QCoreApplication::processEvents();
    run(other->waitForReadiness());
    EXPECT_EQ(otherPage.text(uriA), QStringLiteral("next\n"));
}

TEST_F(MonacoHistoryTest, WithNoSurfaceRegisteredCapturesDoNothing)
{
    // start() was not called, so no surface holds the path. Both captures must still return
    // normally and file nothing under the old or the new name.
    run(handoff.capture(QStringLiteral("a.txt"), 1));
    run(handoff.captureRename(QStringLiteral("a.txt"), QStringLiteral("b.txt")));
    EXPECT_FALSE(handoff.mailbox().take(1, QStringLiteral("a.txt")));
    EXPECT_FALSE(handoff.mailbox().take(1, QStringLiteral("b.txt")));
}

TEST(MonacoHistory, FromJsonTakesOnlyTheExactShape)
{
    // A step is an offset, the number of units removed there and the text put in: {0, 1, "x"}
    // turns b into x.
    const VarnelMonacoHistory history(QStringLiteral("b"), {{0, 1, QStringLiteral("x")}}, {{1, 1, QStringLiteral("😀")}}, QStringLiteral("x"));
    // The steps use doubles and the redo uses integers, since numbers from the page may come as
    // either; both must give the same history.
    EXPECT_EQ(VarnelMonacoHistory::fromJson(QVariant(QVariantMap{{QStringLiteral("base"), QStringLiteral("b")},
                                                                 {QStringLiteral("steps"), QVariantList{QVariantList{0.0, 1.0, QStringLiteral("x")}}},
                                                                 {QStringLiteral("redo"), QVariantList{QVariantList{1, 1, QStringLiteral("😀")}}},
                                                                 {QStringLiteral("current"), QStringLiteral("x")}})),
              history);
    // Keys keep this order, and the emoji is written as itself, not as an escape.
    EXPECT_EQ(QString::fromUtf8(dumpJson(history.toJson())),
              QStringLiteral(R"({"base":"b","steps":[[0,1,"x"]],"redo":[[1,1,"😀"]],"current":"x"})"));
    // With no steps, base b cannot lead to current x, yet this is accepted: fromJson checks the
    // shape and not whether the steps fit the texts.
    const QVariantMap good{{QStringLiteral("base"), QStringLiteral("b")}, {QStringLiteral("steps"), QVariantList{}},
                           {QStringLiteral("redo"), QVariantList{}}, {QStringLiteral("current"), QStringLiteral("x")}};
    const auto with = [&](const QString& key, const QVariant& value) {
        QVariantMap changed = good;
        changed.insert(key, value);
        return QVariant(changed);
    };
    EXPECT_TRUE(VarnelMonacoHistory::fromJson(good));
    // Each case but the last changes one key of the good map, so the refusal comes from that
    // value: a wrong type, a null, a step with two parts, a fractional offset or a number as text.
    // The last is no map at all.
    for (const QVariant& bad : {with(QStringLiteral("base"), 1), with(QStringLiteral("current"), QVariant()),
                                with(QStringLiteral("steps"), QStringLiteral("x")),
                                with(QStringLiteral("steps"), QVariantList{QVariantList{0, 1}}),
                                with(QStringLiteral("redo"), QVariantList{QVariantList{0.5, 1, QStringLiteral("x")}}),
                                with(QStringLiteral("redo"), QVariantList{QVariantList{0, 1, 2}}), QVariant(QVariantList{})})
        EXPECT_FALSE(VarnelMonacoHistory::fromJson(bad)) << bad.toString().toStdString();
}

} // namespace

} // namespace varnel::editor::testing
