/*
 * Checks that an empty-state view stands in the middle of its pane while it fits and scrolls
 * vertically inside a padding of 8 when it does not. The plan is read directly in one test; the
 * others load the QML in a 400 by 300 scene and measure positions in scene coordinates after a
 * grab.
 */
#include "varnel/shell_views/centered_empty_state.h"

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QQuickItem>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::app;

namespace {

// The child's QML text replaces %1, so each test brings its own content while the pane size stays
// fixed for the numbers below.
std::unique_ptr<vexa_kit::KitScene> emptyStateScene(const QString& child)
{
    return std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(
        CenteredEmptyState {
            width: 400
            height: 300
            %1
        })").arg(child),
                                                QStringList{QStringLiteral("varnel.varnel")}, QSize(400, 300));
}

QPointF centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

} // namespace

TEST(CenteredEmptyStateTest, PadsByEightScrollsVerticallyAndCentres)
{
    const CenteredEmptyStatePlan plan = centeredEmptyState();
    EXPECT_EQ(plan.padding, 8);
    EXPECT_TRUE(plan.verticalScroll);
    EXPECT_TRUE(plan.centred);
}

TEST(CenteredEmptyStateTest, AFittingViewStandsInTheMiddleOfThePane)
{
    vexa_kit::ManualAnimationDriver animations;
    auto scene = emptyStateScene(QStringLiteral(R"(
        EmptyState { objectName: "empty"; title: "열린 편집기가 없어요"; description: "탐색기에서 파일을 골라 여세요." })"));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    scene->grab();
    QQuickItem* frame = scene->item(QStringLiteral("varnel.centered_empty_state"));
    QQuickItem* empty = scene->item(QStringLiteral("empty"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(frame->property("flickableDirection").toInt(), int(Qt::Vertical));
    // Equal to the pane's own height, so a view that fits leaves no scroll range.
    EXPECT_EQ(frame->property("contentHeight").toReal(), 300) << "nothing to scroll";
    const QPointF middle = centreOf(empty);
    EXPECT_NEAR(middle.x(), 200, 1);
    EXPECT_NEAR(middle.y(), 150, 1);
    scene->saveScreenshots(QStringLiteral("centered_empty_state"), animations);
    scene.reset();
}

TEST(CenteredEmptyStateTest, ATallViewStartsInsideThePaddingAndScrolls)
{
    auto scene = emptyStateScene(QStringLiteral(R"(
        Item { objectName: "tall"; implicitWidth: 200; implicitHeight: 600; width: implicitWidth; height: implicitHeight })"));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    scene->grab();
    QQuickItem* frame = scene->item(QStringLiteral("varnel.centered_empty_state"));
    QQuickItem* tall = scene->item(QStringLiteral("tall"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(tall, nullptr);
    // The 600 of the item plus 8 above and 8 below.
    EXPECT_EQ(frame->property("contentHeight").toReal(), 616);
    EXPECT_EQ(tall->mapToScene(QPointF()).y(), 8);
    EXPECT_NEAR(centreOf(tall).x(), 200, 1) << "still centred across";
    // The furthest scroll position: 616 of content less the 300 of the pane. The item's end then
    // stands at 8 + 600 - 316 = 292.
    frame->setProperty("contentY", 316);
    EXPECT_EQ(tall->mapToScene(QPointF(0, tall->height())).y(), 300 - 8) << "its end rests inside the padding";
}
