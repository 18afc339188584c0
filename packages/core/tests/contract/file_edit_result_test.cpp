/*
 * Covers the variant that tells how a file edit ended: applied, rejected, in conflict or held for
 * approval. Each alternative has its own text form, and equality takes in both the alternative and
 * its contents. The last case pins the printed names of the two reason enumerations and one
 * numeric value.
 */
#include "core/contract/file_edit_result.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(FileEditResult, TextForms)
{
    // The text form gives only the number of edits, so one edit can stand in the list twice: it
    // counts as 2, with no merging of duplicates.
    const AppliedEdit edit{QStringLiteral("t1-0"), QStringLiteral("a.x"), std::nullopt, std::nullopt, std::nullopt, 0, 0};
    struct Case {
        FileEditResult result;
        QString text;
    };
    // Rejections and conflicts print as reason @ path: message, while a held result lists its
    // paths and leaves its message out.
    const Case cases[] = {
        {FileEditApplied{}, QStringLiteral("FileEditApplied(0건)")},
        {FileEditApplied{{edit, edit}}, QStringLiteral("FileEditApplied(2건)")},
        {FileEditRejected{FileEditRejection::varnelInternalPath, QStringLiteral("안 된다"), QStringLiteral(".varnel/x")},
         QStringLiteral("FileEditRejected(varnelInternalPath @ .varnel/x: 안 된다)")},
        {FileEditConflict{FileEditConflictKind::recoveryPending, QStringLiteral("기다려라"), QStringLiteral("a.x")},
         QStringLiteral("FileEditConflict(recoveryPending @ a.x: 기다려라)")},
        {FileEditHeldForApproval{{QStringLiteral("test/a.x"), QStringLiteral("test/b.x")}, QStringLiteral("승인")},
         QStringLiteral("FileEditHeldForApproval(test/a.x, test/b.x)")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toString(c.result), c.text);
}

TEST(FileEditResult, EqualityAndHashAgree)
{
    // The message is fixed at m, so two results built here can differ only in reason or path.
    const auto rejected = [](FileEditRejection reason, const char* path) {
        return FileEditResult{FileEditRejected{reason, QStringLiteral("m"), QString::fromUtf8(path)}};
    };
    EXPECT_EQ(rejected(FileEditRejection::samePath, "a"), rejected(FileEditRejection::samePath, "a"));
    EXPECT_EQ(qHash(rejected(FileEditRejection::samePath, "a")), qHash(rejected(FileEditRejection::samePath, "a")));
    EXPECT_NE(rejected(FileEditRejection::samePath, "a"), rejected(FileEditRejection::targetExists, "a"));
    EXPECT_NE(rejected(FileEditRejection::samePath, "a"), rejected(FileEditRejection::samePath, "b"));
    // Message and path are the same on both sides, so a rejection and a conflict must be told
    // apart without their help.
    EXPECT_NE((FileEditResult{FileEditRejected{FileEditRejection::absentSource, QStringLiteral("m"), QStringLiteral("a")}}),
              (FileEditResult{FileEditConflict{FileEditConflictKind::rollbackInProgress, QStringLiteral("m"), QStringLiteral("a")}}));

    // The two ids have to differ, because AppliedEdit compares by id alone. With equal ids the
    // reversed list would equal the ordered one, and the order check at the end would fail.
    const AppliedEdit first{QStringLiteral("t1-0"), QStringLiteral("a.x"), std::nullopt, std::nullopt, std::nullopt, 0, 0};
    const AppliedEdit second{QStringLiteral("t1-1"), QStringLiteral("a.x"), std::nullopt, std::nullopt, std::nullopt, 1, 0};
    const FileEditResult inOrder = FileEditApplied{{first, second}};
    const FileEditResult sameOrder = FileEditApplied{{first, second}};
    const FileEditResult reversed = FileEditApplied{{second, first}};
    EXPECT_EQ(inOrder, sameOrder);
    EXPECT_EQ(qHash(inOrder), qHash(sameOrder));
    EXPECT_NE(inOrder, reversed);
}

TEST(FileEditResult, EnumerationsPrintTheirType)
{
    EXPECT_EQ(toString(FileEditRejection::outsideWorkspace), QStringLiteral("FileEditRejection.outsideWorkspace"));
    // Ties the enumerator to its number, so inserting or moving one ahead of it breaks this line.
    EXPECT_EQ(int(FileEditRejection::outsideWorkspace), 6);
    EXPECT_EQ(toString(FileEditConflictKind::rollbackInProgress), QStringLiteral("FileEditConflictKind.rollbackInProgress"));
}
