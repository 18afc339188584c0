// Gaps in rows, columns, layouts and lists: their size along and across the axis at the theme's
// scaling, and the warning of a gap with no axis.

#include "vexa_kit/layout/gap.h"
#include "vexa_kit/layout/gap_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/theme/theme_scope.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Lays out Gap items in rows, columns, layouts and lists and checks the extent each takes along
// and across its container's axis. The scene puts them in a ThemeScope, so one test can first read
// the sizes at the light theme's scaling and then publish a larger scaling and see the same items
// resize. The remaining tests look at the positions of neighbours, at a gap whose parent has no
// axis, and at resolveGap alone.
constexpr auto kGapScene = R"(
ThemeScope {
    objectName: "scaled"
    theme: ThemePresets.light
    Row { Gap { objectName: "row" } }
    Column { Gap { objectName: "column" } Gap { objectName: "column.cross"; crossSize: 10 } }
    RowLayout { Gap { objectName: "rowLayout"; size: 8 } }
    ColumnLayout { Gap { objectName: "columnLayout"; size: 8 } }
    ListView {
        width: 100; height: 100
        model: 1
        delegate: Gap { objectName: "list" }
    }
    ListView {
        width: 100; height: 100
        orientation: ListView.Horizontal
        model: 1
        delegate: Gap { objectName: "list.horizontal" }
    }
}
)";

TEST(Gap, TakesItsAxisFromTheRowColumnLayoutOrListAroundIt)
{
    KitScene scene(kGapScene, {QStringLiteral("QtQuick.Layouts")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    const struct {
        const char* key;
        QSizeF size;
    } cases[] = {
        {"row", {4, 0}},
        {"column", {0, 4}},
        {"column.cross", {10, 4}},
        {"rowLayout", {8, 0}},
        {"columnLayout", {0, 8}},
        {"list", {0, 4}},
        {"list.horizontal", {4, 0}},
    };
    for (const auto& c : cases) {
        auto* gap = scene.find<Gap>(QString::fromLatin1(c.key));
        ASSERT_TRUE(gap) << c.key;
        EXPECT_EQ(gap->layoutSize(), c.size) << c.key;
    }
    EXPECT_EQ(scene.item(QStringLiteral("rowLayout"))->implicitHeight(), 0.0) << "layouts take zero extents";

    auto* scope = scene.find<ThemeScope>(QStringLiteral("scaled"));
    // Publishing to the scope reaches gaps that already exist: at 1.25 the cross size 10 becomes
    // 12.5 and the default size 4 becomes 5.
    scope->publish(scope->theme()->themeData().copyWith({.scaling = 1.25}));
    auto* cross = scene.find<Gap>(QStringLiteral("column.cross"));
    EXPECT_EQ(cross->layoutSize(), QSizeF(12.5, 5));
    // The implicit size is what a positioner reads, so it has to follow the layout size after the
    // theme changes.
    EXPECT_EQ(QSizeF(cross->implicitWidth(), cross->implicitHeight()), QSizeF(12.5, 5));
}

TEST(Gap, TakesItsRoomInARowAndAColumn)
{
    KitScene scene(R"(
        Column {
            Row { objectName: "row"; Item { width: 10; height: 10 } Gap { size: 6 } Item { width: 10; height: 10 } }
            Gap {}
            Item { objectName: "below"; width: 10; height: 10 }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The third child begins after the first item and the gap: 10 + 6 = 16.
    EXPECT_EQ(scene.item(QStringLiteral("row"))->childItems().value(2)->x(), 16.0);
    // The row is 10 high and the unsized gap adds 4, so the item below starts at 14.
    EXPECT_EQ(scene.item(QStringLiteral("below"))->y(), 14.0);
}

TEST(Gap, WithNoAxisWarnsAndTakesNoSpace)
{
    KitScene scene(R"(Item { Gap { objectName: "loose"; size: 12 } })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* gap = scene.find<Gap>(QStringLiteral("loose"));
    // A plain Item gives no axis, so the size of 12 is not applied in either direction and the gap
    // reports the mistake as a warning rather than failing the scene.
    EXPECT_EQ(QSizeF(gap->implicitWidth(), gap->implicitHeight()), QSizeF(0, 0));
    EXPECT_TRUE(gap->layoutSize().isEmpty());
    EXPECT_TRUE(scene.takeWarnings().join(QLatin1Char('\n')).contains(QString::fromLatin1(Gap::kPlacementError)));
}

TEST(Gap, ResolvesSizeFourAndNoCrossExtentWithoutStyle)
{
    EXPECT_EQ(resolveGap(1.0, std::nullopt), (ResolvedGap{.mainAxisExtent = 4}));
    // Scaling multiplies the style's size, 3 × 2 = 6, and an explicit cross size of 0 resolves to
    // 0.
    EXPECT_EQ(resolveGap(2.0, vexa_core::CoreGapStyle{.size = 3, .crossSize = 0}),
              (ResolvedGap{.mainAxisExtent = 6, .crossAxisExtent = 0}));
}

} // namespace
} // namespace varnel::vexa_kit
