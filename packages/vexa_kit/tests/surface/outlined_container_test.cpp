// The outlined container and the glass layer offscreen: a gallery of containers in light and dark,
// translucent fills casting outside the outline only, the fade adopted without a claim, the glass
// depth, the dormant refraction program, and a child that keeps its place when the duration changes.

#include "vexa_kit/surface/backdrop_color_matrix.h"
#include "vexa_kit/surface/injected_cast.h"
#include "vexa_kit/surface/liquid_morph_clip.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/surface/surface_backdrop.h"
#include "vexa_kit/surface/surface_blur.h"
#include "vexa_kit/surface/surface_fade_adopter.h"
#include "vexa_kit/surface/surface_fade_host.h"
#include "vexa_kit/testing/kit_scene.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using Style = CoreOutlinedContainerStyle;

// The tiles stand 130 apart, 20 more than their width, and the second row overrides the
// component's y of 40. The space below each row leaves room for shadows, which the test samples
// there.
constexpr auto kOutlinedContainerGallery = R"(
Item {
    component Tile: OutlinedContainer { width: 110; height: 80; y: 40 }
    Tile { objectName: "solid"; x: 20 }
    Tile { objectName: "dashed"; x: 150 }
    Tile { objectName: "dotted"; x: 280 }
    Tile { objectName: "gradient"; x: 410 }
    Tile { objectName: "translucent"; x: 540 }
    Tile { objectName: "none"; x: 20; y: 200 }
    Tile { objectName: "soft"; x: 150; y: 200 }
    Tile { objectName: "medium"; x: 280; y: 200 }
    Tile { objectName: "strong"; x: 410; y: 200 }
}
)";

// Finds the style object below the named container. Gives null if the scene has no such container
// or the container no such child.
OutlinedContainerStyle* lookOf(KitScene& scene, const char* key)
{
    QQuickItem* container = scene.item(QString::fromLatin1(key));
    return container ? container->findChild<OutlinedContainerStyle*>() : nullptr;
}

// Saves the screenshots and then samples a few pixels: the shadow must show below the translucent
// tile but must not darken its fill.
TEST(OutlinedContainerView, AGalleryInLightAndDark)
{
    KitScene scene(QString::fromLatin1(kOutlinedContainerGallery), {}, {680, 340});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    const auto style = [&](const char* key, const Style& record) {
        OutlinedContainerStyle* look = lookOf(scene, key);
        // Only leaves the lambda, so the remaining tiles still get their styles after a failure
        // here.
        ASSERT_TRUE(look) << key;
        look->setStyle(record);
    };
    style("dashed", Style{.borderWidth = 2, .borderStyle = CoreOutlinedContainerBorderStyle::dashed});
    style("dotted", Style{.borderWidth = 2, .borderStyle = CoreOutlinedContainerBorderStyle::dotted});
    style("gradient", Style{.backgroundGradient = CoreGradient{
                                    .type = CoreGradientType::linear,
                                    .colors = {CoreColor::fromToken(CoreColorTokens::primaryContainer),
                                               CoreColor::fromToken(CoreColorTokens::tertiaryContainer)},
                                    .stops = {0, 1},
                                    .begin = {-1, -1},
                                    .end = {1, 1}}});
    style("translucent", Style{.elevation = CoreOutlinedContainerElevation::strong, .surfaceOpacity = 0.4});
    style("none", Style{.elevation = CoreOutlinedContainerElevation::none});
    style("soft", Style{.elevation = CoreOutlinedContainerElevation::soft});
    style("medium", Style{.elevation = CoreOutlinedContainerElevation::medium});
    style("strong", Style{.elevation = CoreOutlinedContainerElevation::strong});
    scene.saveScreenshots(QStringLiteral("outlined_container"));

    const QImage light = scene.grab();
    // The tiles start at x = 20 and y = 40, so this point shows the bare page and serves as the
    // reference for the other samples.
    const QColor page = light.pixelColor(5, 5);
    // The translucent surface casts below itself, and nothing of the shadow shows through its fill.
    const QPointF inside = scene.item(QStringLiteral("translucent"))->mapToScene({55, 30});
    // The tile is 80 high, so y = 92 lies 12 pixels below its bottom edge, in the area the strong
    // elevation shades.
    const QPointF below = scene.item(QStringLiteral("translucent"))->mapToScene({55, 92});
    EXPECT_NE(light.pixelColor(below.toPoint()), page);
    const QColor fill = light.pixelColor(inside.toPoint());
    const QPointF noneInside = scene.item(QStringLiteral("none"))->mapToScene({55, 30});
    // The tile without elevation supplies the surface colour at full opacity, taken at the same
    // place within its tile.
    const QColor opaqueFill = light.pixelColor(noneInside.toPoint());
    // 40 % of the surface colour over the page: between the two, unshadowed.
    EXPECT_NEAR(fill.lightness(), (page.lightness() * 0.6 + opaqueFill.lightness() * 0.4), 3);
}

// A surface without glass has nothing to fade by itself, so it leaves the fade to its host.
TEST(OutlinedContainerView, InsideAFadingOverlayAPlainSurfaceAdoptsWithoutClaiming)
{
    KitScene scene(QStringLiteral(R"(
SurfaceFadeHost {
    objectName: "host"
    value: 0.5
    OutlinedContainer { objectName: "plain"; width: 100; height: 60 }
}
)"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* host = scene.find<SurfaceFadeHost>(QStringLiteral("host"));
    auto* adopter = scene.item(QStringLiteral("plain"))->findChild<SurfaceFadeAdopter*>();
    ASSERT_TRUE(host && adopter);
    EXPECT_FALSE(adopter->claims());
    // With no claims the host applies its value as plain opacity to the whole content, which the
    // next check reads as 0.5.
    EXPECT_EQ(host->claims()->count(), 0);
    EXPECT_EQ(host->opacity(), 0.5) << "it fades with its host";
}

// Both containers have the same elevation, so the surface opacity alone decides how the shadow is
// cast.
TEST(OutlinedContainerView, ATranslucentFillCastsOutsideOnlyAndAnOpaqueOneInTheDecoration)
{
    KitScene scene(QStringLiteral(R"(
Item {
    OutlinedContainer { objectName: "opaque"; width: 100; height: 60 }
    OutlinedContainer { objectName: "clear"; x: 200; width: 100; height: 60 }
}
)"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    lookOf(scene, "opaque")->setStyle(Style{.elevation = CoreOutlinedContainerElevation::medium});
    lookOf(scene, "clear")->setStyle(Style{.elevation = CoreOutlinedContainerElevation::medium, .surfaceOpacity = 0.5});
    // Looks the cast item up after the styles are set, so the checks read the state they produced.
    const auto castOf = [&](const char* key) { return scene.item(QString::fromLatin1(key))->findChild<InjectedCast*>(); };
    EXPECT_FALSE(castOf("opaque")->outsideOnly());
    EXPECT_TRUE(castOf("clear")->outsideOnly());
    // The medium elevation has one layer, and casting outside must not add to it or drop it.
    EXPECT_EQ(castOf("clear")->painter()->shadows().size(), 1);
}

// Goes from no duration to 200 ms and back, so both directions of the switch are covered.
TEST(OutlinedContainerView, TheChildKeepsItsPlaceWhenTheDurationSwitches)
{
    KitScene scene(QStringLiteral(R"(
OutlinedContainer { objectName: "box"; width: 100; height: 60; Item { objectName: "child" } }
)"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The pointer is kept from before the switch. Finding the same object afterwards shows that
    // the child was not created anew.
    QQuickItem* child = scene.item(QStringLiteral("child"));
    ASSERT_TRUE(child);
    lookOf(scene, "box")->setStyle(Style{.animationDuration = std::chrono::microseconds(200'000)});
    lookOf(scene, "box")->setStyle(Style{});
    EXPECT_EQ(scene.item(QStringLiteral("child")), child);
    // The parent matters as well: the child must still sit in the container's body, not merely
    // exist.
    EXPECT_EQ(child->parentItem()->objectName(), QStringLiteral("varnel.vexa_kit.outlinedContainer.body"));
}

// Also covers the fallback: a layer that cannot refract adds the refraction's fallback blur to its
// own.
TEST(SurfaceBlurLayer, ANestedLayerReportsDepthTwoAndNoLayerHoldsAProgram)
{
    KitScene scene(QStringLiteral(R"(
SurfaceBlur {
    objectName: "outer"
    SurfaceBlur { objectName: "inner"; Item { objectName: "content" } }
}
)"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* inner = scene.find<SurfaceBlur>(QStringLiteral("inner"));
    ASSERT_TRUE(inner);
    // The depth is asked from an item inside both layers, so each of them counts once.
    EXPECT_EQ(SurfaceDepth::of(scene.item(QStringLiteral("content"))), 2);
    inner->setRefraction(CoreSurfaceRefraction{.strength = 0.8, .fallbackBlurAdd = 4});
    // With its own blur at 0, the 4 expected below comes from the fallback alone.
    inner->setBlur(0.0);
    EXPECT_FALSE(inner->refractionRequested());
    EXPECT_FALSE(inner->holdsProgram());
    EXPECT_EQ(inner->drawnBlur(), 4.0) << "the refraction's fallback blur";
    EXPECT_FALSE(inner->drawsBackdropPass());

    inner->setFadeProgress(0.001);
    EXPECT_EQ(inner->fadeBox()->alpha(), 0);
}

// The matrix has 20 values, four rows of five, one row for each output channel and the constant
// offset last. At saturation 0 the red row holds the luminance weights, which the glass pass tests
// also use for their reference.
TEST(BackdropColorMatrix, IsTheLuminanceSaturationMatrixScaledByBrightness)
{
    const auto grey = backdropColorMatrix(1, 0);
    const std::array<double, 5> red{grey[0], grey[1], grey[2], grey[3], grey[4]};
    EXPECT_EQ(red, (std::array<double, 5>{0.213, 0.715, 0.072, 0, 0}));
    const auto identity = backdropColorMatrix(1, 1);
    // Compared exactly: at full brightness and saturation the colours must pass through unchanged.
    EXPECT_EQ(identity, (std::array<double, 20>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
    // Index 6 is row 1, column 1, green's share of green. Index 18 below is row 3, column 3,
    // alpha's share of alpha.
    EXPECT_DOUBLE_EQ(backdropColorMatrix(0.5, 1)[6], 0.5);
    EXPECT_EQ(backdropColorMatrix(0.5, 1)[18], 1) << "alpha untouched";
}

// The slot numbers are a contract with the shader that reads the uniforms, so moving a value here
// means moving it there.
TEST(SurfaceBackdrop, TheRectInBackdropPixelsAndTheUniformSlots)
{
    QTransform transform;
    transform.translate(10, 20);
    const QRectF rect = surfaceRectInBackdropPixels({100, 50}, transform, 2);
    // The pixel ratio of 2 scales position and size alike: the offset (10, 20) becomes (20, 40)
    // and 100 × 50 becomes 200 × 100.
    EXPECT_EQ(rect, QRectF(20, 40, 200, 100));
    const auto withRefraction = surfaceBackdropUniforms(
            CoreSurfaceRefraction{.bezel = 0.27, .strength = 0.8, .refractiveIndex = 1.5, .dispersion = 0.5, .lens = 0.08},
            12, 2, rect, 0);
    EXPECT_FLOAT_EQ(withRefraction[2], 0.27f);
    // The corner radius is converted to pixels, 12 × 2 = 24, while the bezel in slot 2 keeps the
    // value given.
    EXPECT_FLOAT_EQ(withRefraction[3], 24);
    EXPECT_FLOAT_EQ(withRefraction[5], 1.5f);
    EXPECT_FLOAT_EQ(withRefraction[9], 200);
    EXPECT_FLOAT_EQ(withRefraction[11], 0.08f);
    // Without a refraction the slots take neutral values: no bezel, and an index of 1, which does
    // not bend light. The body shade does not depend on the refraction and is still passed on.
    const auto without = surfaceBackdropUniforms(std::nullopt, 12, 2, rect, 0.3);
    EXPECT_EQ(without[2], 0);
    EXPECT_EQ(without[5], 1);
    EXPECT_FLOAT_EQ(without[13], 0.3f);
}

} // namespace
} // namespace varnel::vexa_kit

namespace varnel::vexa_kit {
namespace {

// Steps the scene up to the last frame before the spring's settling time, then over it, to pin
// down the frame on which the ticker stops.
TEST(LiquidMorphClipView, StopsItsTickerOnceTheSpringHasSettled)
{
    KitScene scene(QStringLiteral(R"(LiquidMorphClip { objectName: "clip"; width: 200; height: 120 })"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* clip = scene.find<LiquidMorphClip>(QStringLiteral("clip"));
    ASSERT_TRUE(clip);
    // From a 40 × 20 shape in the top left corner to one that fills the whole 200 × 120 clip.
    clip->setFrom({.cx = 20, .cy = 10, .halfWidth = 20, .halfHeight = 10, .radius = 8});
    clip->setTo({.cx = 100, .cy = 60, .halfWidth = 100, .halfHeight = 60, .radius = 12});
    clip->setSpring(vexa_core::CoreMorphSpring(vexa_core::CoreMorphSpeed::fast));
    ASSERT_TRUE(clip->ticking());

    scene.step(std::chrono::milliseconds(16));
    EXPECT_TRUE(clip->clipperFor()) << "an outline while it runs";
    // Seconds to whole microseconds, the fraction cut off, so that the time can be compared with
    // the clip's elapsed time.
    const auto settle = std::chrono::microseconds(
            qint64(vexa_core::CoreMorphSpring(vexa_core::CoreMorphSpeed::fast).settleSeconds() * 1'000'000));
    // Stops while one more step would reach or pass the settling time. If that were 100 ms, the
    // loop would step from 80 to 96 and end, and the next step, to 112, would settle the clip.
    while (clip->elapsed() + std::chrono::milliseconds(16) < settle)
        scene.step(std::chrono::milliseconds(16));
    EXPECT_TRUE(clip->ticking());
    EXPECT_FALSE(clip->settled());
    scene.step(std::chrono::milliseconds(16));
    EXPECT_TRUE(clip->settled());
    EXPECT_FALSE(clip->ticking());
    EXPECT_FALSE(clip->clipperFor()) << "the content whole";
    // Read after settling. A further step that leaves it unchanged shows that the ticker has
    // really stopped, not just that it says so.
    const int ticks = clip->ticks();
    scene.step(std::chrono::milliseconds(16));
    EXPECT_EQ(clip->ticks(), ticks) << "no tick after settling";

    // A start shape of no width cannot be morphed, so no outline is given and the content stays
    // whole.
    clip->setFrom({.cx = 20, .cy = 10, .halfWidth = 0, .halfHeight = 10, .radius = 8});
    EXPECT_FALSE(clip->clipperFor());
}

} // namespace
} // namespace varnel::vexa_kit

namespace varnel::vexa_kit {
namespace {

// Separates two readings of the look: value() is the resolved target and changes at once, while
// shown() is what is drawn and moves towards it.
TEST(OutlinedContainerMotion, FillAndRadiiMoveOverTheResolvedDurationAndTheChildStays)
{
    KitScene scene(QStringLiteral(R"(
OutlinedContainer { objectName: "box"; width: 100; height: 60; Item { objectName: "child" } }
)"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* child = scene.item(QStringLiteral("child"));
    OutlinedContainerStyle* look = lookOf(scene, "box");
    const auto duration = std::chrono::microseconds(200'000);
    look->setStyle(Style{.borderRadius = CoreBorderRadius{16, 16, 16, 16}, .animationDuration = duration});
    // A step of 0 gives the animation a frame to start on without moving time, so the next step
    // counts in full.
    scene.step(std::chrono::milliseconds(0));
    // 250 ms is longer than the 200 ms duration, so the first move is over and the next starts
    // from a radius of 16.
    scene.step(std::chrono::milliseconds(250));
    look->setStyle(Style{.borderRadius = CoreBorderRadius{4, 4, 4, 4}, .animationDuration = duration});
    // The target is already in place before any step.
    EXPECT_EQ(look->value().borderRadius.topLeft, 4);
    scene.step(std::chrono::milliseconds(0));
    scene.step(std::chrono::milliseconds(100));
    // After 100 of 200 ms the radius must lie strictly between its ends. The exact value is left
    // open, so the test does not depend on the easing curve.
    const double halfway = look->shown().borderRadius.topLeft;
    EXPECT_GT(halfway, 4);
    EXPECT_LT(halfway, 16);
    // Brings the total to exactly 200 ms, where the target must be reached without overshoot or
    // remainder.
    scene.step(std::chrono::milliseconds(100));
    EXPECT_EQ(look->shown().borderRadius.topLeft, 4);

    // Switching to no duration applies at once and keeps the child where it is.
    look->setStyle(Style{.borderRadius = CoreBorderRadius{10, 10, 10, 10}});
    // No time passes in this step, so a radius of 10 right after it means that no animation ran.
    scene.step(std::chrono::milliseconds(0));
    EXPECT_EQ(look->shown().borderRadius.topLeft, 10);
    EXPECT_EQ(scene.item(QStringLiteral("child")), child);
}

} // namespace
} // namespace varnel::vexa_kit
