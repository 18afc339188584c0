// The glide registry over rows in a kit scene: measuring clips the rows to the panel (or not, with no
// panel), highlighting the same row again changes nothing, activating reaches only enabled rows,
// clearing drops the highlight; and the lift layer's look and place.

#include "vexa_kit/menu/context_menu_lift.h"
#include "vexa_kit/menu/menu_glide.h"
#include "vexa_kit/menu/menu_item_look.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreGlideTarget;
using vexa_core::CoreMenuBox;

// The panel is 70 px high but its three rows need 96, so the third one is cut off at the bottom.
// The second row is not interactive, which the tests use to tell disabled rows apart. The lift
// layer has a target and size of its own and does not depend on the menu.
const char* const glideScene = R"(
    id: page
    anchors.fill: parent
    property var log: []
    Item {
        objectName: "panel"
        x: 20; y: 20; width: 200; height: 70
        clip: true
        MenuGlideScope {
            objectName: "scope"
            anchors.fill: parent
            Column {
                MenuItem { objectName: "first"; width: 200; text: "하나"; onPressed: page.log.push("first") }
                MenuItem { objectName: "second"; width: 200; text: "둘"; interactive: false; onPressed: page.log.push("second") }
                MenuItem { objectName: "third"; width: 200; text: "셋"; onPressed: page.log.push("third") }
            }
        }
    }
    Rectangle { id: liftTarget; objectName: "target"; x: 300; y: 200; width: 80; height: 40; color: "#ccd" }
    ContextMenuLiftLayer {
        objectName: "lift"
        anchors.fill: parent
        target: liftTarget
        targetWidth: 80
        targetHeight: 40
        lift: 1
        Rectangle { objectName: "copy"; anchors.fill: parent; color: "#ccd" }
    }
)";

// Joins the rows of the scene to a registry owned by the test, so that measuring, highlighting and
// activating can be called directly with row indexes, without a pointer.
class MenuGlideScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The rows join when they reach the window, so the registry goes on before the first frame.
        scope()->setRegistry(&registry);
        for (const char* key : {"first", "second", "third"}) {
            QQuickItem* row = scene.item(QString::fromLatin1(key));
            QQuickItem* link = row->findChild<MenuGlideRowLink*>();
            // Re-parenting makes the link look its scope up again.
            QQuickItem* above = link->parentItem();
            // This changes the visual parent only. The link keeps its QObject parent, so
            // findChild() on the row still finds it.
            link->setParentItem(nullptr);
            link->setParentItem(above);
        }
        scene.grab();
    }
    MenuGlideScope* scope() const { return scene.find<MenuGlideScope>(QStringLiteral("scope")); }
    bool isHighlighted(const char* key) const
    {
        return scene.item(QString::fromLatin1(key))->findChild<MenuGlideRowLink*>()->highlighted();
    }
    // The scope's parent is the panel and the panel's parent is the page, which holds the log.
    QStringList log() const { return scope()->parentItem()->parentItem()->property("log").toStringList(); }

    KitScene scene{QString::fromUtf8(glideScene), {}, {640, 360}};
    MenuGlideRegistry registry;
};

TEST_F(MenuGlideScene, MeasureGivesEachRowItsBoxClippedToThePanel)
{
    ASSERT_EQ(registry.rows().size(), 3);
    // No panel has been set yet, so this first measurement gives the full boxes even though the
    // item around the rows clips what is drawn.
    const QList<CoreGlideTarget> unclipped = registry.measure();
    ASSERT_EQ(unclipped.size(), 3);
    // Boxes are left, top, right, bottom in scene coordinates. The panel starts at (20, 20) and
    // rows are 200 by 32, so the first ends at (220, 52) and the third spans 84 to 116.
    EXPECT_EQ(unclipped[0].box, (CoreMenuBox{20, 20, 220, 52}));
    EXPECT_TRUE(unclipped[0].enabled);
    EXPECT_FALSE(unclipped[1].enabled);
    EXPECT_EQ(unclipped[2].box, (CoreMenuBox{20, 84, 220, 116})) << "without a panel nothing is clipped";

    // From here on the boxes are limited to the panel, whose bottom edge is at 20 + 70 = 90. The
    // second row lies wholly inside and keeps its box; the third shrinks from 32 px to 6.
    registry.setPanel(scope()->parentItem());
    const QList<CoreGlideTarget> clipped = registry.measure();
    EXPECT_EQ(clipped[1].box, (CoreMenuBox{20, 52, 220, 84}));
    EXPECT_EQ(clipped[2].box, (CoreMenuBox{20, 84, 220, 90})) << "cut at the panel's bottom";
}

TEST_F(MenuGlideScene, HighlightActivateAndClear)
{
    // Highlighting and activating take an index into the rows as last measured, so a measurement
    // has to come first.
    registry.measure();
    int changes = 0;
    QObject::connect(scene.item(QStringLiteral("first"))->findChild<MenuGlideRowLink*>(),
                     &MenuGlideRowLink::highlightedChanged, [&changes] { ++changes; });
    registry.highlight(0);
    registry.highlight(0);
    EXPECT_TRUE(isHighlighted("first"));
    EXPECT_EQ(changes, 1) << "the same row again: nothing";
    // The highlight goes on from the link to the row's style, which is what changes its look.
    EXPECT_TRUE(scene.item(QStringLiteral("first"))->findChild<MenuItemStyle*>()->glideHighlighted());

    registry.highlight(2);
    EXPECT_FALSE(isHighlighted("first"));
    EXPECT_TRUE(isHighlighted("third"));
    // An index past the end does not leave the old highlight standing; it removes it.
    registry.highlight(7);
    EXPECT_FALSE(isHighlighted("third")) << "an index outside the snapshot highlights nothing";

    // Row 1 is disabled and 9 does not exist, so only row 2 may log. Nothing is highlighted at
    // this point, which shows that activation goes by index alone.
    registry.activate(1);
    registry.activate(2);
    registry.activate(9);
    EXPECT_EQ(log(), QStringList({QStringLiteral("third")})) << "a disabled row takes no activation";

    registry.highlight(0);
    registry.clear();
    EXPECT_FALSE(isHighlighted("first"));
    // Row 0 is enabled and would log if the measured rows were still held, so the count staying at
    // 1 proves that clear() drops them and not just the highlight.
    registry.activate(0);
    EXPECT_EQ(log().size(), 1) << "cleared: no snapshot";
}

TEST_F(MenuGlideScene, TheLiftLayerDimsTheWindowAndHoldsTheCopyOnTheTarget)
{
    scene.step(std::chrono::milliseconds(16));
    scene.grab();
    auto* style = scene.item(QStringLiteral("lift"))->findChild<ContextMenuLiftStyle*>();
    ASSERT_NE(style, nullptr);
    // The scene fixes lift at 1, so these are the values for a full lift.
    EXPECT_DOUBLE_EQ(style->value().scale(), 1.04);
    EXPECT_GT(style->value().dimColor().alpha(), 0);
    QQuickItem* box = scene.item(QStringLiteral("varnel.vexa_kit.context_menu_lift.box"));
    EXPECT_TRUE(box->isVisible());
    // An item's position leaves out its scale, so the box reads the target's own place although
    // the copy is enlarged.
    EXPECT_EQ(box->position(), QPointF(300, 200));
    EXPECT_FALSE(scene.item(QStringLiteral("lift"))->isEnabled()) << "it takes no pointer";
    scene.saveScreenshots(QStringLiteral("context_menu_lift"));
}

} // namespace
} // namespace varnel::vexa_kit
