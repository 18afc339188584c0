/*
 * Checks text edits and selection snapshots on an editor document. The edit tests go from a
 * preview, which computes the new text or refuses, to applying, which changes the document as one
 * undoable step or not at all. Edits use 0-based lines and columns counted in UTF-16 units, while
 * snapshots use 1-based bounds. Refusals are compared by message, because one error type stands
 * for several causes.
 */
#include "editor/buffer/editor_document.h"

#include "base/failures.h"
#include "editor/tests/buffer/editor_document_fixture.h"

#include "editor/tests/signal_counter.h"

namespace varnel::editor {
namespace {

lsp::LspTextEdit lspTextEditAt(qint64 startLine, qint64 startCharacter, qint64 endLine, qint64 endCharacter, const QString& newText)
{
    return {.newText = newText, .range = {startLine, startCharacter, endLine, endCharacter}};
}

using TextEdits = EditorDocumentTest;

TEST_F(TextEdits, PreviewAppliesEditsByStartOrRefusesWithTheirText)
{
    // The last line is three units long, since the emoji takes two: column 1 falls inside the pair
    // and column 2 follows it.
    const QString text = QStringLiteral("ab\ncd\n😀x");
    const auto document = openText(QStringLiteral("a.dart"), text);
    struct Case {
        const char* name;
        QList<lsp::LspTextEdit> edits;
        QString result;  // empty when `refusal` is given
        QString refusal;
    };
    // Offsets explain the less obvious rows. The edit across lines runs from offset 1 to 4 and
    // removes "b\nc", which leaves "ad". Touching edits meet at offset 1 without sharing a
    // character, whereas the overlapping ones cover 0 to 2 and 1 to 3. In the CR row the last CR
    // meets the LF already in the text, and the two give one line break, not an empty line.
    const QList<Case> cases{
        {"none", {}, text, {}},
        {"two insertions at one offset keep list order",
         {lspTextEditAt(0, 1, 0, 1, QStringLiteral("1")), lspTextEditAt(0, 1, 0, 1, QStringLiteral("2"))}, QStringLiteral("a12b\ncd\n😀x"), {}},
        {"out of order apply by start",
         {lspTextEditAt(1, 0, 1, 1, QStringLiteral("C")), lspTextEditAt(0, 0, 0, 1, QStringLiteral("A"))}, QStringLiteral("Ab\nCd\n😀x"), {}},
        {"touching edits pass",
         {lspTextEditAt(0, 0, 0, 1, QStringLiteral("X")), lspTextEditAt(0, 1, 0, 2, QStringLiteral("Y"))}, QStringLiteral("XY\ncd\n😀x"), {}},
        {"across lines", {lspTextEditAt(0, 1, 1, 1, QString())}, QStringLiteral("ad\n😀x"), {}},
        {"column = line length", {lspTextEditAt(1, 2, 1, 2, QStringLiteral("!"))}, QStringLiteral("ab\ncd!\n😀x"), {}},
        {"after a whole surrogate pair", {lspTextEditAt(2, 2, 2, 2, QStringLiteral("-"))}, QStringLiteral("ab\ncd\n😀-x"), {}},
        {"CR in new text becomes LF", {lspTextEditAt(0, 2, 0, 2, QStringLiteral("\r\nz\r"))}, QStringLiteral("ab\nz\ncd\n😀x"), {}},
        {"overlap", {lspTextEditAt(0, 0, 0, 2, QStringLiteral("X")), lspTextEditAt(0, 1, 1, 0, QStringLiteral("Y"))}, {},
         QStringLiteral("Text edits overlap.")},
        {"column past the line", {lspTextEditAt(1, 3, 1, 3, QStringLiteral("!"))}, {}, QStringLiteral("Text edit column is outside the line.")},
        {"line past the text", {lspTextEditAt(3, 0, 3, 0, QStringLiteral("!"))}, {}, QStringLiteral("Text edit position is outside the buffer.")},
        {"negative column", {lspTextEditAt(0, -1, 0, 0, QStringLiteral("!"))}, {}, QStringLiteral("Text edit position is outside the buffer.")},
        {"between the halves of 😀", {lspTextEditAt(2, 1, 2, 1, QStringLiteral("!"))}, {},
         QStringLiteral("Text edit position splits a UTF-16 surrogate pair.")},
        {"reversed", {lspTextEditAt(1, 1, 0, 1, QString())}, {}, QStringLiteral("Text edit range is reversed.")},
    };
    for (const Case& c : cases) {
        // A row without a refusal text expects a result; the others must throw.
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(document->previewTextEdits(c.edits, text), c.result) << c.name;
            continue;
        }
        try {
            document->previewTextEdits(c.edits, text);
            ADD_FAILURE() << c.name << ": no refusal";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), c.refusal) << c.name;
        }
    }
    // Neither the accepted nor the refused previews may have touched the document.
    EXPECT_EQ(document->text(), text);
}

// Replaces the whole second line and checks text, caret, signal count and undo in turn.
TEST_F(TextEdits, ApplyIsOneUndoableStepWithTheCaretAtTheStart)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("ab\ncd"));
    // Sets a position away from the start, so that the caret expected at 0, 0 must come from the
    // edit.
    document->revealAt(2, 2);
    SignalCounter changes(document.get(), &EditorDocument::changed);

    EXPECT_TRUE(document->applyTextEdits({lspTextEditAt(1, 0, 1, 2, QStringLiteral("xy"))}, QStringLiteral("ab\ncd")));
    EXPECT_EQ(document->text(), QStringLiteral("ab\nxy"));
    EXPECT_EQ(document->controller().selection(), LineSelection::caret(0, 0));
    settle();
    // Counted after settling, as the document signals once for the settled edit.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(document->buffer().isDirty());
    // A single undo must bring back the full old text, which shows that the edit is one step.
    document->controller().undo();
    EXPECT_EQ(document->text(), QStringLiteral("ab\ncd"));
}

TEST_F(TextEdits, ApplyThatChangesNothingAnswersFalseAndNotifiesNothing)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("ab"));
    SignalCounter edits(&document->controller(), &LineEditingController::valueChanged);
    SignalCounter changes(document.get(), &EditorDocument::changed);
    // Replaces "a" with "a": the range is valid and not empty, but the resulting text is the same.
    // The answer is false, and no undo step is left behind.
    EXPECT_FALSE(document->applyTextEdits({lspTextEditAt(0, 0, 0, 1, QStringLiteral("a"))}, QStringLiteral("ab")));
    settle();
    EXPECT_EQ(edits.size(), 0);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_FALSE(document->controller().canUndo());
}

// The caller passes the text its edits were made for, and applying refuses if the document no
// longer matches it or is disposed.
TEST_F(TextEdits, AChangedOrDisposedDocumentRefusesWithAStateError)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("ab"));
    const QList<lsp::LspTextEdit> edits{lspTextEditAt(0, 0, 0, 0, QStringLiteral("x"))};
    const auto refusalOf = [&](const QString& expected) {
        try {
            document->applyTextEdits(edits, expected);
        } catch (const StateError& error) {
            return error.message();
        }
        // Reached when nothing was thrown; it equals neither expected message, so a missing
        // refusal fails the comparison.
        return QString();
    };
    // The trailing space makes the expected text differ from the document's "ab".
    EXPECT_EQ(refusalOf(QStringLiteral("ab ")), QStringLiteral("The buffer changed while the Quick Fix was being requested."));
    registry.release(QStringLiteral("a.dart"), false);
    EXPECT_TRUE(document->isDisposed());
    // The expected text is right this time, so the refusal comes from the disposal.
    EXPECT_EQ(refusalOf(QStringLiteral("ab")), QStringLiteral("The editor document is disposed."));
    EXPECT_EQ(document->text(), QStringLiteral("ab"));
}

using SelectionSnapshot = EditorDocumentTest;

TEST_F(SelectionSnapshot, GivesTheSelectedTextWithOneBasedBoundsAndTheWholeTextsHash)
{
    const QString text = QStringLiteral("a\nbc\n");
    const auto document = openText(QStringLiteral("a.dart"), text);
    struct Case {
        LineSelection selection;
        VarnelEditorSelectionSnapshot snapshot;
    };
    // The tag is the hash of the whole text, the same for each case whatever part is selected.
    const QString tag = contentHashOfText(text);
    // A caret stands for its whole line: at 1, 1 it gives "bc" with bounds 2:1 to 2:3, and on the
    // empty last line it gives no text at 3:1. The third selection runs backwards from 1, 2 to 0,
    // 1, yet its bounds come out in text order, 1:2 to 2:3.
    const QList<Case> cases{
        {LineSelection::caret(2, 0), {QString(), tag, 3, 1, 3, 1}},
        {LineSelection::caret(1, 1), {QStringLiteral("bc"), tag, 2, 1, 2, 3}},
        {{{1, 2}, {0, 1}}, {QStringLiteral("\nbc"), tag, 1, 2, 2, 3}},
        {{{0, 0}, {2, 0}}, {QStringLiteral("a\nbc\n"), tag, 1, 1, 3, 1}},
    };
    for (const Case& c : cases) {
        document->controller().setSelection(c.selection);
        EXPECT_EQ(document->selectionSnapshot(), c.snapshot) << c.selection.toString().toStdString();
    }
}

TEST_F(SelectionSnapshot, RefusesMoreThanSixteenThousandCodeUnits)
{
    // One unit longer than the limit of 16384, so the same line serves for the longest accepted
    // selection and the shortest refused one.
    const QString line(16385, u'x');
    const auto document = openText(QStringLiteral("a.dart"), line + QStringLiteral("\n"));
    // Exactly at the limit, which is still accepted.
    document->controller().setSelection({{0, 0}, {0, 16384}});
    EXPECT_EQ(document->selectionSnapshot().text.size(), 16384);

    // One unit more selects the full line and is refused; the text is not cut to fit.
    document->controller().setSelection({{0, 0}, {0, 16385}});
    try {
        document->selectionSnapshot();
        ADD_FAILURE() << "no refusal";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Select a smaller code range."));
    }
    // A caret widens to its line, which is too long as well.
    document->controller().setSelection(LineSelection::caret(0, 3));
    EXPECT_THROW(document->selectionSnapshot(), FormatError);
}

} // namespace
} // namespace varnel::editor
