/*
 * Pins how the presence of a previous path, a base and a result selects an EditSnapshotKind, and
 * how that enum converts to and from text.
 */
#include "core/domain/edit_snapshot_kind.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(EditSnapshotKind, FollowsFromWhichSidesExist)
{
    struct Case {
        bool previous, base, result;
        EditSnapshotKind kind;
    };
    const Case cases[] = {
        {true, false, false, EditSnapshotKind::rename}, // a previous path wins even without a base
        {true, true, true, EditSnapshotKind::rename},
        {false, false, true, EditSnapshotKind::create},
        {false, true, false, EditSnapshotKind::delete_},
        {false, true, true, EditSnapshotKind::modify},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editSnapshotKindOf(c.previous, c.base, c.result), c.kind) << c.previous << c.base << c.result;
}

// The enumerator needs its underscore because delete is a C++ keyword; the text form drops it, and
// parsing has to map the bare word back.
TEST(EditSnapshotKind, PrintsTheKeywordValueWithoutItsUnderscore)
{
    EXPECT_EQ(toString(EditSnapshotKind::delete_), QStringLiteral("EditSnapshotKind.delete"));
    EXPECT_EQ(enumName(EditSnapshotKind::rename), QStringLiteral("rename"));
    EXPECT_EQ(parseEnum<EditSnapshotKind>(u"delete"), EditSnapshotKind::delete_);
}
