/*
 * Checks that VarnelHighlightModel redoes little work after an edit and still ends with the right
 * spans and line states. The model does not hold the text: it asks a callback for a line by index,
 * so a test changes its list and reports the change with replaceLines(first, old count, new
 * count). Lines then settle through settleAll(), through spans() for a line that is wanted now, or
 * in slices from the event loop. The end state of a line decides whether the lines below it must
 * be looked at again.
 */
#include "editor/theme/varnel_highlight_model.h"

#include "base/testing/run_task.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

// A Dart file of `functions` five-line functions.
QStringList highlightModelDartLines(int functions)
{
    QStringList lines;
    for (int i = 0; i < functions; ++i)
        lines << QStringLiteral("int f%1(int a) {").arg(i) << QStringLiteral("  final b = a * 2; // twice")
              << QStringLiteral("  return b + 'x'.length;") << QStringLiteral("}") << QString();
    return lines;
}

TEST(VarnelHighlightModel, EditThatKeepsTheEndStateHighlightsOneLine)
{
    QStringList lines = highlightModelDartLines(20);
    VarnelHighlightModel model([&](int i) { return lines[i]; });
    model.setGrammar(VarnelHighlightGrammar::dart);
    model.reset(int(lines.size()));
    model.settleAll();
    // Clears the count left by the first full pass, so that the next figure belongs to the edit
    // alone.
    model.resetHighlightedLines();

    lines[11] = QStringLiteral("  final c = a * 3; // thrice");
    model.replaceLines(11, 1, 1);
    model.settleAll();
    EXPECT_EQ(model.highlightedLines(), 1);

    // A line that opens a string changes its end state, so the next line is checked as well.
    model.resetHighlightedLines();
    lines[11] = QStringLiteral("  final c = '''");
    model.replaceLines(11, 1, 1);
    model.settleAll();
    EXPECT_GT(model.highlightedLines(), 1);
    EXPECT_EQ(model.spans(12).constFirst().cls, QStringLiteral("string"));
}

TEST(VarnelHighlightModel, OpeningCommentAtTheTopSettlesInSlicesAndClosingItRestoresTheStates)
{
    // 8000 functions make 40000 lines, enough that the work after the edit does not fit in one
    // slice. The last index is 39999.
    QStringList lines = highlightModelDartLines(8000);
    VarnelHighlightModel model([&](int i) { return lines[i]; });
    model.setGrammar(VarnelHighlightGrammar::dart);
    model.reset(int(lines.size()));
    model.settleAll();
    // Keeps the end state of each line as the reference for the comparison after the comment is
    // taken out again.
    std::vector<VarnelLineState> before;
    for (int i = 0; i < lines.size(); ++i)
        before.push_back(model.endState(i));

    const QString first = lines[0];
    lines[0] = QStringLiteral("/*") + first;
    model.replaceLines(0, 1, 1);
    // What the view does for the lines in sight: they settle at once, in order.
    for (int line = 0; line < 50; ++line) {
        const QList<VarnelHighlightSpan> spans = model.spans(line);
        // Blank lines are let through because they have no span to look at.
        EXPECT_TRUE(lines[line].isEmpty() || spans.constFirst().cls == QStringLiteral("comment")) << line;
    }
    EXPECT_TRUE(model.isDirty(50));
    EXPECT_FALSE(model.isSettled());

    // The spy is set up after the visible lines have settled, so it counts the slices that follow.
    QSignalSpy slices(&model, &VarnelHighlightModel::linesSettled);
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return model.isSettled(); }, std::chrono::seconds(60)));
    EXPECT_GT(slices.size(), 1) << "the rest settles in more than one slice";
    EXPECT_EQ(model.endState(39999).stack.size(), 1) << "the whole file is inside the comment";

    lines[0] = first;
    model.replaceLines(0, 1, 1);
    model.settleAll();
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_EQ(model.endState(i), before[size_t(i)]) << i;
}

TEST(VarnelHighlightModel, InsertedAndRemovedLinesKeepTheStatesBelowInPlace)
{
    QStringList lines = highlightModelDartLines(4);
    VarnelHighlightModel model([&](int i) { return lines[i]; });
    model.setGrammar(VarnelHighlightGrammar::dart);
    model.reset(int(lines.size()));
    model.settleAll();

    lines.insert(2, QStringLiteral("  /* open"));
    lines.insert(3, QStringLiteral("  still */"));
    // One old line, the return line at 2, becomes three: the two inserted lines and the old one,
    // now at 4.
    model.replaceLines(2, 1, 3);
    lines[2] = QStringLiteral("  final b = a * 2; /* open");
    model.settleAll();
    EXPECT_EQ(model.spans(3).constFirst().cls, QStringLiteral("comment"));
    EXPECT_EQ(model.endState(3), VarnelLineState{});
    EXPECT_EQ(model.lineCount(), lines.size());

    lines.remove(3);
    model.replaceLines(2, 2, 1);
    model.settleAll();
    EXPECT_EQ(model.lineCount(), lines.size());
    EXPECT_EQ(model.endState(2).stack.size(), 1) << "line 2 still opens a comment";
    EXPECT_EQ(model.spans(3).constFirst().cls, QStringLiteral("comment"));
}

TEST(VarnelHighlightModel, NoGrammarLeavesEveryLineToRoot)
{
    QStringList lines{QStringLiteral("final x = 1;")};
    VarnelHighlightModel model([&](int i) { return lines[i]; });
    // setGrammar is not called, so there is no work to wait for and the model counts as settled at
    // once.
    model.reset(1);
    EXPECT_TRUE(model.spans(0).isEmpty());
    EXPECT_TRUE(model.isSettled());
}

} // namespace
} // namespace varnel::editor
