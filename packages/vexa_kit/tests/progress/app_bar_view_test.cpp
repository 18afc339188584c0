// The app bar in a scene: the title slot alone without actions, the clusters around it, the dense
// bar's height and padding, and the route title's fade and blur that reduced motion turns off, set
// by hand and through a real push and pop of the navigator (saved half-way as
// screenshots/app_bar-route-transition-light.png and -dark.png). On a GPU renderer (CTest's
// varnel_vexa_kit_gpu) a title half-way is blurred beside a settled one
// (screenshots/app_bar-title-blur-*.png). The five variants are saved as
// screenshots/app_bar-light.png and -dark.png.

#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/navigate.h"

#include <QQmlProperty>
#include <QSGRendererInterface>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Searches the whole subtree by object name and returns null when nothing matches. Most callers
// use the result directly, so the keys have to match the names set in the QML.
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
    // The standard bar pads 8 on each side, and hidden clusters must take neither width nor
    // spacing, so the title slot gets all of 400 - 16 = 384.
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
    // The trailing cluster ends at 384 and is 24 + 8 + 24 = 56 wide, so it starts at 328.
    EXPECT_EQ(trailing->x() + trailing->width(), 400 - 16);
    EXPECT_EQ(trailing->width(), 24 * 2 + 8) << "the dense action spacing";
    // Padding 16, the 24 px leading action and the dense spacing of 14 put the slot at 54. It ends
    // 14 before the trailing cluster, at 314, which leaves the title 260.
    EXPECT_EQ(slot->x(), 16 + 24 + 14);
    EXPECT_EQ(slot->x() + slot->width(), trailing->x() - 14);
    EXPECT_EQ(leading->y() + leading->height() / 2, 24) << "centred";
}

bool titleLayered(QQuickItem* bar)
{
    QQuickItem* content = appBarPart(bar, "varnel.vexa_kit.gaussianBlur.content");
    // layer.enabled is a grouped property, which QObject::property cannot read by its dotted name,
    // hence QQmlProperty. A missing content item counts as having no layer.
    return content && QQmlProperty::read(content, QStringLiteral("layer.enabled")).toBool();
}

double titleBlurSigma(QQuickItem* bar)
{
    // A property that does not exist would also read as 0, so the checks for 0 mean something only
    // together with the check that finds 2 half-way.
    return appBarPart(bar, "varnel.vexa_kit.appBar.titleBlur")->property("sigma").toDouble();
}

bool titleRunsOnSoftware(KitScene& scene)
{
    // A frame is rendered before asking, so that the scene graph is set up and its graphics API is
    // settled.
    scene.grab();
    QSGRendererInterface* renderer = scene.window().rendererInterface();
    // Without a renderer interface the scene is treated as software, so tests that need shaders
    // are skipped instead of failing.
    return !renderer || renderer->graphicsApi() == QSGRendererInterface::Software;
}

TEST(AppBarView, TheRouteTitleFadesAndBlursWithItsTransitionUnlessMotionIsReduced)
{
    KitScene scene(R"(
        AppBar {
            objectName: "bar"
            width: 300
            title: Component { WrappedText { text: "Page" } }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    const bool shaders = !titleRunsOnSoftware(scene);
    QQuickItem* bar = scene.item("bar");
    QQuickItem* title = appBarPart(bar, "varnel.vexa_kit.appBar.routeTitle");
    EXPECT_EQ(title->opacity(), 1);
    EXPECT_EQ(titleBlurSigma(bar), 0);
    EXPECT_FALSE(titleLayered(bar)) << "outside a route";
    // Both progress values are set by hand in place of a navigator. Bindings are evaluated at
    // once, so the results can be read without another frame.
    bar->setProperty("routePrimary", 0.5);
    bar->setProperty("routeSecondary", 0);
    EXPECT_EQ(title->opacity(), 0.5);
    EXPECT_EQ(titleBlurSigma(bar), 2);
    // Opacity and sigma follow the transition on either renderer; the layer is the one thing here
    // that depends on shaders.
    EXPECT_EQ(titleLayered(bar), shaders) << "a layer while it moves, where shaders run";
    bar->setProperty("routePrimary", 1);
    EXPECT_EQ(title->opacity(), 1);
    EXPECT_EQ(titleBlurSigma(bar), 0);
    EXPECT_FALSE(titleLayered(bar)) << "settled: drawn as it is";
    // Leaves the title mid-way, where it would have opacity 0.2 and sigma 4 × 0.8 = 3.2, so that
    // the switch to reduced motion has a blur to remove.
    bar->setProperty("routePrimary", 0.2);
    auto* motion = scene.find<ReducedMotionScope>(QStringLiteral("varnel.vexa_kit.layer.reducedMotion"));
    ASSERT_TRUE(motion);
    motion->setReduced(true);
    EXPECT_EQ(titleBlurSigma(bar), 0) << "turning reduced motion on drops the blur at once";
    // Moves the progress once more under reduced motion, to show that a later change does not
    // bring the fade or the blur back.
    bar->setProperty("routePrimary", 0.3);
    EXPECT_EQ(title->opacity(), 1);
    EXPECT_EQ(titleBlurSigma(bar), 0);
    EXPECT_FALSE(titleLayered(bar));
}

// How far a bar's title reaches up and down (rows holding any pixel off the bar's background) and
// its sharpest step between neighbouring pixels, in grey levels.
struct TitleInk {
    int rows = 0;
    int sharpestStep = 0;
};

// Walks the bar's pixels once, noting the first and last row that differ from the background and
// the largest grey step to the right-hand neighbour. Scene coordinates are used as image pixels,
// so the picture must have one pixel per unit.
TitleInk titleInk(const QImage& image, QQuickItem* bar)
{
    const QRect box = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height())).toRect();
    // The background is sampled near the bar's right end at mid-height. This holds only for a bar
    // with no trailing actions and a title that stops short of that spot.
    const int background = qGray(image.pixel(box.right() - 2, box.center().y()));
    int first = -1;
    int last = -1;
    TitleInk ink;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // Stops short of the right edge, so the neighbour at x + 1 stays inside the bar.
        for (int x = box.left(); x < box.right() - 4; ++x) {
            const int grey = qGray(image.pixel(x, y));
            // Differences of up to 4 grey levels count as background, so faint noise or the
            // thinnest fringe of a blur adds no rows.
            if (std::abs(grey - background) > 4) {
                first = first < 0 ? y : first;
                last = y;
            }
            ink.sharpestStep = std::max(ink.sharpestStep, std::abs(grey - qGray(image.pixel(x + 1, y))));
        }
    }
    // Counts from the first row to the last, blank rows between them included: rows 10 to 19 make
    // 10. A bar with no ink gives 0, not 1.
    ink.rows = first < 0 ? 0 : last - first + 1;
    return ink;
}

TEST(AppBarTitleBlurOnTheGpu, HalfwayTheTitleIsBlurredAndSettledItIsSharpWithNoLayer)
{
    // Both bars carry the same text at the same width, so any difference in ink comes from the
    // transition. The window's height of 136 is two bars of 64 and the spacing of 8.
    KitScene scene(R"(
        Column {
            width: 320
            spacing: 8
            AppBar {
                objectName: "moving"
                width: parent.width
                routePrimary: 0.5
                routeSecondary: 0
                title: Component { WrappedText { text: "설정 Settings" } }
            }
            AppBar {
                objectName: "settled"
                width: parent.width
                routePrimary: 1
                routeSecondary: 0
                title: Component { WrappedText { text: "설정 Settings" } }
            }
        })", {}, {320, 136});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The skip has to come before the layer check, which would fail on a renderer that never turns
    // the layer on.
    if (titleRunsOnSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    QQuickItem* moving = scene.item("moving");
    QQuickItem* settled = scene.item("settled");
    ASSERT_TRUE(titleLayered(moving));
    EXPECT_FALSE(titleLayered(settled));

    // Both titles are measured in one picture, so they share the same rendering conditions.
    const QImage halfway = scene.grab();
    const TitleInk blurred = titleInk(halfway, moving);
    const TitleInk sharp = titleInk(halfway, settled);
    EXPECT_GE(blurred.rows, sharp.rows + 4) << "the blur spreads the title up and down";
    // Being half-way also halves the title's opacity, which alone would cut the sharpest step to
    // about a half. Asking for less than a third shows that the blur is at work as well.
    EXPECT_LT(blurred.sharpestStep * 3, sharp.sharpestStep) << "and softens every edge";
    scene.saveScreenshots(QStringLiteral("app_bar-title-blur"));

    // The moving title is settled and measured again. Exact equality with the other bar shows that
    // no softness is left behind once the layer is gone.
    moving->setProperty("routePrimary", 1);
    EXPECT_FALSE(titleLayered(moving));
    const QImage shown = scene.grab();
    const TitleInk whole = titleInk(shown, moving);
    EXPECT_EQ(whole.rows, sharp.rows);
    EXPECT_EQ(whole.sharpestStep, sharp.sharpestStep) << "drawn as the settled title is";
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

// Two pages with a bar each, told apart by object name so that both can be read during a
// transition. The colours check Theme.data first: reading a property of null would log a warning,
// and the push and pop test requires that there are none.
constexpr auto kAppBarNavigatorScene = R"(
VexaNavigator {
    objectName: "nav"
    width: 360
    height: 200
    home: Component {
        Rectangle {
            color: Theme.data ? Theme.data.surfaceContainerLow : "transparent"
            AppBar {
                objectName: "bar.home"
                width: parent.width
                title: Component { WrappedText { text: "Projects" } }
            }
        }
    }
    routes: ({ "/next": next })
    Component {
        id: next
        Rectangle {
            color: Theme.data ? Theme.data.surfaceContainerHigh : "transparent"
            AppBar {
                objectName: "bar.next"
                width: parent.width
                title: Component { WrappedText { text: "설정" } }
            }
        }
    }
})";

class AppBarInNavigator : public ::testing::Test {
protected:
    // Looks the bar up on each call instead of keeping a pointer, since pages come and go with the
    // route. The page has to exist, so bar.next is not read after its pop has finished.
    double titleOpacity(const char* bar)
    {
        return appBarPart(scene.item(QString::fromLatin1(bar)), "varnel.vexa_kit.appBar.routeTitle")->opacity();
    }
    bool call(const char* method, const QVariant& argument = {}) { return navigate(scene.item("nav"), method, argument); }

    // Declared before the scene so that it is in place when the scene is built and is destroyed
    // after it. Time in these tests moves only through advance.
    ManualAnimationDriver animations;
    KitScene scene{QString::fromUtf8(kAppBarNavigatorScene), {}, {360, 200}};
};

TEST_F(AppBarInNavigator, TheEnteringTitleFadesInAsTheCoveredOneFadesOutAndBackOnPop)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    EXPECT_EQ(titleOpacity("bar.home"), 1);
    ASSERT_TRUE(call("pushNamed", "/next"));
    // A step of no time shows the transition's first frame: the new title is still invisible and
    // the old one still whole.
    animations.advance(0);
    EXPECT_EQ(titleOpacity("bar.next"), 0);
    EXPECT_EQ(titleOpacity("bar.home"), 1);
    // The push takes 500 ms, so 250 is the middle. The entering title is half in and the home
    // title half covered, and both show 0.5.
    animations.advance(250);
    EXPECT_NEAR(titleOpacity("bar.next"), 0.5, 0.01);
    EXPECT_NEAR(titleOpacity("bar.home"), 0.5, 0.01);
    scene.saveScreenshots(QStringLiteral("app_bar-route-transition"));
    animations.advance(250);
    EXPECT_EQ(titleOpacity("bar.next"), 1);
    EXPECT_EQ(titleOpacity("bar.home"), 0);

    ASSERT_TRUE(call("popRoute"));
    // The pop is shorter than the push: 300 ms in all, so 150 is its middle.
    animations.advance(150);
    EXPECT_NEAR(titleOpacity("bar.next"), 0.5, 0.01);
    EXPECT_NEAR(titleOpacity("bar.home"), 0.5, 0.01);
    animations.advance(150);
    EXPECT_EQ(titleOpacity("bar.home"), 1);
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

TEST_F(AppBarInNavigator, UnderReducedMotionNeitherTitleEverFades)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* motion = scene.find<ReducedMotionScope>(QStringLiteral("varnel.vexa_kit.layer.reducedMotion"));
    ASSERT_TRUE(motion);
    ASSERT_TRUE(call("pushNamed", "/next"));
    animations.advance(250);
    // Proves that the title was really fading before the switch; otherwise the full opacity
    // expected next would show nothing.
    ASSERT_LT(titleOpacity("bar.next"), 1);
    motion->setReduced(true);
    EXPECT_EQ(titleOpacity("bar.next"), 1) << "turning reduced motion on shows the title at once";
    EXPECT_EQ(titleOpacity("bar.home"), 1);
    // Finishes the push before the pop starts, so that the pop is a transition of its own.
    animations.advance(250);
    ASSERT_TRUE(call("popRoute"));
    // On the first frame of an ordinary pop the home title would still be invisible, so full
    // opacity here shows that the fade is skipped and not just finished.
    animations.advance(0);
    EXPECT_EQ(titleOpacity("bar.home"), 1);
}

TEST(AppBarGallery, SavesTheFiveVariantsInLightAndDark)
{
    // The bars are 64, 56, 112, 48 and 56 high, 336 together, and four gaps of 8 bring the column
    // to 368, which fits the window's 400.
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
    // A delegate that was not created would just be missing from the picture, so each bar is
    // looked up by name before the screenshots are saved.
    for (const char* key : {"bar.standard", "bar.compact", "bar.medium", "bar.dense", "bar.prominent"})
        ASSERT_TRUE(scene.item(QString::fromLatin1(key))) << key;
    scene.saveScreenshots(QStringLiteral("app_bar"));
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
