// The surface's mirroring between the page models and the documents, over the fake page.

#include "editor/tests/webeditor/surface_fixture.h"

#include <QQuickWindow>

namespace varnel::editor::testing {

namespace {

using namespace std::chrono_literals;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class MonacoSurfaceTest : public SurfaceFixture {};

TEST_F(MonacoSurfaceTest, BootOpensEveryDocumentShowsTheActiveOneAndBindsSave)
{
    start();
    // Documents open in the order of the inputs, and their languages follow from the file names.
    EXPECT_EQ(page.opened, (QStringList{QStringLiteral("plaintext"), QStringLiteral("dart")}));
    EXPECT_EQ(page.activated, QStringList{uriA});
    EXPECT_EQ(surface->shownPath(), QStringLiteral("a.txt"));
    EXPECT_EQ(page.actions, QStringList{QStringLiteral("varnel.save/저장")});
    // The bridge script must run first, since every later call goes through the object it
    // installs.
    EXPECT_EQ(page.calls.first(), QStringLiteral("bridge"));
    EXPECT_TRUE(handoff.holds(1, QStringLiteral("a.txt")));
    EXPECT_TRUE(handoff.holds(1, QStringLiteral("b.dart")));
    EXPECT_EQ(run(surface->waitForReadiness()), &page);
}

TEST_F(MonacoSurfaceTest, TypingReachesTheDocumentAfterQuietOrAtOnceOnAFlush)
{
    start();
    page.type(uriA, 0, QStringLiteral("X"));
    // The pull waits for 150 ms of quiet: nothing has moved at 149 ms, and the next millisecond
    // brings the text over.
    advance(149ms);
    EXPECT_EQ(a.text(), QStringLiteral("alpha\nbeta\n"));
    advance(1ms);
    EXPECT_EQ(a.text(), QStringLiteral("Xalpha\nbeta\n"));

    page.type(uriA, 0, QStringLiteral("Y"));
    // The clock stands still here, so the text can arrive only through the flush.
    run(surface->flush(QStringLiteral("a.txt")));
    EXPECT_EQ(a.text(), QStringLiteral("YXalpha\nbeta\n"));
    // The flush cancelled the pending pull: nothing reads the page again when its time comes.
    const qsizetype calls = page.calls.size();
    advance(200ms);
    EXPECT_EQ(page.calls.size(), calls);
}

TEST_F(MonacoSurfaceTest, ADocumentChangeGoesIntoThePageAsOneUndoStepAndOnlyTheLatestOfTwoIsPushed)
{
    start();
    // Earlier page work holds the queue while the document changes twice.
    page.holdOperation = QStringLiteral("exportHistory");
    // Started but not awaited: the call is now parked in the page, and pushes caused by the
    // changes below queue behind it.
    QCoro::Task<std::optional<VarnelMonacoHistory>> exporting = surface->exportHistory(QStringLiteral("a.txt"));
    a.setText(QStringLiteral("one\n"));
    a.setText(QStringLiteral("two\n"));
    page.release.complete();
    run(std::move(exporting));
    settle();
    EXPECT_EQ(page.text(uriA), QStringLiteral("two\n"));
    // The queued push takes the text as it is when its turn comes, so "one" never reaches the page
    // or its undo stack.
    EXPECT_EQ(page.calls.count(QStringLiteral("applyText")), 1);
    EXPECT_EQ(page.undoSteps(uriA), 1);
    // The page's own echo of the push is no divergence: a flush settles on the same text.
    run(surface->flush(QStringLiteral("a.txt")));
    EXPECT_EQ(a.text(), QStringLiteral("two\n"));
}

TEST_F(MonacoSurfaceTest, DivergedEditsKeepBothTexts)
{
    start();
    page.type(uriA, 0, QStringLiteral("typed "));
    // The file changed on disk meanwhile and was reloaded into the document.
    a.setText(QStringLiteral("from disk\n"));
    // This gives a push the chance to run; the page text checked below shows that it did not
    // replace the typing.
    settle();
    EXPECT_EQ(failureOf(surface->flush(QStringLiteral("a.txt"))),
              QStringLiteral("Shared and native edits diverged. Neither edit was overwritten."));
    EXPECT_EQ(a.text(), QStringLiteral("from disk\n"));
    EXPECT_EQ(page.text(uriA), QStringLiteral("typed alpha\nbeta\n"));
}

TEST_F(MonacoSurfaceTest, ADocumentLeavingTheGroupHasItsPendingInputPulledBeforeItsModelCloses)
{
    start();
    page.type(uriB, 0, QStringLiteral("//"));
    VarnelMonacoSurfaceInputs onlyA = inputs();
    // b.dart is the last of the two documents, so only a.txt remains.
    onlyA.documents.removeLast();
    surface->setInputs(onlyA);
    // The clock does not move, so the typed text reaches the document through the removal itself
    // and not through the 150 ms wait.
    settle();
    EXPECT_EQ(b.text(), QStringLiteral("//bravo\n"));
    EXPECT_EQ(page.closed, QStringList{uriB});
    EXPECT_FALSE(handoff.holds(1, QStringLiteral("b.dart")));
    // A path that is no longer given has nothing to flush, so this succeeds instead of reporting a
    // missing model.
    EXPECT_EQ(failureOf(surface->flush(QStringLiteral("b.dart"))), QString());
}

TEST_F(MonacoSurfaceTest, FlushFailsOnlyForAGivenDocumentWhoseModelIsNotOpen)
{
    start();
    VarnelMonacoSurfaceInputs withC = inputs();
    LineEditingController c(QStringLiteral("c"));
    withC.documents.append({QStringLiteral("c.txt"), QStringLiteral("/w/c.txt"), &c});
    // Set before the inputs change, because the surface opens the new model while it takes them.
    page.failOpen = VarnelMonacoSurface::modelUri(QStringLiteral("/w/c.txt"));
    surface->setInputs(withC);
    settle();
    EXPECT_EQ(failureOf(surface->flush(QStringLiteral("c.txt"))), QStringLiteral("The native model is not ready for c.txt."));
    // A path the surface was never given is no failure, and neither is a flush after dispose().
    EXPECT_EQ(failureOf(surface->flush(QStringLiteral("elsewhere.txt"))), QString());
    surface->dispose();
    EXPECT_EQ(failureOf(surface->flush(QStringLiteral("a.txt"))), QString());
}

TEST_F(MonacoSurfaceTest, ASelectionChangeOfAnInactiveDocumentWaitsUntilItsTabIsShownThenRevealsOnce)
{
    start();
    settle();
    // Boot may already have revealed a line, so the checks compare against this count and not
    // against zero.
    const qsizetype reveals = page.calls.count(QStringLiteral("revealLine"));
    b.setSelection(LineSelection::caret(0, 3));
    settle();
    EXPECT_EQ(page.calls.count(QStringLiteral("revealLine")), reveals);
    surface->setInputs(inputs(QStringLiteral("b.dart")));
    settle();
    EXPECT_EQ(page.calls.count(QStringLiteral("revealLine")), reveals + 1);
    // Document positions count from 0 and page columns from 1, so the caret at column 3 shows as
    // 4.
    EXPECT_EQ(page.run(QStringLiteral("fakePage.editors[0].selection.startColumn")).toInt(), 4);
}

TEST_F(MonacoSurfaceTest, NavigationClampsToTheDocumentAndFocusesThePage)
{
    struct Case {
        int line, column;
        LinePosition expected;
    };
    for (const Case& c : {Case{0, 1, {0, 0}}, Case{99, 1, {2, 0}}, Case{2, 99, {1, 4}}, Case{1, 3, {0, 2}}}) {
        SCOPED_TRACE(QStringLiteral("%1:%2").arg(c.line).arg(c.column).toStdString());
        start();
        EXPECT_TRUE(run(surface->navigate(QStringLiteral("a.txt"), c.line, c.column)));
        EXPECT_EQ(a.selection(), LineSelection::caret(c.expected.line, c.expected.column));
        // The page outlives each pass and its count keeps growing, so only a lower bound is
        // checked.
        EXPECT_GE(page.focusRequests, 1);
        surface.reset();
    }
    start();
    // b.dart is open but not the shown document, so navigation answers false instead of switching
    // to it.
    EXPECT_FALSE(run(surface->navigate(QStringLiteral("b.dart"), 1, 1)));
}

TEST_F(MonacoSurfaceTest, MarkersGoOutOncePerSignatureOverWholeLines)
{
    VarnelMonacoSurfaceInputs given = inputs();
    given.diagnostics[QStringLiteral("a.txt")][1] = {VarnelGutterSeverity::warning, QStringLiteral("unused")};
    start(given);
    // One call for each document, including b.dart, which has no diagnostics.
    ASSERT_EQ(page.markers.size(), 2);
    // Runs from column 1 to an end column far beyond the text, so the marker covers the whole line
    // without its length being known.
    const QList<VarnelMonacoMarker> expected{{2, 1, 2, 1048576, QStringLiteral("unused"), false, QStringLiteral("Dart")}};
    EXPECT_TRUE(page.markers.contains(expected));
    surface->setInputs(given);
    settle();
    EXPECT_EQ(page.markers.size(), 2);
    // The severity alone changes, which is enough for a new signature. Only a.txt is sent again,
    // so the count rises by one.
    given.diagnostics[QStringLiteral("a.txt")][1].severity = VarnelGutterSeverity::error;
    surface->setInputs(given);
    settle();
    ASSERT_EQ(page.markers.size(), 3);
    EXPECT_TRUE(page.markers.last().first().error);
}

TEST_F(MonacoSurfaceTest, SaveFlushesTheShownDocumentFirst)
{
    start();
    page.type(uriA, 0, QStringLiteral("s"));
    // The clock has not moved since the typing, so the text can reach the document only through
    // the flush that save makes.
    page.save();
    settle();
    EXPECT_EQ(a.text(), QStringLiteral("salpha\nbeta\n"));
    EXPECT_EQ(saved, QStringList{QStringLiteral("a.txt")});
}

TEST_F(MonacoSurfaceTest, SelectionCaptureCarriesThePageVersionAndNeedsTheShownDocument)
{
    start();
    page.run(QStringLiteral("fakePage.editors[0].selection = {startLineNumber: 2, startColumn: 1, endLineNumber: 2, endColumn: 3}"));
    const std::optional<VarnelEditorSelectionSnapshot> selection = run(surface->captureSelection(QStringLiteral("a.txt")));
    ASSERT_TRUE(selection);
    // The end column is exclusive: columns 1 to 3 of "beta" give "be". The second field carries
    // the version of the page's model.
    EXPECT_EQ(*selection, (VarnelEditorSelectionSnapshot{QStringLiteral("be"), QStringLiteral("native:1"), 2, 1, 2, 3}));
    EXPECT_FALSE(run(surface->captureSelection(QStringLiteral("b.dart"))));
    // The page refuses a selection past 16384 code units, and the capture fails with its words.
    a.setText(QString(16385, u'x'));
    // The long text must be in the page first, or the selection would reach past the end of the
    // model's old text.
    settle();
    page.run(QStringLiteral("fakePage.editors[0].selection = {startLineNumber: 1, startColumn: 1, endLineNumber: 1, endColumn: 16386}"));
    EXPECT_EQ(failureOf(surface->captureSelection(QStringLiteral("a.txt"))), QStringLiteral("Select a smaller code range"));
}

TEST_F(MonacoSurfaceTest, APageReloadReopensEveryDocumentFromItsTextAndRegistersItAgain)
{
    start();
    a.setText(QStringLiteral("kept\n"));
    settle();
    page.type(uriA, 0, QStringLiteral("lost "));
    // Taken out by hand, so that the holds() check below can pass only if the reload registers the
    // document again.
    handoff.unregisterSurface(1, QStringLiteral("a.txt"), surface.get());
    page.reload();
    settle();
    EXPECT_EQ(page.text(uriA), QStringLiteral("kept\n"));
    EXPECT_EQ(page.text(uriB), QStringLiteral("bravo\n"));
    EXPECT_TRUE(handoff.holds(1, QStringLiteral("a.txt")));
    // Goes past the 150 ms of the typing before the reload: its pending pull must not change the
    // document.
    advance(200ms);
    EXPECT_EQ(a.text(), QStringLiteral("kept\n"));
}

TEST_F(MonacoSurfaceTest, AFailedBootFailsEveryLaterWaitAndTheEndAnswersNone)
{
    // onReady() is never called, so the error is what ends the boot. Later waits report its
    // message instead of hanging.
    surface = std::make_unique<VarnelMonacoSurface>(inputs(), time);
    surface->onError(QStringLiteral("The editor's page code is missing."));
    EXPECT_EQ(failureOf(surface->flush(QStringLiteral("a.txt"))), QStringLiteral("The editor's page code is missing."));
    EXPECT_EQ(failureOf(surface->captureEditSnapshot(QStringLiteral("a.txt"))), QStringLiteral("The editor's page code is missing."));

    surface = std::make_unique<VarnelMonacoSurface>(inputs(), time);
    surface->dispose();
    // Disposal before the page was ready also ends the wait, but with a null page and not with a
    // failure.
    EXPECT_EQ(run(surface->waitForReadiness()), nullptr);
    EXPECT_FALSE(run(surface->navigate(QStringLiteral("a.txt"), 1, 1)));
}

TEST_F(MonacoSurfaceTest, OnlyLiveSurfacesAreListed)
{
    start();
    auto other = std::make_unique<VarnelMonacoSurface>(inputs(), time);
    // A surface counts as live from its construction, before any page is ready, and the list keeps
    // that order.
    EXPECT_EQ(VarnelMonacoSurface::live(), (QList<VarnelMonacoSurface*>{surface.get(), other.get()}));
    surface->dispose();
    EXPECT_EQ(VarnelMonacoSurface::live(), QList<VarnelMonacoSurface*>{other.get()});
}

} // namespace

} // namespace varnel::editor::testing

namespace varnel::editor::testing {

namespace {

TEST_F(MonacoSurfaceTest, APressOutsideEverySurfaceReleasesThePageFocusOnceHoweverManyLive)
{
    QWindow window;
    window.resize(200, 100);
    // Built first and never given a page, so it stands ahead of the others in the list of live
    // surfaces; the release must go to one that has a page.
    VarnelMonacoSurface pageless(inputs(), time);
    start();
    FakeMonacoPage otherPage;
    VarnelMonacoSurface other(inputs(), time);
    run(other.onReady(&otherPage));
    const auto press = [&](QPointF at) {
        // The same point serves as the local and the global position, so the presses below pass
        // global coordinates.
        QMouseEvent event(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    };
    press({10, 10});
    // One release in total: the first surface with a page does it, and the second is left alone.
    EXPECT_EQ(page.releasedFocus, 1);
    EXPECT_EQ(otherPage.releasedFocus, 0);

    // A press inside a surface's box is the page's own.
    QQuickWindow shown;
    shown.resize(200, 100);
    // The window is shown before its item's points are mapped to the screen for the presses below.
    shown.show();
    QQuickItem area(shown.contentItem());
    area.setSize({100, 100});
    other.setArea(&area);
    // The box is 100 wide in a window of 200: x = 50 falls inside it and changes nothing, while x
    // = 150 is in the window but outside the box and releases once more.
    press(area.mapToGlobal(QPointF(50, 50)));
    EXPECT_EQ(page.releasedFocus, 1);
    press(area.mapToGlobal(QPointF(150, 50)));
    EXPECT_EQ(page.releasedFocus, 2);
}

TEST_F(MonacoSurfaceTest, FocusMovesIntoThePageOnlyWhileTheFocusNodeHoldsItAndTriesThreeTimes)
{
    struct Case {
        bool nodeHoldsFocus;
        bool pageTakesFocus;
        int requests;
    };
    // A page that takes the focus is asked once, one that never takes it is asked three times and
    // then left, and without focus on the node it is not asked at all.
    for (const Case& c : {Case{true, true, 1}, Case{true, false, 3}, Case{false, true, 0}}) {
        SCOPED_TRACE(c.requests);
        VarnelMonacoSurfaceInputs given = inputs();
        given.hasFocusNode = true;
        given.focusNodeHoldsFocus = [c] { return c.nodeHoldsFocus; };
        // The page is shared by all passes, so its count starts again for each case.
        page.focusRequests = 0;
        page.pageTakesFocus = c.pageTakesFocus;
        start(given);
        surface->onFocusNodeGained();
        settle();
        EXPECT_EQ(page.focusRequests, c.requests);
        surface.reset();
    }
}

} // namespace

} // namespace varnel::editor::testing
