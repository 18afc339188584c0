// The app bar in a scene: the title slot alone without actions, the clusters around it, the dense
// bar's height and padding, and the route title's fade that reduced motion turns off. The five
// variants are saved as screenshots/app_bar-light.png and -dark.png.

#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

QQuickItem* appBarPart(QQuickItem* within, const QString& key)
{
    return within->findChild<QQuickItem*>(key);
}

TEST(AppBarView, TheTitleTakesTheWidthTheClustersLeave)
{
    KitScene scene(R"(
        Column {
            width: 400
            AppBar {
                objectName: "bare"
                width: parent.width
                title: Component { WrappedText { text: "Projects" } }
            }
            AppBar {
                objectName: "dense"
                width: parent.width
                variant: AppBarStyle.Dense
                title: Component { WrappedText { text: "Files" } }
                leadingActions: [Rectangle { width: 24; height: 24 }]
                trailingActions: [Rectangle { width: 24; height: 24 }, Rectangle { width: 24; height: 24 }]
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* bare = scene.item("bare");
    EXPECT_EQ(bare->height(), 64);
    EXPECT_FALSE(appBarPart(bare, "varnel.vexa_kit.appBar.leading")->isVisible());
    EXPECT_FALSE(appBarPart(bare, "varnel.vexa_kit.appBar.trailing")->isVisible());
    QQuickItem* bareSlot = appBarPart(bare, "varnel.vexa_kit.appBar.titleSlot");
    EXPECT_EQ(bareSlot->x(), 8);
    EXPECT_EQ(bareSlot->width(), 400 - 16);

    QQuickItem* dense = scene.item("dense");
    EXPECT_EQ(dense->height(), 48);
    QQuickItem* leading = appBarPart(dense, "varnel.vexa_kit.appBar.leading");
    QQuickItem* trailing = appBarPart(dense, "varnel.vexa_kit.appBar.trailing");
    QQuickItem* slot = appBarPart(dense, "varnel.vexa_kit.appBar.titleSlot");
    EXPECT_EQ(leading->x(), 16);
    EXPECT_EQ(trailing->x() + trailing->width(), 400 - 16);
    EXPECT_EQ(trailing->width(), 24 * 2 + 8) << "the dense action spacing";
    EXPECT_EQ(slot->x(), 16 + 24 + 14);
    EXPECT_EQ(slot->x() + slot->width(), trailing->x() - 14);
    EXPECT_EQ(leading->y() + leading->height() / 2, 24) << "centred";
}

TEST(AppBarView, TheRouteTitleFadesWithItsTransitionUnlessMotionIsReduced)
{
    KitScene scene(R"(
        AppBar {
            objectName: "bar"
            width: 300
            title: Component { WrappedText { text: "Page" } }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* bar = scene.item("bar");
    QQuickItem* title = appBarPart(bar, "varnel.vexa_kit.appBar.routeTitle");
    EXPECT_EQ(title->opacity(), 1);
    bar->setProperty("routePrimary", 0.5);
    bar->setProperty("routeSecondary", 0);
    EXPECT_EQ(title->opacity(), 0.5);
    bar->setProperty("routePrimary", 1);
    EXPECT_EQ(title->opacity(), 1);
    bar->setProperty("routePrimary", 0.2);
    auto* motion = scene.find<ReducedMotionScope>(QStringLiteral("varnel.vexa_kit.layer.reducedMotion"));
    ASSERT_TRUE(motion);
    motion->setReduced(true);
    bar->setProperty("routePrimary", 0.3);
    EXPECT_EQ(title->opacity(), 1);
}

TEST(AppBarGallery, SavesTheFiveVariantsInLightAndDark)
{
    KitScene scene(R"(
        Column {
            width: 480
            spacing: 8
            Repeater {
                model: [["standard", AppBarStyle.Standard], ["compact", AppBarStyle.Compact],
                        ["medium", AppBarStyle.Medium], ["dense", AppBarStyle.Dense],
                        ["prominent", AppBarStyle.Prominent]]
                AppBar {
                    required property var modelData
                    objectName: "bar." + modelData[0]
                    width: 480
                    variant: modelData[1]
                    title: Component { WrappedText { text: "프로젝트 " + modelData[0] } }
                    leadingActions: [Icon { name: "lucide:chevron-left"; size: 20 }]
                    trailingActions: [Icon { name: "lucide:bell"; size: 20 }, Icon { name: "lucide:check"; size: 20 }]
                }
            }
        })", {}, {480, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    for (const char* key : {"bar.standard", "bar.compact", "bar.medium", "bar.dense", "bar.prominent"})
        ASSERT_TRUE(scene.item(QString::fromLatin1(key))) << key;
    scene.saveScreenshots(QStringLiteral("app_bar"));
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
