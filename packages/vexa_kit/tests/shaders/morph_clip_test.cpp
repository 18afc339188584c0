// The liquid morph clip as drawn: on a GPU renderer, while the spring runs, the content outside the
// morph outline is gone and inside it is unchanged; once settled, and under reduced motion, the
// content shows whole with no mask; under the software renderer no mask is ever made.

#include "vexa_kit/surface/liquid_morph_clip.h"
#include "vexa_kit/tests/shaders/shader_pixels.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// Draws a clip in mid-morph and settled, and compares its pixels with the outline the clip itself
// reports. The fixture's load() builds the scene and gives the clip its two shapes and spring;
// each test then picks its renderer and steps the clock by hand. The content fills the clip and
// contrasts with the white page, so a pixel's colour tells whether it was masked.
constexpr auto kMorphScene = R"(
    Item {
        width: 240
        height: 160
        Rectangle { anchors.fill: parent; color: "#ffffff" }
        ReducedMotionScope {
            objectName: "motion"
            anchors.fill: parent
            LiquidMorphClip {
                objectName: "clip"
                x: 20
                y: 20
                width: 200
                height: 120
                Rectangle { anchors.fill: parent; color: "#204080" }
            }
        }
    })";

// These repeat the fill colours written in the scene above and must change with them.
const QRgb kContent = qRgb(0x20, 0x40, 0x80);
const QRgb kPage = qRgb(0xff, 0xff, 0xff);

class MorphClipScene : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need it.
    void load()
    {
        scene = std::make_unique<KitScene>(QString::fromUtf8(kMorphScene), QStringList{}, QSize(240, 160));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        clip = scene->find<LiquidMorphClip>(QStringLiteral("clip"));
        ASSERT_TRUE(clip);
        // A drop at the top-left corner swelling into the whole panel.
        clip->setFrom({.cx = 20, .cy = 10, .halfWidth = 20, .halfHeight = 10, .radius = 8});
        // In the clip's own coordinates this spans 0 to 200 by 0 to 120, the clip's full size; the
        // starting drop spans 0 to 40 by 0 to 20.
        clip->setTo({.cx = 100, .cy = 60, .halfWidth = 100, .halfHeight = 60, .radius = 12});
        clip->setSpring(vexa_core::CoreMorphSpring(vexa_core::CoreMorphSpeed::fast));
    }
    QImage grab() { return scene->grab().convertToFormat(QImage::Format_ARGB32); }
    void settle()
    {
        // Stops as soon as the spring rests. The bound of 200 steps, 3.2 s of stepped time, turns
        // a spring that never settles into a failure instead of an endless loop.
        for (int i = 0; i < 200 && !clip->settled(); ++i)
            scene->step(16ms);
        ASSERT_TRUE(clip->settled());
    }

    std::unique_ptr<KitScene> scene;
    // Points into the scene's item tree, so it is valid only while the scene lives.
    LiquidMorphClip* clip = nullptr;
};

TEST_F(MorphClipScene, OnTheGpuHidesWhatLiesOutsideTheOutlineUntilItSettles)
{
    load();
    if (rendersInSoftware(*scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    scene->step(16ms);
    ASSERT_NE(clip->maskItem(), nullptr) << "a mask from the first frame";
    const std::optional<QPainterPath> outline = clip->clipperFor();
    ASSERT_TRUE(outline);
    // The outline is in the clip's coordinates, and the clip sits at (20, 20). No step comes
    // between reading it and the grab, so both belong to the same moment of the spring.
    const QPainterPath inScene = outline->translated(20, 20);

    const QImage image = grab();
    int inside = 0, outside = 0;
    for (int y = 20; y < 140; ++y)
        for (int x = 20; x < 220; ++x) {
            // A pixel whose neighbourhood of one pixel lies wholly on one side; the anti-aliased rim
            // is left out.
            const QPointF centre(x + 0.5, y + 0.5);
            bool in = true, out = true;
            // The centre and four diagonal neighbours each clear one of the two flags, so a pixel
            // with mixed answers ends with both false and is skipped.
            for (const QPointF& d : {QPointF(0, 0), QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)}) {
                const bool contains = inScene.contains(centre + d);
                in = in && contains;
                out = out && !contains;
            }
            if (!in && !out)
                continue;
            const QRgb want = in ? kContent : kPage;
            ++(in ? inside : outside);
            ASSERT_LE(channelGap(image.pixel(x, y), want), 2)
                    << "at " << x << ", " << y << " got " << rgbText(image.pixel(x, y)) << " want " << rgbText(want);
        }
    // Without these counts the loop could pass having compared pixels on one side only, or none.
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 1000) << "the drop starts small";
    scene->saveScreenshots(QStringLiteral("liquid_morph_clip_start"));

    settle();
    EXPECT_EQ(clip->maskItem(), nullptr) << "no mask once settled";
    const QImage whole = grab();
    // The three corner points lie outside even the final outline: (21, 21) has its centre 1.5 px
    // in from both edges, 14.8 px from the centre of the 12 px corner arc. Content there shows
    // that the mask is gone, not merely fully grown.
    for (const QPoint& p : {QPoint(21, 21), QPoint(218, 138), QPoint(120, 80), QPoint(218, 21)})
        EXPECT_LE(channelGap(whole.pixel(p), kContent), 2) << p.x() << ", " << p.y();
}

TEST_F(MorphClipScene, OnTheGpuMasksNothingUnderReducedMotion)
{
    load();
    if (rendersInSoftware(*scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    scene->item(QStringLiteral("motion"))->setProperty("reduced", true);
    scene->step(16ms);
    EXPECT_TRUE(clip->ticking()) << "the clock runs on";
    EXPECT_EQ(clip->maskItem(), nullptr);
    // This pixel is at the far corner from the starting drop, so a mask would show the page here.
    EXPECT_LE(channelGap(grab().pixel(218, 138), kContent), 2);
}

TEST_F(MorphClipScene, WithoutShadersTheContentShowsWhole)
{
    load();
    // The reverse of the other tests' skip: this one runs only under the software renderer.
    if (!rendersInSoftware(*scene))
        GTEST_SKIP() << "a GPU renderer masks";
    scene->step(16ms);
    EXPECT_TRUE(clip->clipperFor()) << "the outline is still traced";
    EXPECT_EQ(clip->maskItem(), nullptr);
    EXPECT_LE(channelGap(grab().pixel(218, 138), kContent), 2);
    EXPECT_TRUE(scene->takeWarnings().isEmpty()) << scene->takeWarnings().join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
