/*
 * Checks how the controller changes its text and selection and what it records for undo. Changes
 * of the text become steps, while a move of the selection only notifies. Setting what is already
 * there does neither. Positions that lie outside the lines are pulled into them.
 */
#include "editor/buffer/line_editing_controller.h"

#include "editor/tests/signal_counter.h"
#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

TEST(LineEditingController, ReplacesRangesAsUndoableStepsWithTheCaretAfterTheNewText)
{
    struct Case {
        LinePosition from;
        LinePosition to;
        QString text;
        QString result;
        LinePosition caret;
    };
    // The range may be given back to front: from {1, 1} to {0, 1} removes "b\nc" and leaves "ad",
    // with the caret at the earlier end. Inserted breaks are normalized, so "1\r\n2" puts the
    // caret on the new line after the 2. {9, 9} is clamped to {1, 2}, the end of "cd".
    const QList<Case> cases{
        {{0, 1}, {0, 1}, QStringLiteral("x"), QStringLiteral("axb\ncd"), {0, 2}},
        {{1, 1}, {0, 1}, QString(), QStringLiteral("ad"), {0, 1}},
        {{0, 2}, {0, 2}, QStringLiteral("1\r\n2"), QStringLiteral("ab1\n2\ncd"), {1, 1}},
        {{0, 0}, {1, 2}, QStringLiteral("z"), QStringLiteral("z"), {0, 1}},
        // Positions past the lines are clamped into them.
        {{9, 9}, {9, 9}, QStringLiteral("!"), QStringLiteral("ab\ncd!"), {1, 3}},
    };
    for (const Case& c : cases) {
        LineEditingController controller(QStringLiteral("ab\ncd"));
        SignalCounter changes(&controller, &LineEditingController::valueChanged);
        controller.replaceRange(c.from, c.to, c.text);
        EXPECT_EQ(controller.text(), c.result) << c.text.toStdString();
        EXPECT_EQ(controller.selection(), LineSelection::caret(c.caret.line, c.caret.column)) << c.text.toStdString();
        EXPECT_EQ(changes.size(), 1);
        EXPECT_TRUE(controller.canUndo());
        controller.undo();
        EXPECT_EQ(controller.text(), QStringLiteral("ab\ncd"));
        EXPECT_FALSE(controller.canUndo());
        EXPECT_TRUE(controller.canRedo());
        controller.redo();
        EXPECT_EQ(controller.text(), c.result);
    }
}

TEST(LineEditingController, RecordsValuesButNotSelectionMovesAndDropsRedoOnANewStep)
{
    LineEditingController controller(QStringLiteral("one"));
    SignalCounter changes(&controller, &LineEditingController::valueChanged);

    controller.setSelection({{0, 0}, {0, 3}, TextAffinity::upstream});
    EXPECT_EQ(changes.size(), 1);
    EXPECT_FALSE(controller.canUndo());
    controller.setSelection({{0, 0}, {0, 3}, TextAffinity::upstream});
    EXPECT_EQ(changes.size(), 1);

    controller.setText(QStringLiteral("two\nlines"));
    // The same text again neither notifies nor records a step, which is why two undos below are
    // enough to get from "three" back to "one".
    controller.setText(QStringLiteral("two\nlines"));
    EXPECT_EQ(changes.size(), 2);
    controller.setValue({.lines = EditorLines(QStringLiteral("three")),
                         .selection = LineSelection::caret(0, 9),
                         .composing = LineRange{{0, 1}, {0, 2}}});
    // Column 9 is past the end of "three" and is clamped to 5, while the composing range already
    // fits and is kept.
    EXPECT_EQ(controller.selection(), LineSelection::caret(0, 5));
    EXPECT_EQ(controller.value().composing, (LineRange{{0, 1}, {0, 2}}));

    controller.undo();
    EXPECT_EQ(controller.text(), QStringLiteral("two\nlines"));
    controller.undo();
    EXPECT_EQ(controller.text(), QStringLiteral("one"));
    EXPECT_FALSE(controller.canUndo());
    controller.redo();
    // Redo has restored "two\nlines" and "three" could still be redone; the new text drops it.
    // Undo then returns to the value before "four", not to "three".
    controller.setText(QStringLiteral("four"));
    EXPECT_FALSE(controller.canRedo());
    controller.undo();
    EXPECT_EQ(controller.text(), QStringLiteral("two\nlines"));
}

TEST(LineEditingController, ForwardsACaretVisibleRequestToTheView)
{
    LineEditingController controller;
    SignalCounter requests(&controller, &LineEditingController::caretVisibleRequested);
    controller.makeCaretVisible();
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(controller.text(), QString());
    EXPECT_EQ(controller.lines().count(), 1);
}

} // namespace
} // namespace varnel::editor
