/*
 * Sends key, mouse, wheel and input method events to a code view and checks the text, selection,
 * scroll offset or highlighting that results. Each test builds its own scene around a window, the
 * view, its controller and a clock moved by hand. States are written as marked text, where | is
 * the caret and ^ the fixed end of a selection: parseMarkedCode sets one up and markedCodeOf reads
 * it back. Tests that need laid-out lines or points on the screen call scene.grab() first. The
 * last tests write pictures in both themes.
 */
#include "code_view_scene.h"

#include "editor/view/varnel_code_clipboard.h"
#include "editor/view/varnel_code_undo_redo.h"
#include "vexa_kit/scroll/scrollbar_tracker.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

// One case of a key table. In the marked text "a^bc|" is a selection from offset 1 to 3 with the
// caret at its end, and "a|b^c" is one made backwards, with base 2 and extent 1. The keys are sent
// in order without a reset between them.
struct CodeKeyRow {
    const char* name;
    QList<QKeyCombination> keys;
    const char* before;
    const char* after;
};

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

TEST(VarnelCodeView, KeysEditAndMoveAsTheTableSays)
{
    // In "down twice" the caret starts at column 3, has only column 1 to stand on in "d", and must
    // be back at column 3 in "efgh". In "ctrl left over marks" two presses end before the dot, so
    // punctuation is a stop of its own and not part of a word.
    const CodeKeyRow rows[] = {
        {"left", {Qt::Key_Left}, "ab|c", "a|bc"},
        {"left over a line break", {Qt::Key_Left}, "a\n|b", "a|\nb"},
        {"left collapses a selection", {Qt::Key_Left}, "a^bc|", "a|bc"},
        {"right", {Qt::Key_Right}, "a|bc", "ab|c"},
        {"right over a surrogate pair", {Qt::Key_Right}, "a|😀b", "a😀|b"},
        {"shift left extends", {kShift | Qt::Key_Left}, "ab|c", "a|b^c"},
        {"up keeps the column", {Qt::Key_Up}, "abc\nde|f", "ab|c\ndef"},
        {"down twice keeps the goal column", {Qt::Key_Down, Qt::Key_Down}, "abc|\nd\nefgh", "abc\nd\nefg|h"},
        {"up on the first line goes to its start", {Qt::Key_Up}, "ab|c", "|abc"},
        {"home", {Qt::Key_Home}, "x\nab|c", "x\n|abc"},
        {"end", {Qt::Key_End}, "a|bc\nx", "abc|\nx"},
        {"shift end", {kShift | Qt::Key_End}, "a|bc", "a^bc|"},
        {"ctrl home", {kCtrl | Qt::Key_Home}, "a\nb|", "|a\nb"},
        {"ctrl end", {kCtrl | Qt::Key_End}, "|a\nb", "a\nb|"},
        {"ctrl left by word", {kCtrl | Qt::Key_Left}, "foo.bar baz|", "foo.bar |baz"},
        {"ctrl left over marks", {kCtrl | Qt::Key_Left, kCtrl | Qt::Key_Left}, "foo.bar|", "foo|.bar"},
        {"ctrl right by word", {kCtrl | Qt::Key_Right}, "|foo bar", "foo| bar"},
        {"ctrl shift right extends by word", {kCtrl | kShift | Qt::Key_Right}, "|foo bar", "^foo| bar"},
        {"backspace", {Qt::Key_Backspace}, "ab|c", "a|c"},
        {"backspace joins lines", {Qt::Key_Backspace}, "a\n|b", "a|b"},
        {"backspace removes a surrogate pair whole", {Qt::Key_Backspace}, "a😀|", "a|"},
        {"backspace removes the selection", {Qt::Key_Backspace}, "a^bc|", "a|"},
        {"backspace at the start does nothing", {Qt::Key_Backspace}, "|a", "|a"},
        {"delete", {Qt::Key_Delete}, "a|bc", "a|c"},
        {"enter", {Qt::Key_Return}, "a|b", "a\n|b"},
        {"tab", {Qt::Key_Tab}, "|a", "  |a"},
        {"typing replaces the selection", {Qt::Key_X}, "^ab|c", "x|c"},
        {"ctrl a", {kCtrl | Qt::Key_A}, "a|b\nc", "^ab\nc|"},
        {"page down is left to the editor view", {Qt::Key_PageDown}, "a|b\nc", "a|b\nc"},
    };
    CodeViewScene scene(QStringLiteral("|"));
    for (const CodeKeyRow& row : rows) {
        const MarkedCodeText before = parseMarkedCode(QString::fromUtf8(row.before));
        // The text goes in before the selection, whose offsets belong to it. Setting both anew
        // lets the rows share one scene.
        scene.controller.setText(before.text);
        scene.controller.setSelection(before.selection);
        // Sent to the window, so the press also has to find the view through the focus. QTest
        // derives the typed text from the key, which is how Key_X inserts "x".
        for (const QKeyCombination& key : row.keys)
            QTest::keyClick(&scene.window, key.key(), key.keyboardModifiers());
        EXPECT_EQ(markedCodeOf(scene.controller).toStdString(), std::string(row.after)) << row.name;
    }
}

// Counts the calls that reach it and changes no text, so a forwarded key can be told from an edit
// the view made itself. canRedo() stays true, while undoable lets a test close the undo side.
class CountingUndoRedo final : public VarnelCodeUndoRedo {
public:
    bool canUndo() const override { return undoable; }
    bool canRedo() const override { return true; }
    void undo() override { ++undos; }
    void redo() override { ++redos; }
    bool undoable = true;
    int undos = 0;
    int redos = 0;
};

// Ctrl+Shift+Z and Ctrl+Y both mean redo, hence two redos against one undo. As the fake leaves the
// text alone, an unchanged edit generation shows that the view did nothing beyond the calls.
TEST(VarnelCodeView, UndoAndRedoKeysReachOnlyTheGivenController)
{
    CodeViewScene scene(QStringLiteral("ab|c"));
    CountingUndoRedo history;
    scene.view->setUndoRedo(&history);
    const int generation = scene.controller.editGeneration();

    QTest::keyClick(&scene.window, Qt::Key_Z, kCtrl);
    QTest::keyClick(&scene.window, Qt::Key_Z, kCtrl | kShift);
    QTest::keyClick(&scene.window, Qt::Key_Y, kCtrl);
    EXPECT_EQ(history.undos, 1);
    EXPECT_EQ(history.redos, 2);
    // The view has to ask canUndo() before it calls undo(), so the count must stay at 1.
    history.undoable = false;
    QTest::keyClick(&scene.window, Qt::Key_Z, kCtrl);
    EXPECT_EQ(history.undos, 1) << "nothing to undo, so undo is not asked";
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("ab|c"));
    EXPECT_EQ(scene.controller.editGeneration(), generation) << "the view keeps no history of its own";
}

// Keeps the text in memory, so the tests neither read nor overwrite the system clipboard. text_ is
// public so that a test can plant text before a paste and inspect it after a copy.
class FakeCodeClipboard final : public VarnelCodeClipboard {
public:
    QString text() const override { return text_; }
    void setText(const QString& text) override { text_ = text; }
    QString text_;
};

TEST(VarnelCodeView, CopiesCutsAndPastesThroughTheGivenClipboard)
{
    CodeViewScene scene(QStringLiteral("one ^two|\nthree"));
    FakeCodeClipboard clipboard;
    scene.view->setClipboard(&clipboard);

    // Copy must leave the selection in place, because the cut that follows relies on "two" still
    // being selected.
    QTest::keyClick(&scene.window, Qt::Key_C, kCtrl);
    EXPECT_EQ(clipboard.text_, QStringLiteral("two"));
    QTest::keyClick(&scene.window, Qt::Key_X, kCtrl);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("one |\nthree"));
    // The \r\n must come in as a single line break, so the paste adds three characters and the
    // caret ends after the q.
    clipboard.text_ = QStringLiteral("p\r\nq");
    QTest::keyClick(&scene.window, Qt::Key_V, kCtrl);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("one p\nq|\nthree"));
}

// Follows one Hangul syllable from preedit to commit. The preedit goes into the controller's own
// text at offsets 1 to 2, with composing() marking that range, and the commit replaces the range
// instead of adding a second syllable after it.
TEST(VarnelCodeView, ComposesKoreanInPlaceAndCommitsInOneReplacement)
{
    CodeViewScene scene(QStringLiteral("a|"));
    QObject* input = scene.window.focusObject();
    ASSERT_EQ(input, scene.view);
    EXPECT_TRUE(scene.view->inputMethodQuery(Qt::ImEnabled).toBool());

    QInputMethodEvent preedit(QStringLiteral("하"), {});
    QCoreApplication::sendEvent(input, &preedit);
    EXPECT_EQ(scene.controller.text(), QStringLiteral("a하"));
    EXPECT_EQ(scene.controller.composing(), (std::pair{1, 2}));
    // The input method is told of the text with the preedit already in it, and of a cursor at 2,
    // after the syllable.
    EXPECT_EQ(scene.view->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("a하"));
    EXPECT_EQ(scene.view->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    EXPECT_EQ(scene.view->inputMethodQuery(Qt::ImCursorRectangle).toRectF(), scene.view->caretRect(2));
    scene.grab();

    // Read after the preedit, so the + 1 below counts the commit alone and shows that it is a
    // single edit.
    const int generation = scene.controller.editGeneration();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("한"));
    QCoreApplication::sendEvent(input, &commit);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("a한|"));
    EXPECT_EQ(scene.controller.composing(), (std::pair{-1, -1}));
    EXPECT_EQ(scene.controller.editGeneration(), generation + 1);
    EXPECT_EQ(scene.controller.changedRange(), (VarnelCodeChange{1, 2, 2}));
}

// The editing rows expect the text to stay as it was, and the last three show that moves and
// selection still work. A refused key must also be accepted as an event, or Qt would pass it on to
// a parent item that might act on it.
TEST(VarnelCodeView, ReadOnlyTakesEveryEditingKeyWithoutChangeAndKeepsMovesSelectionAndCopy)
{
    const CodeKeyRow rows[] = {
        {"backspace", {Qt::Key_Backspace}, "ab|c", "ab|c"},
        {"backspace over a selection", {Qt::Key_Backspace}, "a^bc|", "a^bc|"},
        {"delete", {Qt::Key_Delete}, "a|bc", "a|bc"},
        {"enter", {Qt::Key_Return}, "a|b", "a|b"},
        {"tab", {Qt::Key_Tab}, "|a", "|a"},
        {"typing", {Qt::Key_X}, "^ab|c", "^ab|c"},
        {"cut", {kCtrl | Qt::Key_X}, "^ab|c", "^ab|c"},
        {"paste", {kCtrl | Qt::Key_V}, "a|b", "a|b"},
        {"undo", {kCtrl | Qt::Key_Z}, "a|b", "a|b"},
        {"redo", {kCtrl | kShift | Qt::Key_Z}, "a|b", "a|b"},
        {"left still moves", {Qt::Key_Left}, "ab|c", "a|bc"},
        {"shift down still extends", {kShift | Qt::Key_Down}, "a|b\ncd", "a^b\nc|d"},
        {"ctrl a still selects", {kCtrl | Qt::Key_A}, "a|b", "^ab|"},
    };
    CodeViewScene scene(QStringLiteral("|"));
    FakeCodeClipboard clipboard;
    // Planted so that both directions would show: a paste would bring this word into the text, and
    // a cut would overwrite it here.
    clipboard.text_ = QStringLiteral("pasted");
    CountingUndoRedo history;
    scene.view->setClipboard(&clipboard);
    scene.view->setUndoRedo(&history);
    scene.view->setReadOnly(true);
    for (const CodeKeyRow& row : rows) {
        const MarkedCodeText before = parseMarkedCode(QString::fromUtf8(row.before));
        scene.controller.setText(before.text);
        scene.controller.setSelection(before.selection);
        // Read after the setup, so that setting the text and selection cannot be mistaken for an
        // edit by the key.
        const int generation = scene.controller.editGeneration();
        for (const QKeyCombination& key : row.keys) {
            // The event is built by hand because isAccepted() has to be read afterwards, which
            // QTest::keyClick does not allow. Only the plain X press carries text; with Ctrl it is
            // the cut shortcut.
            const QString text = key.key() == Qt::Key_X && !key.keyboardModifiers() ? QStringLiteral("x") : QString();
            QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
            QCoreApplication::sendEvent(scene.view, &press);
            EXPECT_TRUE(press.isAccepted()) << row.name << ": the key went on past the view";
        }
        EXPECT_EQ(markedCodeOf(scene.controller).toStdString(), std::string(row.after)) << row.name;
        EXPECT_EQ(scene.controller.editGeneration(), generation) << row.name;
    }
    // The undo and redo keys were accepted above yet never reached the history, although it
    // reports both as possible.
    EXPECT_EQ(history.undos + history.redos, 0);
    EXPECT_EQ(clipboard.text_, QStringLiteral("pasted"));

    scene.controller.setText(QStringLiteral("one two"));
    scene.controller.setSelection({4, 7});
    QTest::keyClick(&scene.window, Qt::Key_C, kCtrl);
    EXPECT_EQ(clipboard.text_, QStringLiteral("two")) << "copy keeps working";

    const int generation = scene.controller.editGeneration();
    // ImEnabled tells the input method not to compose here. Both events are sent all the same, to
    // show that a preedit and a commit are dropped even when they arrive.
    EXPECT_FALSE(scene.view->inputMethodQuery(Qt::ImEnabled).toBool());
    QInputMethodEvent preedit(QStringLiteral("하"), {});
    QCoreApplication::sendEvent(scene.view, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("한"));
    QCoreApplication::sendEvent(scene.view, &commit);
    EXPECT_EQ(scene.controller.text(), QStringLiteral("one two"));
    EXPECT_EQ(scene.controller.composing(), (std::pair{-1, -1}));
    EXPECT_EQ(scene.controller.editGeneration(), generation);

    // The selection of "two" has survived the refused input, so Backspace removes exactly that
    // word.
    scene.view->setReadOnly(false);
    QTest::keyClick(&scene.window, Qt::Key_Backspace);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("one |")) << "editing keys come back";
}

// Event times are given by hand, so the click count does not depend on how fast the test runs.
// Presses at 1000, 1100 and 1200 on one point go from caret to word to line, and the line
// selection takes in its line break: offsets 0 to 17.
TEST(VarnelCodeView, DoubleClickSelectsAWordAndTripleClickALine)
{
    CodeViewScene scene(QStringLiteral("|alpha beta gamma\nnext"));
    scene.grab();
    const QPoint inBeta = scene.pointAt(8);
    scene.sendMouse(QEvent::MouseButtonPress, inBeta, 1000);
    scene.sendMouse(QEvent::MouseButtonRelease, inBeta, 1010);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("alpha be|ta gamma\nnext"));
    scene.sendMouse(QEvent::MouseButtonPress, inBeta, 1100);
    // Qt delivers a press and then a double click event for the same click, so both carry the time
    // 1100 and must count as one click.
    scene.sendMouse(QEvent::MouseButtonDblClick, inBeta, 1100);
    scene.sendMouse(QEvent::MouseButtonRelease, inBeta, 1110);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("alpha ^beta| gamma\nnext"));
    scene.sendMouse(QEvent::MouseButtonPress, inBeta, 1200);
    scene.sendMouse(QEvent::MouseButtonRelease, inBeta, 1210);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("^alpha beta gamma\n|next"));

    // A press long after the double click is a plain click again.
    scene.sendMouse(QEvent::MouseButtonPress, inBeta, 9000);
    scene.sendMouse(QEvent::MouseButtonRelease, inBeta, 9010);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("alpha be|ta gamma\nnext"));
}

// The press at 2 fixes the base. The line break is offset 10, so 14 lies after "gam" on the second
// line. The later Shift press keeps the base and moves only the extent, to 7.
TEST(VarnelCodeView, DragSelectsFromThePressAndShiftClickExtends)
{
    CodeViewScene scene(QStringLiteral("|alpha beta\ngamma"));
    scene.grab();
    scene.sendMouse(QEvent::MouseButtonPress, scene.pointAt(2), 1000);
    scene.sendMouse(QEvent::MouseMove, scene.pointAt(14), 1010);
    scene.sendMouse(QEvent::MouseButtonRelease, scene.pointAt(14), 1020);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("al^pha beta\ngam|ma"));
    EXPECT_TRUE(scene.controller.selection().directional);

    // Nearly four seconds after the drag, so this press cannot be taken for the second half of a
    // double click.
    scene.sendMouse(QEvent::MouseButtonPress, scene.pointAt(7), 5000, kShift);
    scene.sendMouse(QEvent::MouseButtonRelease, scene.pointAt(7), 5010, kShift);
    EXPECT_EQ(markedCodeOf(scene.controller), QStringLiteral("al^pha b|eta\ngamma"));
}

TEST(VarnelCodeView, CaretBlinksByTheGivenClock)
{
    CodeViewScene scene(QStringLiteral("a|"));
    EXPECT_TRUE(scene.view->caretShown());
    // Moves the scene's clock by one blink period instead of waiting, which hides the caret. The
    // key below must bring it back without more time passing.
    scene.time.advance(std::chrono::milliseconds(VarnelCodeView::kBlinkMs));
    EXPECT_FALSE(scene.view->caretShown());
    QTest::keyClick(&scene.window, Qt::Key_B);
    EXPECT_TRUE(scene.view->caretShown()) << "typing shows the caret again";
}

// 200,000 lines of a small Dart function, 9 lines each.
QString largeDartText()
{
    const QString unit = QStringLiteral(
        "/// Adds.\nint add(int a, int b) {\n  final sum = a + b; // plain\n  return sum;\n}\n\n"
        "class Box {\n  final String label = 'box';\n}\n");
    QString text;
    text.reserve(unit.size() * 22223);
    for (int i = 0; i < 22222; ++i)
        text += unit;
    // 22,222 units of 9 lines make 199,998, and these two lines fill up the rest. The last one has
    // no line break, since that would add an empty line.
    text += QStringLiteral("// end\n// end");
    return text;
}

// Layout must depend on the height of the view and not on the length of the text. At the top the
// margin lies below the lines in sight; at the bottom no lines are left below, so it counts only
// above them.
TEST(VarnelCodeView, LaysOutOnlyTheLinesInSight)
{
    CodeViewScene scene(QStringLiteral("|"));
    scene.controller.setText(largeDartText());
    ASSERT_EQ(scene.controller.lineCount(), 200000);
    scene.grab();
    // The + 1 is for the line cut off at the lower edge: 360 / 21 gives 17 whole lines, so 18 are
    // in sight.
    const int shown = int(scene.view->height() / scene.view->lineHeight()) + 1;
    QList<int> laidOut = scene.view->laidOutLines();
    EXPECT_EQ(laidOut.first(), 0);
    EXPECT_EQ(laidOut.last(), shown - 1 + VarnelCodeView::kLayoutMargin);

    QTest::keyClick(&scene.window, Qt::Key_End, kCtrl);
    scene.grab();
    laidOut = scene.view->laidOutLines();
    EXPECT_EQ(laidOut.last(), 199999);
    EXPECT_EQ(laidOut.size(), shown + VarnelCodeView::kLayoutMargin);
    EXPECT_EQ(scene.view->scrollY(), scene.view->contentHeight() - scene.view->height());
}

TEST(VarnelCodeView, TypingACommentOpenerAtTheTopRehighlightsTheLinesInSightAtOnce)
{
    CodeViewScene scene(QStringLiteral("|"));
    scene.controller.setText(largeDartText());
    scene.grab();

    QTest::keyClick(&scene.window, '/');
    QTest::keyClick(&scene.window, '*');
    scene.grab();
    const int lastShown = int(scene.view->height() / scene.view->lineHeight());
    VarnelHighlightModel& highlights = scene.view->highlights();
    for (int line = 0; line <= lastShown; ++line)
        ASSERT_FALSE(highlights.isDirty(line)) << line;
    EXPECT_EQ(highlights.spans(lastShown).constFirst().cls, QStringLiteral("comment"));
    EXPECT_FALSE(highlights.isSettled()) << "the rest waits for the slices";
    // Runs the event loop until the slices are done, for at most 60 seconds. The one entry then
    // left on the last line's stack is the comment that was never closed.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return highlights.isSettled(); }, std::chrono::seconds(60)));
    EXPECT_EQ(highlights.endState(199999).stack.size(), 1);
}

// Asking for an offset of 1e9 makes the view clamp it, so scrollY() then tells the largest offset
// allowed. The last row shows that evenWhenShorter has no effect without pastEnd.
TEST(VarnelCodeView, ScrollingPastTheEndBringsTheLastLineToTheTopAndEvenWhenShorterAlsoForAShortText)
{
    const struct {
        const char* name;
        int lines;
        bool pastEnd;
        bool evenWhenShorter;
        int lastTopLine;
    } rows[] = {
            // The view is 360 high: 17 lines of 21 fill it.
            {"a long text stops at its end", 100, false, false, -1},
            {"a long text past its end", 100, true, false, 99},
            {"a short text does not scroll", 5, true, false, 0},
            {"a short text even when shorter", 5, true, true, 4},
            {"even when shorter asks for past the end", 5, false, true, 0},
    };
    CodeViewScene scene(QStringLiteral("|"));
    for (const auto& row : rows) {
        QStringList lines;
        for (int i = 0; i < row.lines; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        scene.controller.setText(lines.join(u'\n'));
        scene.view->setScrollPastEnd(row.pastEnd, row.evenWhenShorter);
        scene.view->setScrollY(1e9);
        const double expected = row.lastTopLine >= 0 ? row.lastTopLine * scene.view->lineHeight()
                                                     : scene.view->contentHeight() - scene.view->height();
        EXPECT_EQ(scene.view->scrollY(), expected) << row.name;
        scene.view->setScrollY(0);
    }
}

TEST(VarnelCodeView, WheelScrollsWithinTheContent)
{
    CodeViewScene scene(QStringLiteral("|a\nb\nc"));
    QString many;
    for (int i = 0; i < 100; ++i)
        many += QStringLiteral("line %1\n").arg(i);
    scene.controller.setText(many);
    // One wheel notch: no pixel delta and an angle of -120, Qt's value for 15 degrees. It must
    // move three lines, 63 pixels. The position lies inside the view so that the window hands the
    // event to it.
    QWheelEvent down(QPointF(100, 100), scene.window.mapToGlobal(QPointF(100, 100)), {}, QPoint(0, -120), Qt::NoButton,
                     {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&scene.window, &down);
    EXPECT_EQ(scene.view->scrollY(), 3 * scene.view->lineHeight());
    scene.view->setScrollY(1e9);
    EXPECT_EQ(scene.view->scrollY(), scene.view->contentHeight() - scene.view->height());
    scene.view->setScrollY(-5);
    EXPECT_EQ(scene.view->scrollY(), 0);
}

// The tracker works in fractions of the content: size() is the part in sight and position() where
// that part begins, so at the very end the position is 1 - size. scrollTo() goes the other way and
// moves the view.
TEST(VarnelCodeView, TheKitScrollbarReadsAndMovesTheView)
{
    QString many;
    for (int i = 0; i < 100; ++i)
        many += QStringLiteral("line %1\n").arg(i);
    CodeViewScene scene(many + u'|');
    vexa_kit::ScrollbarTracker tracker;
    tracker.setClock(&scene.time);
    tracker.setTarget(scene.view);
    EXPECT_TRUE(tracker.vertical());
    EXPECT_DOUBLE_EQ(tracker.size(), scene.view->height() / scene.view->contentHeight());
    scene.view->setScrollY(1e9);
    EXPECT_NEAR(tracker.position(), 1 - tracker.size(), 1e-9);

    tracker.scrollTo(0);
    EXPECT_EQ(scene.view->scrollY(), 0);
    EXPECT_DOUBLE_EQ(tracker.position(), 0);
}

// Writes one picture per theme below the working directory, with names such as
// editor-code-view-dart-dark.png. The only check is that a picture was drawn; the files are for
// looking at.
void saveCodeViewScreenshots(CodeViewScene& scene, const QString& name)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    for (const bool dark : {false, true}) {
        scene.setDark(dark);
        const QImage image = scene.grab();
        EXPECT_FALSE(image.isNull());
        image.save(QStringLiteral("screenshots/editor-code-view-%1-%2.png")
                       .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
}

TEST(VarnelCodeViewScreenshots, DartWithSelectionMarksAndGutterLabels)
{
    CodeViewScene scene(QStringLiteral(
        "/// Counts the words of a text.\n"
        "@immutable\n"
        "class WordCounter {\n"
        "  const WordCounter(this.separator);\n"
        "  final String separator;\n"
        "\n"
        "  int count(String text) {\n"
        "    /* split, then ^drop the empties */\n"
        "    final words = text.split(separator);|\n"
        "    return words.where((w) => w.isNotEmpty).length + undefinedName;\n"
        "  }\n"
        "}\n"
        "\n"
        "final greeting = 'Hello, ${name}!';\n"
        "final pattern = r'\\d+';\n"));
    scene.controller.setDiagnostics({
        {.severity = 1, .start = {9, 52}, .end = {9, 65}, .message = QStringLiteral("Undefined name")},
        {.severity = 2, .start = {3, 8}, .end = {3, 19}, .message = QStringLiteral("Unused")},
    });
    scene.controller.setSemanticTokens({{.line = 2, .start = 6, .length = 11, .typeIndex = 2, .typeName = QStringLiteral("class")}});
    scene.view->setGutterLabels([](int line) {
        return line == 10 ? QStringLiteral("10 E") : line == 4 ? QStringLiteral("4 W") : QString::number(line);
    });
    saveCodeViewScreenshots(scene, QStringLiteral("dart"));
}

// "# not a heading" stands inside the fence, so the picture shows whether the block is highlighted
// as Dart or by Markdown's heading rule.
TEST(VarnelCodeViewScreenshots, MarkdownWithAFencedBlock)
{
    CodeViewScene scene(QStringLiteral("# Notes|\n\nSome *text* with `code` and a [link](https://example.com).\n\n"
                                       "```dart\n# not a heading\nvoid main() {}\n```\n\n- one\n- two\n> quoted\n"),
                        QStringLiteral("markdown"));
    saveCodeViewScreenshots(scene, QStringLiteral("markdown"));
}

TEST(VarnelCodeViewScreenshots, KoreanInTheFallbackFont)
{
    CodeViewScene scene(QStringLiteral("// 한국어 주석: 안녕하세요|\nfinal 인사 = '반갑습니다';\n"));
    saveCodeViewScreenshots(scene, QStringLiteral("korean"));
}

} // namespace
} // namespace varnel::editor
