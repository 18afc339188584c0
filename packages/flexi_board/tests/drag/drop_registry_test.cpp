// The drop registry: handlers by board id in insertion order, owned by the canvas that registered
// them, and passes that survive handlers changing the registry.

#include "flexi_board/drag/drop_registry.h"

#include <gtest/gtest.h>

namespace varnel::flexi_board {
namespace {

// A canvas stand-in: its address is its owner token, its handlers log what they get.
struct Canvas {
    QString name;
    QStringList* log;

    void registerIn(DropRegistry& registry, const QString& boardId)
    {
        registry.registerBoard(
            boardId, this, [this](QPointF point) { *log << name + QStringLiteral(" pointer %1").arg(point.x()); },
            [this] { *log << name + QStringLiteral(" stop"); });
    }
};

TEST(DropRegistry, CallsHandlersInInsertionOrderAndReplacesAnIdInPlace)
{
    QStringList log;
    DropRegistry registry;
    Canvas a{"a", &log}, b{"b", &log}, newerA{"newer a", &log};
    a.registerIn(registry, "one");
    b.registerIn(registry, "two");
    newerA.registerIn(registry, "one");
    EXPECT_EQ(registry.boardIds(), (QList<QString>{"one", "two"}));

    registry.handlePointer(QPointF(5, 9));
    registry.stopAll();
    EXPECT_EQ(log, (QStringList{"newer a pointer 5", "b pointer 5", "newer a stop", "b stop"}));

    log.clear();
    registry.clear();
    registry.handlePointer(QPointF(1, 1));
    registry.stopAll();
    EXPECT_TRUE(log.isEmpty());
}

TEST(DropRegistry, AnOlderCanvasGoingAwayLeavesTheNewerRegistration)
{
    QStringList log;
    DropRegistry registry;
    Canvas older{"older", &log}, newer{"newer", &log};
    older.registerIn(registry, "sessions");
    newer.registerIn(registry, "sessions");
    registry.unregisterBoard("sessions", &older);
    registry.handlePointer(QPointF(3, 0));
    registry.stopAll();
    EXPECT_EQ(log, (QStringList{"newer pointer 3", "newer stop"}));

    log.clear();
    registry.unregisterBoard("sessions", &newer);
    registry.handlePointer(QPointF(3, 0));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(registry.boardIds().isEmpty());
}

TEST(DropRegistry, HandlersMayChangeTheRegistryDuringAPass)
{
    QStringList log;
    DropRegistry registry;
    Canvas b{"b", &log}, c{"c", &log};
    int owner = 0;
    registry.registerBoard(
        "a", &owner,
        [&](QPointF) {
            log << "a pointer";
            registry.unregisterBoard("a", &owner);
            c.registerIn(registry, "c");
        },
        [] {});
    b.registerIn(registry, "b");

    registry.handlePointer(QPointF(2, 2));
    EXPECT_EQ(log, (QStringList{"a pointer", "b pointer 2"})) << "the pass runs over what was there when it began";
    log.clear();
    registry.handlePointer(QPointF(4, 4));
    EXPECT_EQ(log, (QStringList{"b pointer 4", "c pointer 4"}));

    // A stop handler that removes a later entry still lets that entry run in this pass.
    log.clear();
    registry.clear();
    registry.registerBoard("a", &owner, [](QPointF) {}, [&] {
        log << "a stop";
        registry.unregisterBoard("b", &b);
    });
    b.registerIn(registry, "b");
    registry.stopAll();
    EXPECT_EQ(log, (QStringList{"a stop", "b stop"}));
    log.clear();
    registry.stopAll();
    EXPECT_EQ(log, (QStringList{"a stop"}));
}

} // namespace
} // namespace varnel::flexi_board
