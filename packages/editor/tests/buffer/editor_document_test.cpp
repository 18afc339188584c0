/*
 * Checks how an open document tracks whether its text differs from what is on disk. The fixture
 * tests open text through the registry, edit through the document's controller and move the fake
 * clock by hand. An edit shows in hasUnsavedChanges at once, but the buffer's content hash and the
 * changed signal follow only once the edit settles. The later tests cover saving, taking over disk
 * content, hashing line by line and revealing a position.
 */
#include "editor/buffer/editor_document.h"

#include "editor/tests/buffer/editor_document_fixture.h"

#include "editor/tests/signal_counter.h"

namespace varnel::editor {
namespace {

using DirtyTracking = EditorDocumentTest;

TEST_F(DirtyTracking, AnEditUndoneBeforeSettlingIsCleanAtOnceAndSettlesToTheDiskHashOnce)
{
    const auto document = openText(QStringLiteral("lib/a.dart"), QStringLiteral("a\nb\n"));
    SignalCounter changes(document.get(), &EditorDocument::changed);

    type(*document, QStringLiteral("x"));
    EXPECT_TRUE(document->hasUnsavedChanges());
    document->controller().undo();
    EXPECT_FALSE(document->hasUnsavedChanges());
    // The edit and its undo both fall inside the debounce, so hasUnsavedChanges has gone to true
    // and back without a single changed signal.
    EXPECT_EQ(changes.size(), 0);

    settle();
    // The text is back to what was read, yet settling still notifies once: the buffer has no
    // content hash until the first settle, and filling it in is a change of the buffer.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(document->buffer().contentHash, document->buffer().diskHash);
    EXPECT_FALSE(document->buffer().isDirty());
    EXPECT_FALSE(document->hasUnsavedChanges());
}

TEST_F(DirtyTracking, SettlesOnlyAfterTheLastChangeAndCleanAgainWhenTheReadTextReturns)
{
    const QString read = QStringLiteral("void main() {}\n");
    const auto document = openText(QStringLiteral("a.dart"), read);
    SignalCounter changes(document.get(), &EditorDocument::changed);

    type(*document, QStringLiteral("x"));
    // Each edit restarts the wait. With x typed at 0 ms and y at 200 ms, nothing has settled at
    // 400 ms although x is 400 ms old; the one signal has come by 500 ms, 300 ms after y.
    time.advance(std::chrono::milliseconds(200));
    type(*document, QStringLiteral("y"));
    time.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(changes.size(), 0);
    time.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(document->buffer().isDirty());
    EXPECT_EQ(document->buffer().contentHash, contentHashOfText(read + QStringLiteral("xy")));
    EXPECT_EQ(registry.dirtyPathKeys(), QList<QString>{QStringLiteral("a.dart")});

    // Dirtiness compares content, not edit history: setting the read text as a new edit brings the
    // hash back to the disk hash, and the registry drops the path from its dirty keys.
    document->controller().setText(read);
    settle();
    EXPECT_EQ(changes.size(), 2);
    EXPECT_FALSE(document->buffer().isDirty());
    EXPECT_TRUE(registry.dirtyPathKeys().isEmpty());
}

TEST_F(DirtyTracking, MovingOnlyTheCaretSettlesWithoutANotification)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("abc"));
    type(*document, QStringLiteral("d"));
    settle();
    // Counting starts after the first settle, so only a signal caused by the caret move could be
    // seen.
    SignalCounter changes(document.get(), &EditorDocument::changed);

    document->controller().setSelection(LineSelection::caret(0, 1));
    settle();
    EXPECT_EQ(changes.size(), 0);
}

TEST_F(DirtyTracking, SettleNowSettlesAtOnceAndTheTimerThenDoesNothing)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("abc"));
    SignalCounter changes(document.get(), &EditorDocument::changed);
    type(*document, QStringLiteral("d"));
    document->settleNow();
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(document->buffer().isDirty());
    // The edit had started a wait that would end here; settleNow has already done its work, so the
    // count stays at 1.
    settle();
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(DirtyTracking, ADisposedDocumentIgnoresItsTimer)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("abc"));
    type(*document, QStringLiteral("d"));
    document->dispose();
    settle();
    // No settle ran before dispose, so a content hash here could only have come from the timer.
    EXPECT_EQ(document->buffer().contentHash, std::nullopt);
}

TEST_F(DirtyTracking, ADocumentDestroyedWhileSettlingIsNotTouched)
{
    auto document = openText(QStringLiteral("a.dart"), QStringLiteral("abc"));
    type(*document, QStringLiteral("d"));
    registry.release(QStringLiteral("a.dart"), true);
    // The registry lets go first and the test's own pointer second, so the document is gone while
    // its wait is still running. The clock then passes the moment at which it would have settled.
    document.reset();
    settle();
    EXPECT_TRUE(registry.openPathKeys().isEmpty());
}

TEST_F(EditorDocumentTest, SavingWhileTheTextMovedOnStaysDirty)
{
    const QString saved = QStringLiteral("saved");
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("old"));
    document->controller().setText(saved + QStringLiteral("x"));

    // The text saved is "saved" while the document already holds "savedx". The disk hash takes the
    // value handed in, and the content hash is that of the current text, without moving the clock,
    // so the two differ.
    document->markSavedAs(QStringLiteral("h"), saved);
    EXPECT_EQ(document->buffer().diskHash, QStringLiteral("h"));
    EXPECT_EQ(document->buffer().contentHash, contentHashOfText(saved + QStringLiteral("x")));
    EXPECT_TRUE(document->buffer().isDirty());
    EXPECT_TRUE(document->hasUnsavedChanges());

    document->markSavedAs(contentHashOfText(saved + QStringLiteral("x")), saved + QStringLiteral("x"));
    EXPECT_FALSE(document->hasUnsavedChanges());
}

TEST_F(EditorDocumentTest, ReplacingWithDiskContentIsOneUndoStepAndClearsTheExternalMark)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("mine"));
    document->markExternalChange(core::DocumentExternalChange::modified);
    EXPECT_EQ(document->buffer().externalChange, core::DocumentExternalChange::modified);

    document->replaceWithDiskContent(QStringLiteral("theirs-hash"), QStringLiteral("theirs\r\n"));
    EXPECT_EQ(document->text(), QStringLiteral("theirs\n"));
    EXPECT_EQ(document->buffer().diskHash, QStringLiteral("theirs-hash"));
    // The content hash is the one handed in, not one computed from the text: "theirs-hash" is no
    // hash of "theirs\n", whose line break was also normalized on the way in.
    EXPECT_EQ(document->buffer().contentHash, QStringLiteral("theirs-hash"));
    EXPECT_EQ(document->buffer().externalChange, core::DocumentExternalChange::none);
    EXPECT_FALSE(document->hasUnsavedChanges());

    document->controller().undo();
    EXPECT_EQ(document->text(), QStringLiteral("mine"));
}

TEST_F(EditorDocumentTest, TheBufferCarriesTheOpeningArguments)
{
    const auto document = registry.open(QStringLiteral("d"), QStringLiteral("a.dart"), QStringLiteral("dart"),
                                        QStringLiteral("lib/a.dart"), QStringLiteral("x"));
    // The expected buffer leaves the content hash at its default, since opening alone does not
    // compute it.
    EXPECT_EQ(document->buffer(), (core::DocumentBuffer{.path = QStringLiteral("lib/a.dart"),
                                                        .label = QStringLiteral("a.dart"),
                                                        .diskHash = QStringLiteral("d"),
                                                        .languageId = QStringLiteral("dart")}));
    // The disk hash "d" was made up by the test, so this value can only come from hashing the text
    // itself.
    EXPECT_EQ(document->currentContentHash(), contentHashOfText(QStringLiteral("x")));
    // A literal digest catches a change of the hash function, which comparing two calls of it
    // would miss.
    EXPECT_EQ(contentHashOfText(QStringLiteral("x")), QStringLiteral("2d711642b726b04401627ca9fbac32f5c8530fb1903cc4db02258717921a4881"));
}

TEST(ContentHashOfLines, HashesTheBytesOfTheJoinedText)
{
    // Hashing line by line must not depend on where lines end. A surrogate pair split by a line
    // break must not be joined across it, and the last text has lines of 200000 and 70000
    // characters to cover long input.
    const QList<QString> texts{
        QString(),
        QStringLiteral("a\r\nb\n"),
        QStringLiteral("한글 😀\n\n끝"),
        // A lone surrogate at a line's end and one at the start of the next.
        QString::fromUtf16(u"x\xD83D\n\xDE00y"),
        QString(200000, u'é') + QStringLiteral("\n") + QString(70000, u'z'),
    };
    for (const QString& text : texts) {
        const EditorLines lines(text);
        EXPECT_EQ(contentHashOfLines(lines), contentHashOfText(lines.text())) << text.left(20).toStdString();
    }
}

TEST_F(EditorDocumentTest, RevealClampsIntoTheTextAndTellsListenersEveryTime)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("ab\ncde\nf"));
    SignalCounter reveals(document.get(), &EditorDocument::revealedLineChanged);
    EXPECT_EQ(document->revealedLine(), std::nullopt);

    struct Case {
        int column;
        int line;
        LineSelection caret;
    };
    // revealAt takes the column first and counts from one, while the caret is line first and
    // counts from zero: {2, 2} becomes (1, 1). Values out of range are clamped, so {99, 2} lands
    // after "cde" at (1, 3) and {0, 0} at the start.
    const QList<Case> cases{
        {2, 2, LineSelection::caret(1, 1)},
        {0, 0, LineSelection::caret(0, 0)},
        {99, 99, LineSelection::caret(2, 1)},
        {99, 2, LineSelection::caret(1, 3)},
    };
    for (const Case& c : cases) {
        document->revealAt(c.column, c.line);
        EXPECT_EQ(document->controller().selection(), c.caret);
        EXPECT_EQ(document->revealedLine(), c.caret.base.line);
    }
    // This is the line revealed last, and it still signals: four cases and this call make five.
    document->revealAt(1, 2);
    EXPECT_EQ(reveals.size(), 5);
}

} // namespace
} // namespace varnel::editor
