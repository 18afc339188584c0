// The placing item in a window: the panel's place and size, the flip report once after the frame and
// never again for an unchanged layout, the scale about the pivot, and a press beside the panel that
// reaches what lies beneath.

#include "vexa_kit/popover/placement_ext.h"
#include "vexa_kit/popover/popover_layout_render.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CorePopoverPlacement;

// Presses reaching the item beneath the overlay.
class PopoverPressCounter : public QQuickItem {
public:
    // A QQuickItem accepts no mouse button by default, so without this line mousePressEvent would
    // never be called and both counters would stay at 0.
    PopoverPressCounter() { setAcceptedMouseButtons(Qt::LeftButton); }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        // Accepting ends the search for a receiver at this item, so one press is counted by the
        // topmost counter under it and by no other.
        event->accept();
    }
};

// The scene is three layers in an 800 × 600 window: `beneath`, then `render` over it, then the
// panel that `render` places. `panel` is a press counter too, so that it takes presses of its own.
class PopoverLayoutRenderScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        window.show();
        root.setSize({800, 600});
        root.setParentItem(window.contentItem());
        beneath.setSize({800, 600});
        beneath.setParentItem(&root);
        // Parented after `beneath`, so it is stacked above it and covers it completely; a press
        // can reach `beneath` only if this item lets it through.
        render.setParentItem(&root);
        render.setSize({800, 600});
        // Frames come from `frames`, so a report put off until after the frame waits for an
        // explicit tick().
        render.setFrameScheduler(&scheduler);
        panel.setImplicitWidth(200);
        panel.setImplicitHeight(100);
        render.setPanel(&panel);
        render.setFlipCallback([this](bool h, bool v) { flips.append({h, v}); });
    }

    // The 80 × 30 anchor at (100, y), with a `placement` panel and a gap of 4, margins 8.
    void anchorAt(double y, CorePopoverPlacement placement, double scale = 1)
    {
        PopoverLayoutConfig config;
        config.alignment = toPopoverAlignment(placement);
        config.anchorAlignment = toAnchorAlignment(placement);
        config.anchorSize = QSizeF(80, 30);
        // The anchor's centre is (140, y + 15), and the alignment, from -1 to 1 on each axis,
        // moves from there by half the anchor's size. For `bottom`, (0, 1), with y = 560 this
        // gives (140, 590), the middle of the bottom edge.
        config.attachmentPoint = QPointF(140 + config.anchorAlignment.x() * 40, y + 15 + config.anchorAlignment.y() * 15);
        config.offset = toPopoverOffset(placement, 4);
        config.marginInsets = QMarginsF(8, 8, 8, 8);
        config.scale = scale;
        render.setConfig(config);
        // Lays out at once instead of waiting for the window, so the tests can read the position
        // straight after anchorAt().
        render.layoutPanel();
    }

    void press(QPointF at)
    {
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &up);
    }

    // The scheduler keeps a pointer to this source, so the source is declared first and destroyed
    // last.
    ManualFrameSource frames;
    FrameScheduler scheduler{&frames};
    QQuickWindow window;
    QQuickItem root;
    PopoverPressCounter beneath;
    PopoverLayoutRender render;
    PopoverPressCounter panel;
    QList<std::pair<bool, bool>> flips;
};

TEST_F(PopoverLayoutRenderScene, PlacesThePanelAndReportsTheFlipOnceAfterTheFrame)
{
    // Below the anchor the panel would run from 594 to 694, past the margin at 592. Flipped, its
    // top is 560 - 4 - 100 = 456; its left is 140 - 100 = 40.
    anchorAt(560, CorePopoverPlacement::bottom);
    EXPECT_EQ(panel.position(), QPointF(40, 456));
    EXPECT_EQ(panel.size(), QSizeF(200, 100));
    EXPECT_TRUE(flips.isEmpty()) << "not during the layout";

    frames.tick();
    ASSERT_EQ(flips.size(), 1);
    EXPECT_EQ(flips[0], std::pair(false, true));

    render.layoutPanel();
    frames.tick();
    EXPECT_EQ(flips.size(), 1) << "an unchanged layout reports nothing";

    // The panel fits below again, which changes the last reported pair, so going back to "no flip"
    // is reported as well.
    anchorAt(100, CorePopoverPlacement::bottom);
    frames.tick();
    ASSERT_EQ(flips.size(), 2);
    EXPECT_EQ(flips[1], std::pair(false, false));
}

TEST_F(PopoverLayoutRenderScene, ScalesAboutTheCornerAtItsAlignmentMirroredByTheFlip)
{
    // At scale 0.9 the 200 × 100 panel is drawn 180 × 90, so with a fixed top-left corner the
    // opposite one lands at (180, 90).
    anchorAt(100, CorePopoverPlacement::bottomStart, 0.9);
    const QPointF offset = render.placement().offset;
    EXPECT_EQ(panel.mapToItem(&root, QPointF(0, 0)), offset) << "shrinks towards its top-left corner";
    EXPECT_EQ(panel.mapToItem(&root, QPointF(200, 100)), offset + QPointF(180, 90));

    anchorAt(560, CorePopoverPlacement::bottomStart, 0.9);
    const QPointF flipped = render.placement().offset;
    EXPECT_EQ(panel.mapToItem(&root, QPointF(0, 100)), flipped + QPointF(0, 100)) << "its bottom-left corner stays";
    // With the bottom edge held at 100, a drawn height of 90 puts the top edge at 10.
    EXPECT_EQ(panel.mapToItem(&root, QPointF(0, 0)), flipped + QPointF(0, 10));
}

TEST_F(PopoverLayoutRenderScene, APressBesideThePanelReachesWhatLiesBeneath)
{
    anchorAt(100, CorePopoverPlacement::bottom);
    // The panel covers (40, 134) to (240, 234), so this point is beside it, and (140, 180) below
    // is on it.
    press(QPointF(600, 300));
    EXPECT_EQ(beneath.presses, 1);
    press(QPointF(140, 180));
    EXPECT_EQ(beneath.presses, 1) << "the panel takes its own";
}

} // namespace
} // namespace varnel::vexa_kit
