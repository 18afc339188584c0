/*
 * Checks the fold arithmetic of a device mockup, from single angles up to finished face matrices.
 * The first tests pin the camera's duration, view weight and yaw, then the fold's screen, state
 * and light rules. The later ones call CoreMockupFoldPose::compute, which turns an angle and the
 * body's size into five face matrices with visibility, dimming and yaw. Angles are in degrees, 0
 * shut and 180 flat open, while hinge and yaw are in radians. The tests share no mutable state, so
 * their order does not matter.
 */
#include "vexa_core/mockup/core_fold_display_camera.h"
#include "vexa_core/mockup/core_mockup_fold.h"
#include "vexa_core/mockup/core_mockup_fold_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace varnel::vexa_core;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

TEST(CoreFoldDisplayCameraTest, DurationGrowsWithTheChangeAndCapsAtHalfATurn)
{
    const CoreFoldDisplayCamera camera;
    EXPECT_EQ(camera.durationFor(0), 260);
    EXPECT_EQ(camera.durationFor(180), 980);
    EXPECT_EQ(camera.durationFor(-180), 980);
    EXPECT_EQ(camera.durationFor(400), 980);
    // The sign is dropped and the growth is not linear: 90 degrees adds 509 of the 720 between the
    // two ends, where a straight line would give 260 + 360 = 620.
    EXPECT_EQ(camera.durationFor(-90), 769);
    EXPECT_EQ(camera.durationFor(90), 769);
}

TEST(CoreFoldDisplayCameraTest, ViewWeightAndYawTakeTheAngleUnclamped)
{
    const CoreFoldDisplayCamera camera;
    // Below the lower edge the weight is 0 and the yaw is the bare base, which keeps following the
    // angle past 0 rather than stopping there.
    EXPECT_EQ(camera.innerViewWeight(-20, 45), 0);
    EXPECT_DOUBLE_EQ(camera.yaw(-20, kPi, 45), 0.6 * -20 * kPi / 180);
    // At full weight the base no longer counts: the yaw is minus half the second argument, -0.4 /
    // 2 = -0.2, although the angle lies past 180.
    EXPECT_EQ(camera.innerViewWeight(250, 45), 1);
    EXPECT_NEAR(camera.yaw(250, 0.4, 45), -0.2, 1e-12);
    EXPECT_DOUBLE_EQ(camera.innerViewWeight(58, 66), 0.5);
    EXPECT_DOUBLE_EQ(camera.glassShade(0), 0);
    EXPECT_NEAR(camera.glassShade(kPi / 2), 1, 1e-12);
}

TEST(CoreMockupFoldTest, ActiveScreenFlipsJustAboveTheThreshold)
{
    EXPECT_EQ(CoreMockupFold::activeScreen(30, 30), CoreMockupFoldScreen::cover);
    EXPECT_EQ(CoreMockupFold::activeScreen(30.5, 30), CoreMockupFoldScreen::inner);
    // A NaN on either side ends at the inner screen. Asking whether the angle is at most the
    // threshold gives this, because ordered comparisons with NaN are false; asking for
    // greater-than instead would pick the cover.
    EXPECT_EQ(CoreMockupFold::activeScreen(kNaN, 30), CoreMockupFoldScreen::inner);
    EXPECT_EQ(CoreMockupFold::activeScreen(30, kNaN), CoreMockupFoldScreen::inner);
    EXPECT_EQ(CoreMockupFold::activeScreen(-5, 0), CoreMockupFoldScreen::cover);
    EXPECT_EQ(CoreMockupFold::activeScreen(300, 179), CoreMockupFoldScreen::inner);
}

TEST(CoreMockupFoldTest, StateBlurAndLights)
{
    EXPECT_EQ(CoreMockupFold::foldState(150), CoreFoldState::flat);
    EXPECT_EQ(CoreMockupFold::foldState(149.9), CoreFoldState::halfOpened);
    EXPECT_DOUBLE_EQ(CoreMockupFold::motionBlurSigma(90), 7.0);
    EXPECT_DOUBLE_EQ(CoreMockupFold::motionBlurSigma(0), 1.5);
    EXPECT_EQ(CoreMockupFold::coverScreenLight(0, 0), 1);
    // With a threshold of 0 the angle counts unclamped: -1 is dark where 0 is fully lit. A caller
    // whose angle may overshoot has to clamp it first.
    EXPECT_EQ(CoreMockupFold::coverScreenLight(-1, 0), 0);
    // Three points of one fade: full at 10, half at 20 and gone at the threshold 30.
    EXPECT_EQ(CoreMockupFold::coverScreenLight(10, 30), 1);
    EXPECT_EQ(CoreMockupFold::coverScreenLight(30, 30), 0);
    EXPECT_DOUBLE_EQ(CoreMockupFold::coverScreenLight(20, 30), 0.5);
    // The inner screen starts from dark at the same threshold and is half lit 15 degrees later.
    // With a threshold of 170 just 10 degrees are left before 180, so the half falls at 175.
    EXPECT_EQ(CoreMockupFold::innerScreenLight(30, 30), 0);
    EXPECT_DOUBLE_EQ(CoreMockupFold::innerScreenLight(45, 30), 0.5);
    // The upper edge stops at flat open.
    EXPECT_DOUBLE_EQ(CoreMockupFold::innerScreenLight(175, 170), 0.5);
}

// An angle beyond the range, and the end of the range it must be treated as.
struct ClampCase {
    double outside;
    double end;
};

class CoreMockupFoldClampTest : public testing::TestWithParam<ClampCase> {};

// Overshooting either end behaves exactly as the end, in every fold operation and in the pose.
TEST_P(CoreMockupFoldClampTest, OutsideAnglesBehaveAsTheEnd)
{
    const auto [outside, end] = GetParam();
    EXPECT_EQ(CoreMockupFold::clampAngle(outside), end);
    EXPECT_EQ(CoreMockupFold::innerIsFlat(outside), CoreMockupFold::innerIsFlat(end));
    EXPECT_EQ(CoreMockupFold::foldState(outside), CoreMockupFold::foldState(end));
    EXPECT_EQ(CoreMockupFold::activeScreen(outside, 40), CoreMockupFold::activeScreen(end, 40));
    EXPECT_EQ(CoreMockupFold::coverScreenLight(outside, 40), CoreMockupFold::coverScreenLight(end, 40));
    EXPECT_EQ(CoreMockupFold::innerScreenLight(outside, 40), CoreMockupFold::innerScreenLight(end, 40));
    EXPECT_EQ(CoreMockupFold::motionBlurSigma(outside), CoreMockupFold::motionBlurSigma(end));
    // The pose clamps before it dims, so even a cover lit only when fully shut dims as at the end.
    for (double threshold : {40.0, 0.0})
        for (bool clamshell : {false, true}) {
            // The two leading flags are opposites, so each pass switches on one of them. Dimming
            // is on as well, otherwise the dims would stay 0 and comparing them would prove
            // nothing.
            const auto a =
                CoreMockupFoldPose::compute(!clamshell, clamshell, std::nullopt, true, outside, threshold, 300, 8, 400);
            const auto b =
                CoreMockupFoldPose::compute(!clamshell, clamshell, std::nullopt, true, end, threshold, 300, 8, 400);
            EXPECT_EQ(a, b);
            // Pose equality looks at the matrices alone, so the dims need checks of their own.
            EXPECT_EQ(a.innerDim, b.innerDim);
            EXPECT_EQ(a.coverDim, b.coverDim) << threshold;
        }
}

// 720 must stop at 180 and not wrap round to 0, as two full turns would.
INSTANTIATE_TEST_SUITE_P(Ends, CoreMockupFoldClampTest,
                         testing::Values(ClampCase{-30, 0}, ClampCase{-0.5, 0}, ClampCase{181, 180},
                                         ClampCase{720, 180}));

struct VisibilityCase {
    double angle;
    bool right, left, cover, leftEdge, rightEdge;
};

class CoreMockupFoldPoseVisibilityTest : public testing::TestWithParam<VisibilityCase> {};

// Visibility tests only which way a face turns, not whether another face hides it.
TEST_P(CoreMockupFoldPoseVisibilityTest, FacesTurnedTowardsTheViewer)
{
    const VisibilityCase& c = GetParam();
    // After the flags and the camera come the dimming switch, angle, threshold, height, depth and
    // width: a body 400 wide, 300 high and 8 deep.
    const auto pose = CoreMockupFoldPose::compute(false, false, std::nullopt, false, c.angle, 60, 300, 8, 400);
    EXPECT_EQ(pose.right.visible, c.right);
    EXPECT_EQ(pose.left.visible, c.left);
    EXPECT_EQ(pose.cover.visible, c.cover);
    EXPECT_EQ(pose.leftEdge.visible, c.leftEdge);
    EXPECT_EQ(pose.rightEdge.visible, c.rightEdge);
}

// Flat open, the cover faces away and the edges do not show. Shut, the left half has turned its
// back and the cover shows instead, while the right half still counts as visible.
INSTANTIATE_TEST_SUITE_P(Angles, CoreMockupFoldPoseVisibilityTest,
                         testing::Values(VisibilityCase{180, true, true, false, false, false},
                                         VisibilityCase{0, true, false, true, false, false},
                                         VisibilityCase{90, true, true, false, true, true}));

TEST(CoreMockupFoldPoseTest, FlatOpenIsFrontOnAndCentred)
{
    const auto pose = CoreMockupFoldPose::compute(false, false, std::nullopt, false, 180, 60, 300, 8, 400);
    // The hinge measures the turn away from flat, so it runs against the angle: 0 when open, pi
    // when shut.
    EXPECT_EQ(pose.hinge, 0);
    EXPECT_TRUE(pose.innerFlat);
    EXPECT_EQ(CoreMockupFold::foldState(pose.angle), CoreFoldState::flat);
    EXPECT_DOUBLE_EQ(pose.yaw, 0);
    // The scene takes half the width, 200 of 400. The slide is switched on, yet an unturned scene
    // is already centred and needs none.
    const CoreMockupFoldScene scene(true, 200, 300, 8, 1000, 0, 0, 0, 0);
    EXPECT_NEAR(scene.slide, 0, 1e-9);
    // Flat and front-on, the body maps onto itself.
    const MockupPoint corner = CoreMockupFoldPose::project(pose.right.matrix, 400, 300);
    EXPECT_NEAR(corner.x, 400, 1e-9);
    EXPECT_NEAR(corner.y, 300, 1e-9);
}

TEST(CoreMockupFoldPoseTest, ClosedTurnsTheLeftHalfRoundOntoTheRight)
{
    const auto pose = CoreMockupFoldPose::compute(false, false, std::nullopt, false, 0, 60, 300, 8, 400);
    EXPECT_DOUBLE_EQ(pose.hinge, kPi);
    // EXPECT_DOUBLE_EQ allows four units in the last place, which next to zero leaves no room for
    // a rounding remainder, hence the absolute tolerance.
    EXPECT_NEAR(pose.yaw, 0, 1e-15);
    EXPECT_FALSE(pose.innerFlat);
}

TEST(CoreMockupFoldPoseTest, SlideRecentresTheProjectedExtent)
{
    // A turned scene whose extent is lopsided gets a slide that centres it on the hinge.
    const CoreMockupFoldScene bare(false, 200, 300, 8, 1000, -20, 0, -0.4, 1.2);
    // Differs from bare in the first argument alone, which switches the slide on.
    const CoreMockupFoldScene centred(true, 200, 300, 8, 1000, -20, 0, -0.4, 1.2);
    EXPECT_EQ(bare.slide, 0);
    EXPECT_NE(centred.slide, 0);
    const auto xOf = [](const CoreFoldNodePtr& node, double x) { return CoreMockupFoldPose::project(node->matrix(), x, 0).x; };
    // Projected x of the faces' ends at y 0; the lowest and highest give the extent. The right
    // half counts from the hinge at 200 to 400, the left half and the cover from 0.
    const double xs[] = {xOf(centred.right, 200), xOf(centred.right, 400), xOf(centred.left, 0),
                         xOf(centred.rightEdge, 8), xOf(centred.leftEdge, 0), xOf(centred.cover, 0),
                         xOf(centred.cover, 200)};
    const auto [lo, hi] = std::minmax_element(std::begin(xs), std::end(xs));
    EXPECT_NEAR((*lo + *hi) / 2, 200, 1e-9);
    // The children are built on the parent's kept product.
    EXPECT_EQ(centred.left->parent, centred.right);
    EXPECT_EQ(centred.cover->parent, centred.left);
    EXPECT_EQ(centred.rightEdge->parent, centred.right);
}

TEST(CoreMockupFoldPoseTest, ProjectDividesByTheHomogeneousWeight)
{
    const auto pose = CoreMockupFoldPose::compute(false, false, std::nullopt, false, 70, 60, 300, 8, 400);
    const MockupMatrix& m = pose.left.matrix;
    const MockupPoint origin = CoreMockupFoldPose::project(m, 0, 0);
    // The matrix is stored by columns, so x reads elements 0, 4 and 12 and the weight reads 3, 7
    // and 15. At (0, 0) just the last of each is left.
    EXPECT_DOUBLE_EQ(origin.x, m[12] / m[15]);
    EXPECT_DOUBLE_EQ(origin.y, m[13] / m[15]);
    const double w = m[3] * 400 + m[7] * 300 + m[15];
    const MockupPoint far = CoreMockupFoldPose::project(m, 400, 300);
    EXPECT_DOUBLE_EQ(far.x, (m[0] * 400 + m[4] * 300 + m[12]) / w);
    EXPECT_DOUBLE_EQ(far.y, (m[1] * 400 + m[5] * 300 + m[13]) / w);
    // With a weight of 1 the divisions above would prove nothing.
    EXPECT_NE(w, 1);
}

TEST(CoreMockupFoldPoseTest, EqualityFollowsGeometryNotShading)
{
    const auto at90 = CoreMockupFoldPose::compute(false, false, std::nullopt, false, 90, 60, 300, 8, 400);
    EXPECT_NE(at90, CoreMockupFoldPose::compute(false, false, std::nullopt, false, 89.9, 60, 300, 8, 400));

    // None of these changes touches a matrix, so equality and hash must ignore them. Code that
    // compares poses to notice a change has to compare shade, visibility and dims itself.
    auto shaded = at90;
    shaded.right.shade = 0.9;
    shaded.left.visible = !shaded.left.visible;
    shaded.innerDim = 0.4;
    shaded.coverDim = 0.7;
    shaded.yaw = 3;
    EXPECT_EQ(shaded, at90);
    EXPECT_EQ(qHash(shaded), qHash(at90));
    // Dimming alone (no profile) changes no matrix.
    const auto dimmed = CoreMockupFoldPose::compute(false, false, std::nullopt, true, 90, 60, 300, 8, 400);
    EXPECT_EQ(dimmed, at90);
    EXPECT_EQ(qHash(dimmed), qHash(at90));

    auto negativeZero = at90;
    // -0.0 and 0.0 compare equal but differ in their bits. A hash of the raw bits would break the
    // rule that equal values hash alike.
    negativeZero.cover.matrix[4] = -0.0;
    auto positiveZero = at90;
    positiveZero.cover.matrix[4] = 0.0;
    EXPECT_EQ(negativeZero, positiveZero);
    EXPECT_EQ(qHash(negativeZero), qHash(positiveZero));

    auto broken = at90;
    broken.rightEdge.matrix[7] = kNaN;
    EXPECT_NE(broken, at90);
    // NaN differs from itself, so equality must not take a shortcut when both sides are the same
    // object.
    EXPECT_NE(broken, broken);
}

TEST(CoreMockupFoldPoseTest, DimsOnlyWhenAsked)
{
    const auto lit = CoreMockupFoldPose::compute(false, false, std::nullopt, false, 20, 60, 300, 8, 400);
    EXPECT_EQ(lit.innerDim, 0);
    EXPECT_EQ(lit.coverDim, 0);
    const auto dimmed = CoreMockupFoldPose::compute(false, false, std::nullopt, true, 20, 60, 300, 8, 400);
    // The dim is one minus the light: 20 lies below the threshold 60, so the inner light is 0 and
    // its dim 1.
    EXPECT_EQ(dimmed.innerDim, 1);
    EXPECT_DOUBLE_EQ(dimmed.coverDim, 1 - CoreMockupFold::coverScreenLight(20, 60));
}

// The included rows initialise this as an aggregate, so the order of the fields must stay in step
// with them.
struct GoldenPose {
    const char* name;
    bool thresholdYaw;
    bool clamshell;
    bool camera;
    double angle, threshold, height, depth, width;
    std::array<MockupMatrix, 5> faces;
};

const GoldenPose kGolden[] = {
#include "fold_pose_golden.inc"
};

// The expected matrices come from a separate reckoning of the same formulas (fold_pose_golden.py).
TEST(CoreMockupFoldPoseTest, MatricesMatchAnIndependentReckoning)
{
    for (const GoldenPose& g : kGolden) {
        SCOPED_TRACE(g.name);
        // The optional is spelled out because a bare camera and std::nullopt have no common type
        // for the two branches.
        const auto camera = g.camera ? std::optional<CoreFoldDisplayCamera>(CoreFoldDisplayCamera{}) : std::nullopt;
        const auto pose = CoreMockupFoldPose::compute(g.thresholdYaw, g.clamshell, camera, false, g.angle, g.threshold,
                                                      g.height, g.depth, g.width);
        // The order must match the matrices in each table row, otherwise a face is compared with
        // another one's numbers.
        const MockupFoldFace* faces[] = {&pose.right, &pose.left, &pose.cover, &pose.leftEdge, &pose.rightEdge};
        for (int f = 0; f < 5; ++f)
            for (int i = 0; i < 16; ++i)
                EXPECT_NEAR(faces[f]->matrix[i], g.faces[f][i], 1e-9) << "face " << f << " element " << i;
    }
}

} // namespace
