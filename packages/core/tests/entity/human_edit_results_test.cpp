/*
 * Checks the result types for human edits and document reads: equality and hashing look at the
 * alternative's fields, and toString names the alternative with its contents. Each alternative is
 * wrapped in its result type first, so the comparison and printing under test are those of the
 * result and not of the bare struct.
 */
#include "core/entity/document_read_result.h"
#include "core/entity/human_file_mutation_result.h"
#include "core/entity/human_write_result.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(HumanEditResults, EqualityFollowsTheFields)
{
    EXPECT_EQ(HumanWriteResult(HumanWriteApplied{QStringLiteral("ab")}), HumanWriteResult(HumanWriteApplied{QStringLiteral("ab")}));
    EXPECT_NE(HumanWriteResult(HumanWriteApplied{QStringLiteral("ab")}), HumanWriteResult(HumanWriteApplied{QStringLiteral("cd")}));
    const HumanWriteFailed refused{HumanWriteRefusal::changedOnDisk, QStringLiteral("m")};
    // The message is the same on both sides, so the refusal reason alone must make them unequal.
    EXPECT_NE(HumanWriteResult(refused), HumanWriteResult(HumanWriteFailed{HumanWriteRefusal::ioFailure, QStringLiteral("m")}));
    // The repeated refusal collapses, which leaves one applied and one failed result.
    const QSet<HumanWriteResult> set{HumanWriteApplied{QStringLiteral("ab")}, refused, refused};
    EXPECT_EQ(set.size(), 2);
}

TEST(HumanEditResults, TextForms)
{
    EXPECT_EQ(toString(HumanWriteRefusal::varnelDirectory), QStringLiteral("HumanWriteRefusal.varnelDirectory"));
    EXPECT_EQ(toString(DocumentReadRefusal::notText), QStringLiteral("DocumentReadRefusal.notText"));
    EXPECT_EQ(toString(HumanWriteResult(HumanWriteFailed{HumanWriteRefusal::invalidPath, QStringLiteral("m")})),
              QStringLiteral("HumanWriteFailed(refusal: HumanWriteRefusal.invalidPath, message: m)"));
    EXPECT_EQ(toString(HumanWriteResult(HumanWriteApplied{QStringLiteral("ab")})), QStringLiteral("HumanWriteApplied(contentHash: ab)"));
    EXPECT_EQ(toString(HumanFileMutationResult(HumanFileMutationApplied{QStringLiteral("lib/a")})),
              QStringLiteral("HumanFileMutationApplied(path: lib/a)"));
    EXPECT_EQ(toString(HumanFileMutationResult(HumanFileMutationRejected{QStringLiteral("m")})),
              QStringLiteral("HumanFileMutationRejected(message: m)"));
    // The printed form gives the length in place of the text. It counts characters of the decoded
    // string, so "héllo" is 5 although it takes 6 bytes in UTF-8.
    EXPECT_EQ(toString(DocumentReadResult(DocumentRead{QStringLiteral("héllo"), QStringLiteral("ab")})),
              QStringLiteral("DocumentRead(contentHash: ab, length: 5)"));
    EXPECT_EQ(toString(DocumentReadResult(DocumentImageRead{QStringLiteral("/w/a.png")})),
              QStringLiteral("DocumentImageRead(absolutePath: /w/a.png)"));
    EXPECT_EQ(toString(DocumentReadResult(DocumentReadFailed{DocumentReadRefusal::notFound, QStringLiteral("m")})),
              QStringLiteral("DocumentReadFailed(refusal: DocumentReadRefusal.notFound, message: m)"));
}
