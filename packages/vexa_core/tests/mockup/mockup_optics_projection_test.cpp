/*
 * Checks how a fold pose and the viewports of a device become glass edges, lenses and a
 * reflection. The helpers build both inputs from one profile: viewportOf resolves it at an angle,
 * and poseFor computes the pose. MockupOpticsProjection is built from the pose, and optics() then
 * takes the viewport at angle 0 before the one at 180. The last tests go a level lower and feed
 * OpticalMesh and _throughAperture by hand, to fix depth order, edge dropping and clipping.
 */
#include "vexa_core/mockup/mockup_fold_geometry.h"
#include "vexa_core/mockup/mockup_optics_projection.h"
#include "vexa_core/mockup/mockup_profile_selection.h"
#include "vexa_core/mockup/mockup_profiles.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

using namespace varnel::vexa_core;
using namespace varnel::vexa_core::mockup_fold_detail;

namespace {

MockupViewport viewportOf(const MockupProfile& profile, double angle,
                          std::optional<MockupRotation> rotation = std::nullopt)
{
    return MockupProfileSelection{profile, profile.defaultCondition.copyWith({.rotation = rotation})}.resolve(angle);
}

// The first two arguments are opposites here, while the flat and synthetic poses below pass false
// for both.
CoreMockupFoldPose poseFor(const MockupProfile& profile, double angle)
{
    return CoreMockupFoldPose::compute(!profile.clamshell, profile.clamshell, profile.foldCamera, false, angle,
                                       profile.foldThreshold, 300, 8, 400);
}

// all_of is true for an empty list, so a caller that needs edges to exist must also check that the
// list is not empty.
bool onlyGlassEdges(const QList<MockupOpticalFace>& faces)
{
    return std::all_of(faces.begin(), faces.end(), [](const MockupOpticalFace& f) { return f.rgb == 0x42545B; });
}

TEST(MockupViewportCameraBoundsTest, CaptureRegionsElseTheDisplayCamerasTurned)
{
    // Cut-out regions are not cameras: the display's own camera stands in.
    EXPECT_EQ(viewportOf(MockupProfiles::pixel8(), 0).cameraBounds(),
              QList<MockupRect>{(MockupRect{519 / 2.625, 11, 16, 16})});
    EXPECT_EQ(viewportOf(MockupProfiles::iphoneDuo(), 0).capture()->id, QStringLiteral("duo-sim-closed"));
    EXPECT_EQ(viewportOf(MockupProfiles::iphoneDuo(), 0).cameraBounds(),
              QList<MockupRect>{(MockupRect{1199.0 / 3, 88.0 / 3, 37, 37})});
    const MockupViewport left = viewportOf(MockupProfiles::pixel8(), 0, MockupRotation::landscapeLeft);
    // If this capture had a camera region, the bounds below would no longer prove that the
    // display's own camera was turned.
    ASSERT_FALSE(left.capture() && left.capture()->regions &&
                 std::any_of(left.capture()->regions->begin(), left.capture()->regions->end(),
                             [](const MockupRegion& r) { return r.kind == MockupRegionKind::camera; }));
    // In landscapeLeft the portrait top edge lies on the right. The camera's x becomes height -
    // top - size, that is hs - 11 - 16, and its y takes the old left, 519 / 2.625 or about 197.7.
    const double hs = left.spec().height;
    EXPECT_EQ(left.cameraBounds(), QList<MockupRect>{(MockupRect{hs - 11 - 16, 519 / 2.625, 16, 16})});
}

TEST(MockupOpticsProjectionTest, FlatPoseHasNoOptics)
{
    const MockupProfile& fold = MockupProfiles::galaxyZFold7();
    const auto pose = poseFor(fold, 180);
    // Comparing with a default MockupOptics covers lenses, glass and reflection at once.
    EXPECT_EQ(MockupOpticsProjection(pose).optics(viewportOf(fold, 0), viewportOf(fold, 180), 200), MockupOptics{});
}

TEST(MockupOpticsProjectionTest, ClamshellLensesComeFromTheCoverCameras)
{
    const MockupProfile& flip = MockupProfiles::galaxyZFlip7();
    const MockupViewport cover = viewportOf(flip, 0);
    ASSERT_FALSE(cover.cameraBounds().isEmpty());
    const auto pose = poseFor(flip, 10);
    // With the cover hidden, the lens checks below would say nothing about the cameras.
    ASSERT_TRUE(pose.cover.visible);
    const MockupOptics optics = MockupOpticsProjection(pose).optics(cover, viewportOf(flip, 180), 400);
    EXPECT_TRUE(optics.rearLens.isEmpty());
    EXPECT_FALSE(onlyGlassEdges(optics.coverLenses));
    EXPECT_TRUE(std::any_of(optics.coverLenses.begin(), optics.coverLenses.end(),
                            [](const MockupOpticalFace& f) { return f.rgb == 0x080D14; }));
}

TEST(MockupOpticsProjectionTest, BookFoldCoverHasOnlyItsGlassEdgeAndARearLens)
{
    const MockupProfile& fold = MockupProfiles::galaxyZFold7();
    const auto pose = poseFor(fold, 20);
    const MockupOptics optics = MockupOpticsProjection(pose).optics(viewportOf(fold, 0), viewportOf(fold, 180), 200);
    // Needed before onlyGlassEdges, which also accepts an empty list.
    EXPECT_FALSE(optics.coverLenses.isEmpty());
    EXPECT_TRUE(onlyGlassEdges(optics.coverLenses));
    const auto turnedPose = poseFor(fold, 100);
    const MockupOptics turned =
        MockupOpticsProjection(turnedPose).optics(viewportOf(fold, 0), viewportOf(fold, 180), 200);
    EXPECT_TRUE(turned.rightReflection.has_value());
    EXPECT_GT(turned.rightReflection->opacity, 0);
    EXPECT_FALSE(turned.rightGlass.isEmpty());
}

TEST(MockupOpticsProjectionTest, FrontOnGlassHasNoReflection)
{
    // Closed with no profile flags the right half looks straight at the viewer: turn 0.
    const auto pose = CoreMockupFoldPose::compute(false, false, std::nullopt, false, 0, 60, 300, 8, 400);
    const MockupProfile& fold = MockupProfiles::galaxyZFold7();
    const MockupOptics optics = MockupOpticsProjection(pose).optics(viewportOf(fold, 0), viewportOf(fold, 180), 200);
    // The half must be visible, or the missing reflection could come from hiding it instead of
    // from its turn.
    EXPECT_TRUE(pose.right.visible);
    EXPECT_FALSE(optics.rightReflection.has_value());
    // The band follows the right half's turn: none edge-on, some in between.
    const struct {
        double yaw;
        bool present;
    } turns[] = {{0, false}, {std::numbers::pi / 2, false}, {0.3, true}, {-0.3, true}};
    for (const auto& turn : turns) {
        CoreMockupFoldPose turned = pose;
        // Only yaw (in radians) changes. The copied matrix keeps its computed value, so the band's
        // presence is tested against yaw alone.
        turned.yaw = turn.yaw;
        const MockupOptics o = MockupOpticsProjection(turned).optics(viewportOf(fold, 0), viewportOf(fold, 180), 200);
        EXPECT_EQ(o.rightReflection.has_value(), turn.present) << turn.yaw;
    }
}

TEST(MockupOpticalMeshTest, ZeroSizeLensMakesNoFaces)
{
    const auto pose = CoreMockupFoldPose::compute(false, false, std::nullopt, false, 60, 60, 300, 8, 400);
    OpticalMesh mesh(pose.right.matrix);
    mesh.lens({250, 40, 0, 0}, -8, -15);
    EXPECT_TRUE(mesh.faces().isEmpty());
    OpticalMesh real(pose.right.matrix);
    // Same position and depths as the lens above, so size alone decides whether faces appear.
    real.lens({250, 40, 30, 30}, -8, -15);
    EXPECT_FALSE(real.faces().isEmpty());
}

TEST(MockupOpticalMeshTest, FacesComeOutFarToNear)
{
    const auto flat = CoreMockupFoldPose::compute(false, false, std::nullopt, false, 180, 60, 300, 8, 400);
    OpticalMesh mesh(flat.right.matrix);
    const auto square = [](double z) { return QList<MockupPoint3>{{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}}; };
    // The depths go in as 0, -20, -5 and the colours serve as tags. Far to near gives 2, 3, 1,
    // which differs from the insertion order 1, 2, 3.
    mesh._face(square(0), 1);
    mesh._face(square(-20), 2);
    mesh._face(square(-5), 3);
    const auto faces = mesh.faces();
    ASSERT_EQ(faces.size(), 3);
    EXPECT_EQ(faces[0].rgb, 2u);
    EXPECT_EQ(faces[1].rgb, 3u);
    EXPECT_EQ(faces[2].rgb, 1u);
}

// The edge on the hinge line is visible in exactly one winding; with the hinge given it never shows.
TEST(MockupOpticalMeshTest, GlassSkipsTheEdgeOnTheHingeLine)
{
    const auto pose = CoreMockupFoldPose::compute(false, false, std::nullopt, false, 70, 60, 300, 8, 400);
    // The edge at x = 200 is the one on the hinge line; the same 200 is passed to glass() as its
    // last argument below.
    QList<MockupPoint> outline{{200, 0}, {390, 0}, {390, 290}, {200, 290}};
    int dropped = 0;
    for (int winding = 0; winding < 2; ++winding) {
        OpticalMesh plain(pose.left.matrix);
        plain.glass(outline, 0.8, -0.8);
        OpticalMesh hinged(pose.left.matrix);
        hinged.glass(outline, 0.8, -0.8, 200);
        // Summed over both windings: one gives a difference of 1 and the other 0, since a
        // back-facing edge was not drawn anyway.
        dropped += plain.faces().size() - hinged.faces().size();
        std::reverse(outline.begin(), outline.end());
    }
    EXPECT_EQ(dropped, 1);
}

TEST(MockupOpticalMeshTest, ApertureClipsToTheInside)
{
    const QList<MockupPoint> aperture{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const QList<MockupPoint> inside{{2, 2}, {8, 2}, {8, 8}};
    EXPECT_EQ(_throughAperture(inside, aperture), inside);
    // The box spans x 5 to 15 and the aperture ends at 10, so the part from 5 to 10 must remain.
    // The tolerance below allows for rounding at the cut.
    const QList<MockupPoint> clipped = _throughAperture({{5, 5}, {15, 5}, {15, 8}, {5, 8}}, aperture);
    ASSERT_FALSE(clipped.isEmpty());
    for (const MockupPoint& p : clipped)
        EXPECT_LE(p.x, 10 + 1e-12);
    EXPECT_TRUE(_throughAperture({{20, 20}, {30, 20}, {30, 30}}, aperture).isEmpty());
}

} // namespace
