/*
 * Covers two properties of AppliedEdit: its identity, which rests on the snapshot id alone, and
 * the kind shown in its text form, which is worked out from the optional fields that are set.
 */
#include "core/contract/applied_edit.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

namespace {
// Two distinct values in the shape of a SHA-256 digest, with 64 hex characters after the prefix.
const QString hashA = QStringLiteral("sha256:") + QString(64, QLatin1Char('a'));
const QString hashB = QStringLiteral("sha256:") + QString(64, QLatin1Char('b'));
} // namespace

TEST(AppliedEdit, IsIdentifiedBySnapshotIdAlone)
{
    const AppliedEdit one{QStringLiteral("t1-4"), QStringLiteral("a.x"), std::nullopt, std::nullopt, hashA, 4, 0};
    // Everything but the id t1-4 differs from the first edit, yet the two are equal and must
    // therefore hash alike.
    const AppliedEdit other{QStringLiteral("t1-4"), QStringLiteral("b.x"), QStringLiteral("c.x"), hashB, hashB, 9, 1};
    EXPECT_EQ(one, other);
    EXPECT_EQ(qHash(one), qHash(other));
    EXPECT_NE(one, (AppliedEdit{QStringLiteral("t1-5"), QStringLiteral("a.x"), std::nullopt, std::nullopt, hashA, 4, 0}));
}

TEST(AppliedEdit, KindFollowsItsFieldsAndShowsInTheTextForm)
{
    struct Case {
        AppliedEdit edit;
        QString text;
    };
    // The fourth and fifth fields are the hashes before and after the edit. Only the later one
    // means create, both mean modify, and only the earlier one means delete.
    const Case cases[] = {
        {{QStringLiteral("t1-0"), QStringLiteral("a.x"), std::nullopt, std::nullopt, hashA, 0, 0},
         QStringLiteral("AppliedEdit(t1-0, a.x, create, seq=0, attempt=0)")},
        {{QStringLiteral("t1-1"), QStringLiteral("a.x"), std::nullopt, hashA, hashB, 1, 0},
         QStringLiteral("AppliedEdit(t1-1, a.x, modify, seq=1, attempt=0)")},
        {{QStringLiteral("t1-2"), QStringLiteral("a.x"), std::nullopt, hashB, std::nullopt, 2, 0},
         QStringLiteral("AppliedEdit(t1-2, a.x, delete, seq=2, attempt=0)")},
        // A previous path makes a rename even without a base.
        {{QStringLiteral("t1-3"), QStringLiteral("b.x"), QStringLiteral("a.x"), std::nullopt, hashB, 3, 2},
         QStringLiteral("AppliedEdit(t1-3, b.x, rename, seq=3, attempt=2)")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.edit.toString(), c.text);
}
