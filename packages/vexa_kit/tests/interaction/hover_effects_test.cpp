// The hover wrapper's brighten and drop-shadow effects as drawn: on a GPU renderer through the kit's
// colour matrix and blur, compared with a reference computed here; where the renderer runs no
// shaders, the content unchanged and the box-shadow painter under it, faded in over the effect
// duration.

#include "vexa_kit/interaction/hover_area.h"
#include "vexa_kit/interaction/hover_controller.h"
#include "vexa_kit/tests/shaders/cpu_blur.h"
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

// The white page under the circle's shadow alone: the circle (centre `cx`, `cy`, radius 20) is
// sampled 4 × 4 per pixel, blurred, moved by the layer's offset and tinted.
QImage shadowReference(QSize size, double cx, double cy, const QVariantMap& layer, double shown)
{
    CpuPlane coverage{size.width(), size.height(), QList<double>(size.width() * size.height(), 0.0)};
    const double dx = layer.value(QStringLiteral("x")).toDouble(), dy = layer.value(QStringLiteral("y")).toDouble();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            int inside = 0;
            for (int i = 0; i < 16; ++i)
                inside += std::hypot(x + (i % 4 + 0.5) / 4 - cx - dx, y + (i / 4 + 0.5) / 4 - cy - dy) < 20;
            coverage.at(x, y) = inside / 16.0;
        }
    const CpuPlane blurred = cpuBlur(coverage, layer.value(QStringLiteral("sigma")).toDouble(), CpuBlurEdge::Decal);
    const QColor colour = layer.value(QStringLiteral("color")).value<QColor>();
    QImage out(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const double a = blurred.at(x, y) * colour.alphaF() * shown;
            const auto mix = [a](double c) { return int(std::lround(255 * (1 - a) + 255 * c * a)); };
            out.setPixel(x, y, qRgb(mix(colour.redF()), mix(colour.greenF()), mix(colour.blueF())));
        }
    return out;
}

// The largest channel gap away from the circle and its 1-px rim.
int worstShadowGap(const QImage& image, const QImage& reference, double cx, double cy)
{
    int worst = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > 21)
                worst = std::max(worst, channelGap(image.pixel(x, y), reference.pixel(x, y)));
    return worst;
}

TEST(HoverOnTheGpu, ShadowFadesInTheBlurredSilhouetteUnderTheContent)
{
    ManualAnimationDriver animations;
    KitScene scene(QString::fromUtf8(kShadowScene), {}, {360, 360});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (rendersInSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    const QImage before = scene.grab().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(before.pixel(180, 190), qRgb(255, 255, 255));

    areaOf(scene)->controller().enter();
    const HoverLook look = areaOf(scene)->look();
    ASSERT_EQ(look.shadowLayers.size(), 1);
    const QVariantMap layer = look.shadowLayers.first().toMap();
    EXPECT_EQ(layer.value(QStringLiteral("y")).toDouble(), 16);
    EXPECT_NEAR(layer.value(QStringLiteral("color")).value<QColor>().alphaF(), 0.125, 0.01);
    animations.advance(100);
    const QImage midway = scene.grab().convertToFormat(QImage::Format_ARGB32);
    EXPECT_LE(worstShadowGap(midway, shadowReference(midway.size(), 180, 160, layer, 0.5), 180, 160), 4)
            << "half way through the cubic";
    animations.advance(150);
    const QImage shown = scene.grab().convertToFormat(QImage::Format_ARGB32);
    EXPECT_LE(worstShadowGap(shown, shadowReference(shown.size(), 180, 160, layer, 1), 180, 160), 4);
    EXPECT_LT(qRed(shown.pixel(180, 190)), 253) << "the shadow shows below the circle";

    areaOf(scene)->controller().exit();
    animations.advance(250);
    EXPECT_EQ(scene.grab().convertToFormat(QImage::Format_ARGB32).pixel(180, 190), qRgb(255, 255, 255));

    scene.item(QStringLiteral("motion"))->setProperty("reduced", true);
    areaOf(scene)->controller().enter();
    animations.advance(1);
    EXPECT_LE(worstShadowGap(scene.grab().convertToFormat(QImage::Format_ARGB32),
                             shadowReference(shown.size(), 180, 160, layer, 1), 180, 160),
              4)
            << "at once under reduced motion";
}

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

TEST(Hover, WithoutShadersTheShadowIsPaintedUnderTheContentAndFadesInOverTheEffectDuration)
{
    ManualAnimationDriver animations;
    KitScene shadow(QString::fromUtf8(kShadowScene), {}, {360, 360});
    ASSERT_TRUE(shadow.ok()) << shadow.errors();
    if (!rendersInSoftware(shadow))
        GTEST_SKIP() << "a GPU renderer draws the blurred silhouette";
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
