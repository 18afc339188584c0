/*
 * Checks the line storage under the editor's text: splitting and joining, replacing a run of
 * lines, finding the run in which two values differ, and sharing untouched lines after an edit.
 * Replacing returns a new value and leaves the source as it was, so a value can be kept and
 * compared later. The last test goes through the controller, because edits and undo there depend
 * on that sharing to stay cheap in large documents.
 */
#include "editor/buffer/editor_lines.h"

#include "editor/buffer/line_editing_controller.h"

#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

TEST(EditorLines, SplitsAtEveryKindOfBreakAndJoinsWithLineFeeds)
{
    struct Case {
        QString text;
        QList<QString> lines;
        QString joined;
    };
    // There is one more line than there are breaks, so empty text has one empty line and a
    // trailing break adds one. A carriage return directly before a line feed counts as one break
    // with it: "\r\r\n\n" is three breaks and four empty lines.
    const QList<Case> cases{
        {QString(), {QString()}, QString()},
        {QStringLiteral("a"), {QStringLiteral("a")}, QStringLiteral("a")},
        {QStringLiteral("a\nbc\n"), {QStringLiteral("a"), QStringLiteral("bc"), QString()}, QStringLiteral("a\nbc\n")},
        {QStringLiteral("a\r\nb\rc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("a\nb\nc")},
        {QStringLiteral("\r\r\n\n"), {QString(), QString(), QString(), QString()}, QStringLiteral("\n\n\n")},
        {QStringLiteral("x\r"), {QStringLiteral("x"), QString()}, QStringLiteral("x\n")},
    };
    for (const Case& c : cases) {
        const EditorLines lines(c.text);
        EXPECT_EQ(lines.toList(), c.lines) << c.text.toStdString();
        EXPECT_EQ(lines.text(), c.joined) << c.text.toStdString();
        // The length is that of the joined text, not of the input: "a\r\nb\rc" has 6 characters
        // but counts as 5.
        EXPECT_EQ(lines.textLength(), c.joined.size()) << c.text.toStdString();
    }
}

TEST(EditorLines, ReplacingAcrossChunksKeepsEveryOtherLine)
{
    QList<QString> original;
    for (int i = 0; i < 1000; ++i)
        original.append(QString::number(i));
    const EditorLines lines(original);
    // Lines 200..700 span several chunks; three lines take their place.
    const EditorLines replaced = lines.replaced(200, 700, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

    QList<QString> expected = original;
    expected.remove(200, 501);
    // Inserting at the same index each time pushes the earlier ones down, hence c, b, a.
    expected.insert(200, QStringLiteral("c"));
    expected.insert(200, QStringLiteral("b"));
    expected.insert(200, QStringLiteral("a"));
    EXPECT_EQ(replaced.toList(), expected);
    EXPECT_EQ(replaced.count(), 502);
    EXPECT_EQ(replaced.at(202), QStringLiteral("c"));
    EXPECT_EQ(replaced.at(203), QStringLiteral("701"));
    EXPECT_EQ(lines.toList(), original);
    EXPECT_FALSE(replaced == lines);
    // Replacing all lines with one empty line gives the same value as a default-constructed one,
    // since there is no state with zero lines.
    EXPECT_TRUE(lines.replaced(0, 999, {QString()}) == EditorLines());
}

TEST(EditorLines, TheChangedRunIsBetweenTheEqualLeadingAndTrailingLines)
{
    using Changed = EditorLines::ChangedLines;
    QList<QString> many;
    for (int i = 0; i < 1000; ++i)
        many.append(QString::number(i));
    const EditorLines large(many);
    struct Case {
        const char* name;
        EditorLines before;
        EditorLines after;
        std::optional<Changed> changed;
    };
    const Case cases[] = {
        {"equal", EditorLines(QStringLiteral("a\nb")), EditorLines(QStringLiteral("a\nb")), std::nullopt},
        {"one line", EditorLines(QStringLiteral("a\nb\nc")), EditorLines(QStringLiteral("a\nx\nc")), Changed{1, 2, 2}},
        {"a line added", EditorLines(QStringLiteral("a\nc")), EditorLines(QStringLiteral("a\nb\nc")), Changed{1, 1, 2}},
        {"a line removed", EditorLines(QStringLiteral("a\nb\nc")), EditorLines(QStringLiteral("a\nc")), Changed{1, 2, 1}},
        // The leading run is taken first, so a repeated line counts as kept before the change.
        {"repeated lines", EditorLines(QStringLiteral("a\na")), EditorLines(QStringLiteral("a\na\na")), Changed{2, 2, 3}},
        {"at the end", EditorLines(QStringLiteral("a")), EditorLines(QStringLiteral("a\n")), Changed{1, 1, 2}},
        {"at the start", EditorLines(QStringLiteral("b")), EditorLines(QStringLiteral("a\nb")), Changed{0, 0, 1}},
        {"across shared chunks", large, large.replaced(500, 501, {QStringLiteral("x")}), Changed{500, 502, 501}},
        {"a large block removed", large, large.replaced(100, 899, {QStringLiteral("x")}), Changed{100, 900, 101}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.before.changedLines(c.after), c.changed) << c.name;
}

TEST(EditorLines, AOneCharacterEditInALargeDocumentSharesEveryLineButTheOneItChanges)
{
    QString text;
    for (int i = 0; i < 200000; ++i)
        text.append(QStringLiteral("line %1\n").arg(i));
    LineEditingController controller(text);
    const LineEditingValue before = controller.value();

    controller.replaceRange({123456, 4}, {123456, 4}, QStringLiteral("x"));

    const EditorLines& after = controller.lines();
    ASSERT_EQ(after.count(), before.lines.count());
    EXPECT_EQ(after.at(123456), QStringLiteral("linex 123456"));
    int copied = 0;
    // Strings that share storage have the same data pointer, so this counts the lines whose
    // characters were stored anew. Comparing the text would not reveal a needless copy.
    for (int line = 0; line < after.count(); ++line)
        copied += after.at(line).constData() == before.lines.at(line).constData() ? 0 : 1;
    EXPECT_EQ(copied, 1);
    // The recorded step is the value before, still sharing its lines with it.
    controller.undo();
    EXPECT_EQ(controller.lines().at(0).constData(), before.lines.at(0).constData());
    EXPECT_EQ(controller.lines().at(123456), QStringLiteral("line 123456"));
}

} // namespace
} // namespace varnel::editor
