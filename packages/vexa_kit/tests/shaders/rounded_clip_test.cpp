// The rounded clip: on a GPU renderer the content outside a rounded corner is gone and everything
// inside the outline is left as it was; a clip whose content stays clear of the corners is the plain
// rectangle; under the software renderer the clip is square.

#include "vexa_kit/tests/shaders/shader_pixels.h"

#include <gtest/gtest.h>
#include <cmath>

namespace varnel::vexa_kit {
namespace {

// Compares each drawn pixel with a signed distance to the rounded outline computed here, then
// checks when the clip turns its rounding on and off. The fill overhangs the clip by 10 px on
// every side, so it covers the corners and would show past the edges if nothing cut it. One corner
// has a larger radius than the others, so a mix-up of corners shows as wrong pixels.
constexpr auto kClipScene = R"(
    Item {
        width: 200
        height: 140
        Rectangle { anchors.fill: parent; color: "#ffffff" }
        RoundedClip {
            objectName: "clip"
            x: 20
            y: 20
            width: 120
            height: 90
            radius: 16
            bottomRightRadius: 30
            Rectangle { objectName: "fill"; x: -10; y: -10; width: 140; height: 110; color: "#204080" }
        }
    })";

// The signed distance of the point (x, y) to the clip's outline in the scene, negative inside.
double outlineDistance(double x, double y)
{
    // The clip's geometry from the scene above, repeated by hand; the two must change together.
    const double left = 20, top = 20, w = 120, h = 90;
    const double px = x - left - w / 2, py = y - top - h / 2;
    // Picks the radius by quadrant: 30 where the point is right of and below the centre, 16
    // elsewhere.
    const double r = px < 0 ? 16 : (py < 0 ? 16 : 30);
    // For the pixel centre (21.5, 21.5), px is -58.5 and py is -43.5, so qx and qy are both 14.5.
    // Their hypotenuse is 20.5, and less the radius 16 the distance is 4.5, outside the arc.
    const double qx = std::abs(px) - w / 2 + r, qy = std::abs(py) - h / 2 + r;
    return std::min(std::max(qx, qy), 0.0) + std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) - r;
}

TEST(RoundedClipOnTheGpu, MakesTheCornersTransparentAndLeavesTheInsideUnchanged)
{
    KitScene scene(QString::fromUtf8(kClipScene), {}, {200, 140});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (rendersInSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    QQuickItem* clip = scene.item(QStringLiteral("clip"));
    ASSERT_TRUE(clip->property("rounds").toBool());

    const QImage image = scene.grab().convertToFormat(QImage::Format_ARGB32);
    const QRgb inside = qRgb(0x20, 0x40, 0x80);
    const QRgb outside = qRgb(0xff, 0xff, 0xff);
    int rim = 0;
    // Covers the whole image, so the page around the clip is checked as well as the corners.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double d = outlineDistance(x + 0.5, y + 0.5);
            // Pixels within 1 px of the outline may be a blend of both colours and are counted,
            // not compared.
            if (std::abs(d) < 1) {
                ++rim;
                continue;
            }
            const QRgb want = d < 0 ? inside : outside;
            ASSERT_LE(channelGap(image.pixel(x, y), want), 2) << "at " << x << ", " << y << " got "
                                                              << rgbText(image.pixel(x, y)) << " want " << rgbText(want);
        }
    EXPECT_GT(rim, 0);
    // Inside the clip's rectangle but 4.5 px beyond the corner arc; the fill would give a red of
    // 0x20 here.
    const int halfway = qRed(image.pixel(21, 21));
    EXPECT_EQ(halfway, 0xff) << "the corner's outside shows the page";
}

TEST(RoundedClipOnTheGpu, IsAPlainRectangleWhileTheContentStaysClearOfTheCorners)
{
    KitScene scene(QString::fromUtf8(R"(
        RoundedClip {
            objectName: "clip"
            width: 120
            height: 90
            radius: 16
            Rectangle { x: 20; y: 20; width: 80; height: 50; color: "#204080" }
        })"),
                   {}, {200, 140});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (rendersInSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    QQuickItem* clip = scene.item(QStringLiteral("clip"));
    EXPECT_FALSE(clip->property("rounds").toBool()) << "no layer where the mask would change nothing";
    // The rectangle is reached through the clip's first child item. At (4, 4) its corner is 17 px
    // from the arc's centre at (16, 16), just past the 16 px radius; before, it kept 20 px from
    // every edge.
    clip->childItems().first()->childItems().first()->setPosition(QPointF(4, 4));
    EXPECT_TRUE(clip->property("rounds").toBool()) << "the content now reaches the top-left corner";
    // Inactive wins even though the content still reaches the corner.
    clip->setProperty("active", false);
    EXPECT_FALSE(clip->property("rounds").toBool());
}

TEST(RoundedClip, ClipsSquareUnderTheSoftwareRenderer)
{
    KitScene scene(QString::fromUtf8(kClipScene), {}, {200, 140});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (!rendersInSoftware(scene))
        GTEST_SKIP() << "a GPU renderer rounds the corners";
    EXPECT_FALSE(scene.item(QStringLiteral("clip"))->property("rounds").toBool());
    const QImage image = scene.grab().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(20, 20), qRgb(0x20, 0x40, 0x80)) << "the corner is drawn whole";
    EXPECT_EQ(image.pixel(19, 20), qRgb(0xff, 0xff, 0xff)) << "and nothing past the rectangle";
    // The first column past the right edge, 20 + 120. The fill runs on to 150, so white here shows
    // that the square clip still cuts.
    EXPECT_EQ(image.pixel(140, 60), qRgb(0xff, 0xff, 0xff));
}

} // namespace
} // namespace varnel::vexa_kit
