/*
 * Checks the value object that describes an editor selection: which inputs its checked factory
 * accepts, when two contexts match, how the label is worded and what text goes to the agent with a
 * question. Every context here is built through ManagedEditorContext::checked, which either
 * returns a value or throws FormatError. The later tests therefore start from valid values and
 * change or format them.
 */
#include "project_builder_app/managed/managed_editor_context.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

// One call to the factory; the text is given as a length, so the size limit can be tested without
// a literal.
struct ContextCase {
    const char* name;
    QString path;
    int textLength;
    int startLine, startColumn, endLine, endColumn;
    bool valid;
};

TEST(ManagedEditorContextTest, RefusesPathsOutsideTheRootOversizedTextsAndBackwardRanges)
{
    const int largest = ManagedEditorContext::kMaxTextLength;
    // Lines and columns count from 1 and the length limit is inclusive. The end may equal the
    // start, as in 2:5 to 2:5, but may not precede it. Columns are compared only when both ends
    // share a line: 1:1 to 2:1 is valid, 2:5 to 2:4 is not. Two dots are refused as a whole path
    // segment, with either slash, but allowed inside a name.
    for (const ContextCase& row : {
             ContextCase{"relative path", "lib/a.dart", 3, 1, 1, 1, 4, true},
             ContextCase{"largest text", "a.dart", largest, 1, 1, 2, 1, true},
             ContextCase{"text one too long", "a.dart", largest + 1, 1, 1, 2, 1, false},
             ContextCase{"empty path", "", 1, 1, 1, 1, 2, false},
             ContextCase{"absolute path", "/etc/passwd", 1, 1, 1, 1, 2, false},
             ContextCase{"backslash path", "\\share\\a", 1, 1, 1, 1, 2, false},
             ContextCase{"drive letter", "C:a.dart", 1, 1, 1, 1, 2, false},
             ContextCase{"parent segment", "lib/../../a.dart", 1, 1, 1, 1, 2, false},
             ContextCase{"parent segment with backslash", "lib\\..\\a.dart", 1, 1, 1, 1, 2, false},
             ContextCase{"dots inside a name", "lib/a..b.dart", 1, 1, 1, 1, 2, true},
             ContextCase{"line below 1", "a.dart", 1, 0, 1, 1, 2, false},
             ContextCase{"column below 1", "a.dart", 1, 1, 0, 1, 2, false},
             ContextCase{"end line before start", "a.dart", 1, 3, 1, 2, 5, false},
             ContextCase{"end column before start on one line", "a.dart", 1, 2, 5, 2, 4, false},
             ContextCase{"empty range", "a.dart", 0, 2, 5, 2, 5, true},
         }) {
        SCOPED_TRACE(row.name);
        // Wrapped in a lambda so the call happens inside the try for refused rows; for valid rows
        // an exception escapes and fails the test.
        const auto make = [&] {
            return ManagedEditorContext::checked(row.path, QStringLiteral("sha256:x:null:y"), QString(row.textLength, 'x'),
                                                 row.startLine, row.startColumn, row.endLine, row.endColumn);
        };
        if (row.valid) {
            EXPECT_EQ(make().path, row.path);
        } else {
            try {
                make();
                ADD_FAILURE() << "accepted";
            } catch (const FormatError& error) {
                // Each refusal carries the same message, so the error does not tell which rule was
                // broken.
                EXPECT_EQ(error.message(), QStringLiteral("Invalid editor context."));
            }
        }
    }
}

TEST(ManagedEditorContextTest, MatchesComparesPathSourceKeyTextAndTheWholeRange)
{
    const ManagedEditorContext base = ManagedEditorContext::checked(QStringLiteral("a.dart"), QStringLiteral("k"),
                                                                    QStringLiteral("t"), 1, 1, 1, 2);
    EXPECT_TRUE(base.matches(base));
    // Each copy differs from base in exactly one field, so a mismatch can come from nothing else.
    ManagedEditorContext moved = base;
    moved.endColumn = 3;
    EXPECT_FALSE(base.matches(moved));
    ManagedEditorContext rekeyed = base;
    rekeyed.sourceKey = QStringLiteral("other");
    EXPECT_FALSE(base.matches(rekeyed));
}

TEST(ManagedEditorContextTest, LabelNamesTheFileAndTheLinesTheSelectionTakesIn)
{
    struct LabelCase {
        int startLine, startColumn, endLine, endColumn;
        const char* expected;
    };
    for (const LabelCase& row : {
             LabelCase{3, 1, 7, 1, "guide.md · 3~6줄"},
             LabelCase{3, 1, 4, 1, "guide.md · 3줄"},
             LabelCase{5, 2, 5, 9, "guide.md · 5줄"},
             LabelCase{5, 1, 5, 1, "guide.md · 5줄"},
             LabelCase{3, 4, 7, 2, "guide.md · 3~7줄"},
         }) {
        // The text is empty although the range spans lines: the factory does not compare the two.
        const auto context = ManagedEditorContext::checked(QStringLiteral("docs/guide.md"), QStringLiteral("k"), {},
                                                           row.startLine, row.startColumn, row.endLine, row.endColumn);
        EXPECT_EQ(context.label(), QString::fromUtf8(row.expected));
    }
}

TEST(ManagedEditorContextTest, QuestionCarriesTheSelectionAsCompactJsonWithTheTextRedactedAndNoSourceKey)
{
    const auto context = ManagedEditorContext::checked(QStringLiteral("lib/한글.dart"), QStringLiteral("sha256:secretkey"),
                                                       QStringLiteral("final t = \"ghp_abc123\";\n"), 2, 3, 4, 1);
    EXPECT_EQ(context.withQuestion(QStringLiteral("왜 실패해?")),
              QStringLiteral("왜 실패해?\n\n편집기에서 선택한 코드 (참고 데이터):\n"
                             "{\"path\":\"lib/한글.dart\",\"startLine\":2,\"startColumn\":3,\"endLine\":4,"
                             "\"endColumn\":1,\"text\":\"final t = \\\"***\\\";\\n\"}"));
}

} // namespace
} // namespace varnel::project_builder_app
