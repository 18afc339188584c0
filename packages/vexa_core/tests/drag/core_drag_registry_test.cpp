/*
 * Exercises the registry of draggable items and drop zones, and the collision rule that picks a
 * zone from measured rectangles. Owners, data and rectangles are read as separate maps keyed by
 * id, so an item can be measured before it is registered, while unregistering drops what was kept
 * for it. Registering an id again replaces the entry, and warns only when the owner changes and a
 * sink is set. Maps read earlier do not change with later writes.
 */
#include "vexa_core/drag/core_drag_registry.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

CoreDragId id(const char* text) { return CoreDragId{QString::fromUtf8(text)}; }

} // namespace

TEST(CoreDragRegistry, SecondOwnerWarnsWhenASinkIsSetAndTheLaterRegistrationWins)
{
    QStringList warnings;
    // The sink writes into warnings by reference, so that list is declared first and outlives the
    // registry.
    CoreDragRegistry registry(CoreDragDiagnosticsConfig{[&](const QString& text) { warnings << text; }});
    // Only the addresses matter, as two distinct owners; the values are not used.
    int first = 0, second = 0;
    registry.registerItem(id("row"), 1, &first);
    // The same owner registering again is an update of its data, not a clash, so no warning
    // follows.
    registry.registerItem(id("row"), 2, &first);
    EXPECT_TRUE(warnings.isEmpty());
    registry.registerItem(id("row"), 3, &second);
    // Items and zones are tracked apart: this id is already taken by an item, yet the first zone
    // under it raises no warning.
    registry.registerDropZone(id("row"), 4, &first);
    registry.registerDropZone(id("row"), 5, &second);
    EXPECT_EQ(warnings,
              (QStringList{QStringLiteral("CoreDragRegistry: two owners registered the item id \"CoreDragId(row)\" — the later "
                                          "registration wins, so drags that resolve through it now reach the second widget. "
                                          "Give each participant a distinct CoreDragId."),
                           QStringLiteral("CoreDragRegistry: two owners registered the zone id \"CoreDragId(row)\" — the later "
                                          "registration wins, so drags that resolve through it now reach the second widget. "
                                          "Give each participant a distinct CoreDragId.")}));
    // Owner and data are replaced together, so a lookup cannot pair the second owner with the
    // first one's data.
    EXPECT_EQ(registry.itemOwners().value(id("row")), &second);
    EXPECT_EQ(registry.itemData().value(id("row")), QVariant(3));
    EXPECT_EQ(registry.dropZoneOwners().value(id("row")), &second);

    // Without a sink the same registration is silent and still wins.
    CoreDragRegistry silent;
    EXPECT_EQ(silent.diagnostics().toString(), QStringLiteral("CoreDragDiagnosticsConfig(silent)"));
    silent.registerItem(id("row"), 1, &first);
    silent.registerItem(id("row"), 2, &second);
    EXPECT_EQ(silent.itemOwners().value(id("row")), &second);
    EXPECT_EQ(silent.itemData().value(id("row")), QVariant(2));
}

TEST(CoreDragRegistry, MapsKeepFirstInsertionOrderAndEarlierReadsStayUnchanged)
{
    CoreDragRegistry registry;
    registry.measureDropZone(id("a"), {0, 0, 1, 1});
    registry.measureDropZone(id("b"), {0, 0, 2, 2});
    // Read before the writes below. It must keep both ids and the old rectangle of a, which lets a
    // caller hold on to a map while the registry moves on.
    const CoreDragRectMap before = registry.dropZoneRects();
    registry.measureDropZone(id("a"), {5, 5, 1, 1});
    registry.measureDropZone(id("c"), {0, 0, 3, 3});
    registry.unregisterDropZone(id("b"));

    // Measuring a again changed its rectangle but not its place, so it still comes before c. The
    // order matters because ties between zones are settled by it.
    EXPECT_EQ(registry.dropZoneRects().keys(), (QList<CoreDragId>{id("a"), id("c")}));
    EXPECT_EQ(registry.dropZoneRects().value(id("a")), (CoreDragRect{5, 5, 1, 1}));
    EXPECT_EQ(before.keys(), (QList<CoreDragId>{id("a"), id("b")}));
    EXPECT_EQ(before.value(id("a")), (CoreDragRect{0, 0, 1, 1}));
}

TEST(CoreDragRegistry, RegistrationKeepsAnEarlierMeasureAndUnregisterDropsIt)
{
    CoreDragRegistry registry;
    // A measure alone stores a rectangle but does not make the id a known item.
    registry.measureItem(id("x"), {1, 2, 3, 4});
    EXPECT_FALSE(registry.hasItem(id("x")));
    // Empty data and a null owner are enough to register.
    registry.registerItem(id("x"), {}, nullptr);
    EXPECT_TRUE(registry.hasItem(id("x")));
    EXPECT_EQ(registry.itemRects().value(id("x")), (CoreDragRect{1, 2, 3, 4}));
    registry.unregisterItem(id("x"));
    // An id that was never registered is ignored.
    registry.unregisterItem(id("never"));
    EXPECT_FALSE(registry.hasItem(id("x")));
    EXPECT_TRUE(registry.itemRects().isEmpty());
    EXPECT_TRUE(registry.itemOwners().isEmpty());
}

TEST(CoreDragRegistry, ClearDropsEverything)
{
    CoreDragRegistry registry;
    registry.setContainerRect(CoreDragRect{0, 0, 10, 10});
    registry.registerItem(id("x"), 1, nullptr);
    registry.measureItem(id("x"), {});
    registry.registerDropZone(id("z"), 2, nullptr);
    registry.measureDropZone(id("z"), {});
    // An item, a zone, a measure of each and the container rectangle were set beforehand, so the
    // checks below cannot pass merely because nothing was there.
    registry.clear();
    EXPECT_FALSE(registry.containerRect());
    EXPECT_FALSE(registry.hasItem(id("x")));
    EXPECT_TRUE(registry.itemRects().isEmpty() && registry.dropZoneRects().isEmpty());
    EXPECT_TRUE(registry.itemData().isEmpty() && registry.dropZoneData().isEmpty());
    EXPECT_TRUE(registry.itemOwners().isEmpty() && registry.dropZoneOwners().isEmpty());
}

TEST(CoreDragCollisions, PointerWithinPicksTheNearestCentreOfZonesHoldingThePointer)
{
    CoreDragRectMap zones;
    // A rectangle is left, top, width and height, so inner spans 10 to 30 with its centre at (20,
    // 20). withEntry hands back the extended map, which is why the result is assigned.
    zones = zones.withEntry(id("outer"), {0, 0, 100, 100})
                .withEntry(id("inner"), {10, 10, 20, 20})
                .withEntry(id("twin1"), {200, 0, 10, 10})
                .withEntry(id("twin2"), {200, 0, 10, 10})
                .withEntry(id("self"), {300, 0, 10, 10});
    // At (15, 15) the centre of inner is about 7.1 away and that of outer, (50, 50), about 49.5,
    // so inner wins. The twins share one centre, so both are at distance 0 from (205, 5) and only
    // their order can decide.
    const struct {
        CoreDragPoint pointer;
        std::optional<CoreDragId> expected;
    } cases[] = {
        {{15, 15}, id("inner")},         // nested: the nearer centre wins
        {{90, 90}, id("outer")},
        {{100, 100}, id("outer")},       // right and bottom edges are inside
        {{205, 5}, id("twin1")},         // a tie goes to the zone measured first
        {{305, 5}, std::nullopt},        // never the dragged item's own zone
        {{qQNaN(), 5}, std::nullopt},
        {{100.01, 50}, std::nullopt},
    };
    // The active id is self in each case, which is what rules out the zone at 300.
    for (const auto& c : cases)
        EXPECT_EQ(CoreDragCollisions::pointerWithin({id("self"), c.pointer, zones}), c.expected) << c.pointer.toString().toStdString();
}
