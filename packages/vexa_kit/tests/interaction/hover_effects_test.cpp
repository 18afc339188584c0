// The hover wrapper's brighten and drop-shadow effects as drawn: brighten through the kit's colour
// matrix on a GPU renderer and not at all without shaders; the shadow by the box-shadow painter under
// the content, faded in over the effect duration.

#include "vexa_kit/interaction/hover_area.h"
#include "vexa_kit/interaction/hover_controller.h"
#include "vexa_kit/tests/shaders/shader_pixels.h"

#include <gtest/gtest.h>
#include <cmath>

namespace varnel::vexa_kit {
namespace {

constexpr auto kBrightenScene = R"(
    Item {
        width: 200
        height: 80
        Rectangle { anchors.fill: parent; color: "#ffffff" }
        Hover {
            objectName: "hover"
            effect: HoverArea.Brighten
            Row {
                Rectangle { width: 40; height: 40; color: Qt.rgba(100 / 255, 150 / 255, 200 / 255, 1) }
                Rectangle { width: 40; height: 40; color: Qt.rgba(250 / 255, 10 / 255, 0, 1) }
                Rectangle { width: 40; height: 40; color: Qt.rgba(100 / 255, 150 / 255, 200 / 255, 0.5) }
            }
        }
    })";

HoverArea* areaOf(KitScene& scene)
{
    return scene.item(QStringLiteral("hover"))->findChild<HoverArea*>();
}

TEST(HoverOnTheGpu, BrightenMultipliesRedGreenAndBlueAtOnceAndKeepsAlpha)
{
    KitScene scene(QString::fromUtf8(kBrightenScene), {}, {200, 80});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (rendersInSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    const QImage before = scene.grab().convertToFormat(QImage::Format_ARGB32);
    ASSERT_LE(channelGap(before.pixel(20, 20), qRgb(100, 150, 200)), 1);

    areaOf(scene)->controller().enter();
    EXPECT_EQ(areaOf(scene)->look().brighten, 1.1);
    const QImage after = scene.grab().convertToFormat(QImage::Format_ARGB32);
    struct Case {
        int x;
        QRgb want;
    };
    // The translucent square: the brightened colour at half alpha over the white page.
    for (const Case& c : {Case{20, qRgb(110, 165, 220)}, Case{60, qRgb(255, 11, 0)}, Case{100, qRgb(183, 210, 238)}})
        EXPECT_LE(channelGap(after.pixel(c.x, 20), c.want), 2) << c.x << ": " << rgbText(after.pixel(c.x, 20));
    EXPECT_EQ(after.pixel(150, 20), before.pixel(150, 20)) << "nothing past the content";

    areaOf(scene)->controller().exit();
    EXPECT_EQ(scene.grab().convertToFormat(QImage::Format_ARGB32).pixel(20, 20), before.pixel(20, 20));
}

constexpr auto kShadowScene = R"(
    Item {
        width: 360
        height: 360
        Rectangle { anchors.fill: parent; color: "#ffffff" }
        ReducedMotionScope {
            objectName: "motion"
            anchors.fill: parent
            Hover {
                objectName: "hover"
                x: 160
                y: 140
                effect: HoverArea.Shadow
                Rectangle { width: 40; height: 40; radius: 20; color: "#000000" }
            }
        }
    })";

TEST(Hover, WithoutShadersBrightenChangesNothing)
{
    KitScene brighten(QString::fromUtf8(kBrightenScene), {}, {200, 80});
    ASSERT_TRUE(brighten.ok()) << brighten.errors();
    if (!rendersInSoftware(brighten))
        GTEST_SKIP() << "a GPU renderer draws the filter";
    const QImage before = brighten.grab();
    areaOf(brighten)->controller().enter();
    EXPECT_EQ(brighten.grab(), before) << "the child unchanged";
    EXPECT_TRUE(brighten.takeWarnings().isEmpty());
}

TEST(Hover, TheShadowIsPaintedUnderTheContentAndFadesInOverTheEffectDuration)
{
    ManualAnimationDriver animations;
    KitScene shadow(QString::fromUtf8(kShadowScene), {}, {360, 360});
    ASSERT_TRUE(shadow.ok()) << shadow.errors();
    const HoverLook idle = areaOf(shadow)->look();
    ASSERT_EQ(idle.paintedShadows.shadows.size(), 1);
    EXPECT_EQ(idle.paintedShadows.shadows[0].offset, QPointF(0, 16));
    EXPECT_NEAR(idle.paintedShadows.shadows[0].color.alphaF(), 0.125, 0.01);
    EXPECT_FALSE(idle.shadowShown);
    QQuickItem* painted = shadow.item(QStringLiteral("varnel.vexa_kit.hoverDropShadow.painted"));
    EXPECT_FALSE(painted->isVisible());

    areaOf(shadow)->controller().enter();
    animations.advance(100);
    EXPECT_NEAR(painted->opacity(), 0.5, 0.05) << "half way through the cubic";
    animations.advance(150);
    EXPECT_EQ(painted->opacity(), 1);
    const QImage image = shadow.grab().convertToFormat(QImage::Format_ARGB32);
    EXPECT_LT(qRed(image.pixel(180, 200)), 255) << "the box shadow shows below the content";
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));

    areaOf(shadow)->controller().exit();
    animations.advance(250);
    EXPECT_FALSE(painted->isVisible());
    shadow.item(QStringLiteral("motion"))->setProperty("reduced", true);
    areaOf(shadow)->controller().enter();
    animations.advance(1);
    EXPECT_EQ(painted->opacity(), 1) << "at once under reduced motion";
    EXPECT_TRUE(shadow.takeWarnings().isEmpty()) << shadow.takeWarnings().join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
