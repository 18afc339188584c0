// The foldable's look from theme, reduced motion, width and profile: the plain foldable's fixed
// fields, the fold duration and curve with and without a fold camera, a style's zero duration, the
// overflow rounding, a clamshell's turned pose frame, and the plain screens' islands.

#include "vexa_kit/mockup/mockup_foldable_style.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/mockup/mockup_profiles.h"
#include "vexa_core/typography/core_text_style_token.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using std::chrono::milliseconds;

// Pairs a profile with its own default condition, so the tests that need a profiled foldable start
// from the same selection.
MockupProfileSelection foldableSelection(const MockupProfile& profile)
{
    return MockupProfileSelection{profile, profile.defaultCondition, false};
}

void expectCurve(const QEasingCurve& curve, QPointF c1, QPointF c2)
{
    // A failed ASSERT leaves only this helper, not the calling test, so the caller goes on with
    // its remaining expectations.
    ASSERT_EQ(curve.type(), QEasingCurve::BezierSpline);
    const QList<QPointF> points = curve.toCubicSpline();
    // Qt lists a spline as triples of two control points and an end point, leaving out the start
    // at (0, 0). Three points therefore mean a single cubic, and the check also guards the
    // indexing below.
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[0], c1);
    EXPECT_EQ(points[1], c2);
    EXPECT_EQ(points[2], QPointF(1, 1));
}

TEST(MockupFoldableStyle, PlainFoldableHasNoTurnNoCoverBodyAndTheKitsCurve)
{
    // Two scalings show which fields grow with the theme: at 1.5 the depth is 18, the width 600
    // and the hinge at 300, while duration, curve, colours and shade strength stay put.
    for (double scaling : {1.0, 1.5}) {
        SCOPED_TRACE(scaling);
        const ThemeData theme = presetLightTheme().copyWith({.scaling = scaling});
        const ResolvedMockupFoldable r = resolveMockupFoldable(theme, false, 400);
        EXPECT_EQ(r.quarterTurns, 0);
        EXPECT_FALSE(r.coverBody);
        EXPECT_DOUBLE_EQ(r.depth, 12 * scaling);
        EXPECT_DOUBLE_EQ(r.width, 400 * scaling);
        EXPECT_DOUBLE_EQ(r.hingeX, 200 * scaling);
        EXPECT_DOUBLE_EQ(r.coverHeight(), r.height);
        // Without a quarter turn the pose frame equals the layout frame, so the pose cover keeps
        // the plain cover's width and full height.
        EXPECT_DOUBLE_EQ(r.poseCoverWidth(), r.coverWidth);
        EXPECT_EQ(r.poseCoverBody(), QRectF(0, 0, r.coverWidth, r.height));
        EXPECT_EQ(r.duration, milliseconds(500));
        expectCurve(r.curve, QPointF(0.42, 0), QPointF(0.58, 1));
        EXPECT_EQ(r.shellColor, QColor::fromRgba(0xFF575757));
        EXPECT_EQ(r.dimColor, QColor::fromRgba(0xFF000000));
        EXPECT_EQ(r.shadeColor, QColor::fromRgba(0xFF000000));
        EXPECT_DOUBLE_EQ(r.shadeStrength, 0.4);
        // The open tablet frame's rocker and cast shadows reach past the body; whole pixels only.
        for (double side : {r.overflow.left(), r.overflow.top(), r.overflow.right(), r.overflow.bottom()}) {
            EXPECT_GE(side, 0);
            // A value equals its own ceiling only when it is whole, which is how the rounding is
            // checked without knowing the exact overflow.
            EXPECT_EQ(side, std::ceil(side));
        }
        EXPECT_GT(r.overflow.bottom(), 0);
        // The screens lie inside their bodies.
        EXPECT_TRUE(QRectF(0, 0, r.width, r.height).contains(r.innerScreenRect));
        EXPECT_TRUE(QRectF(0, 0, r.coverWidth, r.height).contains(r.coverScreenRect));
    }
}

TEST(MockupFoldableStyle, FoldCameraTimesTheFoldByItsTravelAndReducedMotionDropsOnlyShortOnes)
{
    // `travel` is the signed angle the fold covers in degrees, and `expectedMs` is the resulting
    // duration, where 0 means the fold jumps.
    struct Case {
        const char* name;
        bool profile;
        double travel;
        bool reduced;
        int expectedMs;
    };
    // The camera durations fit 260 + 720 × √(|travel| / 180): 0° gives 260, 180° gives 980, and
    // -90° gives 260 + 720 × 0.707 ≈ 769, so direction does not matter. Reduced motion turns the
    // 260 and the plain 500 into 0 but leaves 769 and 980 as they are.
    const Case cases[] = {
            {"camera full travel", true, 180, false, 980},  {"camera no travel", true, 0, false, 260},
            {"camera backwards", true, -90, false, 769},    {"camera full, reduced", true, 180, true, 980},
            {"camera none, reduced", true, 0, true, 0},     {"camera backwards, reduced", true, -90, true, 769},
            {"plain", false, 180, false, 500},              {"plain reduced", false, 180, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew in each pass, so a profile set for one case cannot leak into a later plain
        // one.
        MockupFoldableOptions options{.angleTravel = c.travel};
        if (c.profile)
            options.profile = foldableSelection(MockupProfiles::iphoneDuo());
        const ResolvedMockupFoldable r = resolveMockupFoldable(presetLightTheme(), c.reduced, 400, options);
        EXPECT_EQ(r.duration, milliseconds(c.expectedMs));
        if (c.profile) {
            expectCurve(r.curve, QPointF(0.32, 0), QPointF(0.28, 1));
            EXPECT_TRUE(r.coverBody);
            // A profiled foldable reserves no room around its body, unlike the plain one, whose
            // bottom overflow is above zero.
            EXPECT_EQ(r.overflow, QMarginsF());
        }
    }
}

TEST(MockupFoldableStyle, AZeroStyleDurationMakesEveryFoldAJump)
{
    // A duration of zero that has been set must differ from one left unset: it has to replace the
    // plain 500 ms and the camera's formula alike, whatever the travel.
    const CoreMockupFoldableStyle jump{.foldDuration = std::chrono::microseconds(0)};
    for (bool profile : {false, true}) {
        for (double travel : {180.0, 0.0, -90.0}) {
            SCOPED_TRACE(::testing::Message() << "profile " << profile << " travel " << travel);
            MockupFoldableOptions options{.angleTravel = travel, .mockupFoldableStyle = jump};
            if (profile)
                options.profile = foldableSelection(MockupProfiles::iphoneDuo());
            EXPECT_EQ(resolveMockupFoldable(presetLightTheme(), false, 400, options).duration, milliseconds(0));
        }
    }
    // A set duration wins over the camera's.
    const CoreMockupFoldableStyle slow{.foldDuration = milliseconds(1200)};
    EXPECT_EQ(resolveMockupFoldable(presetLightTheme(), false, 400,
                                    {.profile = foldableSelection(MockupProfiles::iphoneDuo()),
                                     .mockupFoldableStyle = slow})
                      .duration,
              milliseconds(1200));
}

TEST(MockupFoldableStyle, OverflowIsNeverNegativeAndRoundsUpToWholePixels)
{
    // Overflow is measured outward from this 100 × 50 body, one margin per side, in the order
    // left, top, right, bottom.
    const QRectF body(0, 0, 100, 50);
    struct Case {
        const char* name;
        QList<QRectF> buttons;
        QList<ToolkitBoxShadow> shadows;
        QMarginsF expected;
    };
    // In the cast shadow the sides need 15.82, so 16. The downward offset of 6 takes from the top,
    // 15.82 - 6 = 9.82, so 10, and adds to the bottom, 15.82 + 6 = 21.82, so 22. The shrunk shadow
    // would reach -4 and is held at 0.
    const Case cases[] = {
            {"nothing", {}, {}, QMarginsF()},
            {"button 0.2 past the left", {QRectF(-0.2, 10, 2, 20)}, {}, QMarginsF(1, 0, 0, 0)},
            {"button inside", {QRectF(10, 10, 5, 5)}, {}, QMarginsF()},
            // A shadow shrunk by its spread stays within the body: nothing, not a negative inset.
            {"shrunk shadow", {}, {ToolkitBoxShadow{Qt::black, QPointF(0, 0), -4, 0, false}}, QMarginsF()},
            // blur 10: sigma 6.2735, extent 3 × sigma − 3 = 15.82; offset 6 down.
            {"cast shadow",
             {},
             {ToolkitBoxShadow{Qt::black, QPointF(0, 6), -3, 10, false}},
             QMarginsF(16, 10, 16, 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mockupOverflowOf(body, c.buttons, c.shadows), c.expected);
    }
}

TEST(MockupFoldableStyle, AClamshellFoldsAboutItsHorizontalMiddle)
{
    const ResolvedMockupFoldable r = resolveMockupFoldable(
            presetLightTheme(), false, 300, {.profile = foldableSelection(MockupProfiles::galaxyZFlip7())});
    // An odd number of quarter turns swaps the axes: the pose frame always has an upright hinge,
    // so the clamshell's height runs along the pose's x axis.
    EXPECT_EQ(r.quarterTurns % 2, 1);
    // The cover is half the open body's height and keeps its full width. Turned into the pose
    // frame, that half height becomes the cover's width, and the hinge lies at the same distance
    // along x.
    EXPECT_DOUBLE_EQ(r.coverHeight(), r.height / 2);
    EXPECT_DOUBLE_EQ(r.poseCoverWidth(), r.coverHeight());
    EXPECT_DOUBLE_EQ(r.hingeX, r.height / 2);
    EXPECT_DOUBLE_EQ(r.coverWidth, r.width);
    // The depth is 12 profile units times the scale that brings the open body's width to 300.
    EXPECT_DOUBLE_EQ(r.depth, 300 / foldableSelection(MockupProfiles::galaxyZFlip7()).resolve(180.0).bodyWidth() * 12);
    // The optional must hold a value before it is dereferenced below.
    ASSERT_TRUE(r.coverBody);
    // With a profile the pose cover body is the resolved `coverBody` unchanged; the plain
    // foldable, which has none, falls back to a rectangle of the cover's size.
    EXPECT_EQ(r.poseCoverBody(), *r.coverBody);
}

TEST(MockupFoldableStyle, ProfileFacesAreRoundedByTheirCornersPlusTheBezel)
{
    const MockupProfileSelection fold7 = foldableSelection(MockupProfiles::galaxyZFold7());
    const ResolvedMockupFoldable r = resolveMockupFoldable(presetLightTheme(), false, 400, {.profile = fold7});
    const MockupViewport open = fold7.resolve(180.0);
    // Pixels per profile unit, taken from the open body, since the model width of 400 describes
    // the open device.
    const double k = 400 / open.bodyWidth();
    EXPECT_DOUBLE_EQ(r.depth, k * 12);
    EXPECT_DOUBLE_EQ(r.height, open.bodyHeight() * r.width / open.bodyWidth());
    const MockupCorners corners = open.cornersInFoldPose();
    const double scale = open.fitFrame(r.width, r.height).scale;
    // The body's corner is the screen's corner plus the 12 unit bezel, both scaled afterwards,
    // which keeps the two outlines concentric.
    EXPECT_DOUBLE_EQ(r.innerBodyRadius.topLeft, (corners.topLeft + 12) * scale);
    EXPECT_DOUBLE_EQ(r.innerScreenRadius.bottomRight, corners.bottomRight * scale);
    // Adding 2 to 1, 2, 3, 4 gives 3, 4, 5, 6. The last two then change places because the two
    // types list those corners in a different order; copying by position would swap them.
    EXPECT_EQ(profileRadius(MockupCorners{1, 2, 3, 4}, 2), (ToolkitBorderRadius{3, 4, 6, 5}));
}

TEST(MockupFoldableStyle, OnlyTheCoverIslandHasACameraAndItsClockSitsLower)
{
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 2});
    const auto inner = resolveMockupFoldableIsland(theme, std::nullopt, CoreMockupFoldScreen::inner, 400);
    const auto cover = resolveMockupFoldableIsland(theme, std::nullopt, CoreMockupFoldScreen::cover, 400);
    ASSERT_TRUE(inner);
    ASSERT_TRUE(cover);
    EXPECT_FALSE(inner->camera);
    ASSERT_TRUE(cover->camera);
    EXPECT_GT(cover->clock.top(), inner->clock.top());
    // On the cover the clock starts no higher than the camera's lower edge, so the two cannot
    // overlap.
    EXPECT_GE(cover->clock.top(), cover->camera->bottom());
    EXPECT_EQ(inner->clockText, "9:41");
    EXPECT_EQ(cover->cameraColor, QColor::fromRgba(0xFF000000));
    EXPECT_GT(inner->insets.right(), 0);
    // A single sum stands for three zero insets, which holds as long as none of them is negative.
    EXPECT_EQ(inner->insets.left() + inner->insets.top() + inner->insets.bottom(), 0);
    // The glyphs fill their box: the ring reaches its sides, the dots sit in its lower part.
    ASSERT_TRUE(inner->indicator && inner->indicatorPath && inner->indicatorDotsPath);
    const QRectF box(QPointF(0, 0), inner->indicator->size());
    const QRectF ring = inner->indicatorPath->boundingRect();
    // The glyph is drawn on a 42 unit grid and its ring starts 0.3 units in, so the expected
    // offset is that share of the box, whatever its size.
    EXPECT_NEAR(ring.left(), box.width() * 0.3 / 42, 0.01);
    EXPECT_NEAR(ring.top(), box.height() * 0.3 / 42, 0.01);
    // The odd-even rule leaves the ring's middle empty where an outer and an inner outline
    // overlap.
    EXPECT_EQ(inner->indicatorPath->fillRule(), Qt::OddEvenFill);
    EXPECT_GT(inner->indicatorDotsPath->boundingRect().top(), box.height() * 0.8);
    // The ring is open at the bottom: its centre line there is empty.
    EXPECT_FALSE(inner->indicatorPath->contains(QPointF(box.width() / 2, box.height() * 40 / 42)));
    // The same column near the top is filled, which proves that the empty spot below is a gap and
    // not a misplaced probe.
    EXPECT_TRUE(inner->indicatorPath->contains(QPointF(box.width() / 2, box.height() * 1.5 / 42)));
    // The clock is on-surface text scaled by the island's scale.
    const ToolkitTextStyle role = CoreTextStyleToToolkit::toValue(
            theme.typography().styleOf(CoreTextStyleToken::titleSmall), theme);
    ASSERT_TRUE(role.fontSize && inner->clockStyle.fontSize);
    EXPECT_DOUBLE_EQ(*inner->clockStyle.fontSize, *role.fontSize * 0.478);
    // The tolerance of 0.002 is just over half an 8-bit alpha step, 1/255 ≈ 0.0039, so rounding in
    // the colour does not fail the check.
    EXPECT_NEAR(inner->indicatorDotsColor.alphaF(), inner->indicatorColor.alphaF() * 0.3, 0.002);
}

} // namespace
} // namespace varnel::vexa_kit
