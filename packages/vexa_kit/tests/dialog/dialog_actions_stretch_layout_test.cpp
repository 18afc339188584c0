// The stretched action row: cells from the design core's placement, lines stacked and centred, the
// natural width without a width of its own, mirroring, intrinsic sizes, baselines, and no layout for
// an equal spacing.

#include "vexa_kit/dialog/dialog_actions_stretch_layout.h"
#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// The one width fills both leading width fields of the child, so these cases never have a child
// whose two widths differ. Without a baseline argument the child reports none.
DialogStretchChild stretchAction(double width, double height = 40, std::optional<double> baseline = std::nullopt)
{
    return {width, width, height, baseline};
}

TEST(DialogActionsStretchMeasure, PlacesActionsInCellsAndLines)
{
    const DialogActionsStretchMeasure measure{.spacing = 8, .lineSpacing = 12};
    struct Case {
        const char* name;
        QList<DialogStretchChild> children;
        std::optional<double> available;
        Qt::LayoutDirection direction;
        QList<QRectF> rects;
        double height;
    };
    // Two actions in 300 get cells of (300 - 8) / 2 = 146, the second starting at 146 + 8 = 154.
    // Actions 200 wide do not fit such cells, so each takes a full line; the second begins at 40 +
    // 12 = 52 and the height is 52 + 30 = 82.
    const Case cases[] = {
            {"two short actions share the row", {stretchAction(100), stretchAction(100)}, 300, Qt::LeftToRight,
             {QRectF(0, 0, 146, 40), QRectF(154, 0, 146, 40)}, 40},
            {"right to left mirrors the cells", {stretchAction(100), stretchAction(100)}, 300, Qt::RightToLeft,
             {QRectF(154, 0, 146, 40), QRectF(0, 0, 146, 40)}, 40},
            {"one action fills the row", {stretchAction(60)}, 300, Qt::LeftToRight, {QRectF(0, 0, 300, 40)}, 40},
            {"two wide actions take a line each", {stretchAction(200), stretchAction(200, 30)}, 300, Qt::LeftToRight,
             {QRectF(0, 0, 300, 40), QRectF(0, 52, 300, 30)}, 82},
            {"unbounded, each as wide as the widest", {stretchAction(60), stretchAction(120)}, std::nullopt,
             Qt::LeftToRight, {QRectF(0, 0, 120, 40), QRectF(128, 0, 120, 40)}, 40},
            {"a short action is centred against a tall one", {stretchAction(100, 20), stretchAction(100, 40)}, 300,
             Qt::LeftToRight, {QRectF(0, 10, 146, 20), QRectF(154, 0, 146, 40)}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width is settled once and then given to both place() and heightAt(), which must
        // agree on where lines break. With nothing available it falls back to the natural width, 2
        // * 120 + 8 = 248 in the unbounded case.
        const double w = measure.rowWidth(c.children, c.available);
        QList<QRectF> rects;
        // Placements are compared in child order, not from left to right, so the mirrored case
        // expects the first action in the right-hand cell.
        for (const DialogStretchPlacement& placed : measure.place(c.children, w, c.direction))
            rects.append(placed.rect);
        EXPECT_EQ(rects, c.rects);
        EXPECT_EQ(measure.heightAt(c.children, w), c.height);
    }
}

TEST(DialogActionsStretchMeasure, IntrinsicSizesAndBaselines)
{
    const DialogActionsStretchMeasure measure{.spacing = 8, .lineSpacing = 12};
    const QList<DialogStretchChild> children{stretchAction(60, 20, 14), stretchAction(120, 40, 26)};
    // The natural width gives every action the widest one's width plus the gaps between them. The
    // minimum is the widest action alone, since actions can stack.
    EXPECT_EQ(measure.naturalRowWidth(children), 2 * 120 + 8);
    EXPECT_EQ(measure.minIntrinsicWidth(children), 120);
    // An empty row must give 0 and not count a gap that has no actions around it.
    EXPECT_EQ(measure.naturalRowWidth({}), 0);
    EXPECT_EQ(measure.heightAt({}, 300), 0);
    // The short action's line top is 10 (centred), so its baseline is at 24, above the tall one's 26.
    EXPECT_EQ(measure.baseline(children, 300), 24);
    // When no action has a baseline the result is empty, which a caller can tell apart from a
    // baseline at 0.
    EXPECT_EQ(measure.baseline({stretchAction(60)}, 300), std::nullopt);
}

// At 300 wide the cells would be 146, too narrow for children of 200, so this scene starts out
// stacked. No height is set, leaving it to the layout's implicit height.
constexpr auto kStretchScene = R"(
DialogActionsStretchLayout {
    objectName: "row"
    width: 300
    spacing: 8
    lineSpacing: 8
    Rectangle { objectName: "first"; implicitWidth: 200; implicitHeight: 36; color: "steelblue" }
    Rectangle { objectName: "second"; implicitWidth: 200; implicitHeight: 36; color: "indianred" }
}
)";

TEST(DialogActionsStretchLayout, LaysItsChildrenOutAndSkipsAnEqualSpacing)
{
    KitScene scene(QString::fromLatin1(kStretchScene));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* row = scene.find<DialogActionsStretchLayout>("row");
    ASSERT_TRUE(row);
    scene.grab();
    QQuickItem* first = scene.item("first");
    QQuickItem* second = scene.item("second");
    EXPECT_EQ(QRectF(first->position(), first->size()), QRectF(0, 0, 300, 36));
    // The second line starts below the first and the line spacing, 36 + 8 = 44, and ends at 80.
    EXPECT_EQ(QRectF(second->position(), second->size()), QRectF(0, 44, 300, 36));
    EXPECT_EQ(row->implicitHeight(), 80) << "both lines and the line spacing";
    EXPECT_EQ(row->dryLayout(300), QSizeF(300, 80));
    // Unlimited width resolves to the natural one, 2 * 200 + 8 = 408, where both children share a
    // single line.
    EXPECT_EQ(row->intrinsicHeight(std::numeric_limits<double>::infinity()), 36) << "the natural width holds both";

    // The count is read after a grab, when the first layout has run, so any later increase comes
    // from the spacing changes. The second check asks only for an increase and does not fix the
    // number of passes.
    const int layouts = row->layoutCount();
    row->setSpacing(8);
    scene.grab();
    EXPECT_EQ(row->layoutCount(), layouts) << "an equal spacing asks for no layout";
    row->setSpacing(10);
    scene.grab();
    EXPECT_GT(row->layoutCount(), layouts);

    row->setWidth(600);
    row->setLayoutDirection(Qt::RightToLeft);
    scene.grab();
    // The spacing is 10 by now, so the cells are (600 - 10) / 2 = 295 and both children fit on one
    // line. Mirrored, the first child takes the right cell at 295 + 10 = 305.
    EXPECT_EQ(QRectF(first->position(), first->size()), QRectF(305, 0, 295, 36));
    EXPECT_EQ(QRectF(second->position(), second->size()), QRectF(0, 0, 295, 36));
}

} // namespace
} // namespace varnel::vexa_kit
