/*
 * Checks the text model behind the code view: how it stores lines, converts between offsets and
 * line positions, and reports edits. Offsets count UTF-16 units over the text with one "\n" per
 * line break. Each replacement is checked in two forms, as a range of offsets and as a
 * linesReplaced signal with first line, old line count and new line count.
 */
#include "editor/view/varnel_code_controller.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

TEST(VarnelCodeController, StoresLinesWithoutCarriageReturns)
{
    // CRLF, a lone CR and LF each count as one break, and the last one opens an empty fourth line.
    VarnelCodeController controller(QStringLiteral("a\r\nb\rc\n"));
    EXPECT_EQ(controller.text(), QStringLiteral("a\nb\nc\n"));
    EXPECT_EQ(controller.lineCount(), 4);
    // The inserted text has 5 characters but is stored as the 4 of "x\ny\n", so the caret goes to
    // 1 + 4 = 5 and not to 6.
    controller.replaceRange(1, 1, QStringLiteral("x\r\ny\r"));
    EXPECT_EQ(controller.text(), QStringLiteral("ax\ny\n\nb\nc\n"));
    for (const QString& line : controller.lines())
        EXPECT_FALSE(line.contains(u'\r'));
    EXPECT_EQ(controller.selection(), VarnelCodeSelection::caret(5)) << "the caret follows the normalised text";
}

TEST(VarnelCodeController, ReplacementBumpsTheGenerationAndRecordsTheChange)
{
    VarnelCodeController controller(QStringLiteral("one\ntwo\nthree"));
    QSignalSpy changed(&controller, &VarnelCodeController::changed);
    QSignalSpy replaced(&controller, &VarnelCodeController::linesReplaced);
    const int generation = controller.editGeneration();

    controller.replaceRange(6, 9, QStringLiteral("O\nTH"));
    EXPECT_EQ(controller.text(), QStringLiteral("one\ntwO\nTHhree"));
    EXPECT_EQ(controller.editGeneration(), generation + 1);
    EXPECT_FALSE(controller.isSelectionOnly());
    EXPECT_EQ(controller.changedRange(), (VarnelCodeChange{6, 9, 10}));
    EXPECT_EQ(controller.firstChangedLine(), 1);
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced[0], (QList<QVariant>{1, 2, 2}));
    EXPECT_EQ(changed.size(), 1);

    // Moving the selection also emits changed, but leaves the generation alone, so a listener can
    // tell it from an edit.
    controller.setSelection({2, 5, true});
    EXPECT_TRUE(controller.isSelectionOnly());
    EXPECT_EQ(controller.editGeneration(), generation + 1);
    EXPECT_EQ(changed.size(), 2);
}

TEST(VarnelCodeController, MapsOffsetsToLinesAndBack)
{
    VarnelCodeController controller(QStringLiteral("ab\n\na😀b"));
    struct Row {
        int offset;
        VarnelCodePosition position;
    };
    // The emoji takes two units, so "b" is at column 3 and the text is 8 long. Offset 99 is
    // clamped to the end, {2, 4}, which is why the way back is compared with the smaller of offset
    // and length.
    const Row rows[] = {{0, {0, 0}}, {2, {0, 2}}, {3, {1, 0}}, {4, {2, 0}}, {7, {2, 3}}, {8, {2, 4}}, {99, {2, 4}}};
    for (const Row& row : rows) {
        EXPECT_EQ(controller.positionOf(row.offset), row.position) << row.offset;
        EXPECT_EQ(controller.offsetOf(row.position), std::min(row.offset, controller.length())) << row.offset;
    }
    EXPECT_EQ(controller.length(), 8);
    // Offset 6 falls inside the emoji, and the range is cut there, keeping its first half.
    EXPECT_EQ(controller.textBetween(1, 6), QStringLiteral("b\n\na\xD83D").left(5));
    // The bounds may come in reverse order; 8 and 0 give the whole text.
    EXPECT_EQ(controller.textBetween(8, 0), controller.text());
}

TEST(VarnelCodeController, ReplacingAcrossLinesJoinsThem)
{
    VarnelCodeController controller(QStringLiteral("a\nb\nc\nd"));
    QSignalSpy replaced(&controller, &VarnelCodeController::linesReplaced);
    controller.replaceRange(1, 5, {});
    EXPECT_EQ(controller.text(), QStringLiteral("a\nd"));
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced[0], (QList<QVariant>{0, 3, 1}));
    // Setting a whole new text puts the caret back at 0.
    controller.setText(QStringLiteral("x"));
    EXPECT_EQ(controller.text(), QStringLiteral("x"));
    EXPECT_EQ(controller.selection(), VarnelCodeSelection::caret(0));
}

} // namespace
} // namespace varnel::editor
