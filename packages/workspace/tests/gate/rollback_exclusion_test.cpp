/*
 * Exercises the registry that keeps paths reserved for one rollback operation, through plain
 * synchronous calls on fresh registries.
 */
#include "workspace/gate/rollback_exclusion.h"

#include <gtest/gtest.h>

using varnel::workspace::RollbackExclusionRegistry;

TEST(RollbackExclusionRegistry, ReservationIsAllOrNothing)
{
    RollbackExclusionRegistry registry;
    EXPECT_TRUE(registry.isEmpty());
    // Listing a.txt twice in one request is not a conflict with itself; nullopt means the
    // reservation was granted.
    EXPECT_EQ(registry.tryBegin("op1", {"a.txt", "b.txt", "a.txt"}), std::nullopt);
    EXPECT_FALSE(registry.isEmpty());

    EXPECT_EQ(registry.tryBegin("op2", {"c.txt", "b.txt"}), QStringLiteral("op1"));
    // c.txt precedes the taken b.txt in op2's request, so a partial reservation would show up
    // here.
    EXPECT_EQ(registry.excludingOp("c.txt"), std::nullopt);
    EXPECT_EQ(registry.excludingOp("b.txt"), QStringLiteral("op1"));
}

TEST(RollbackExclusionRegistry, SameOperationMayAskAgainWithOverlappingKeys)
{
    RollbackExclusionRegistry registry;
    EXPECT_EQ(registry.tryBegin("op1", {"a.txt"}), std::nullopt);
    EXPECT_EQ(registry.tryBegin("op1", {"a.txt"}), std::nullopt);
    EXPECT_EQ(registry.tryBegin("op1", {"a.txt", "d.txt"}), std::nullopt);
    EXPECT_EQ(registry.excludingOp("d.txt"), QStringLiteral("op1"));
    RollbackExclusionRegistry empty;
    EXPECT_EQ(empty.tryBegin("op2", {}), std::nullopt);
    EXPECT_TRUE(empty.isEmpty());
}
