/*
 * Checks the outlines that give a folding device its thickness: hulls, perimeters, shells with
 * their walls, side keys, and the clip behind a nearly closed cover. A test computes a pose from
 * angle, threshold and body size, builds a MockupFoldBodyGeometry on it and inspects the projected
 * polygons. Some expectations are rebuilt from the same low-level helpers (_perimeter, _atDepth)
 * and compared exactly; others are hand-made numbers or a stored reference compared within a
 * tolerance. In the returned list, shell 0 is the right half and shell 1 the left.
 */
#include "vexa_core/mockup/mockup_fold_body_geometry.h"
#include "vexa_core/mockup/mockup_fold_geometry.h"
#include "vexa_core/mockup/mockup_profile_selection.h"
#include "vexa_core/mockup/mockup_profiles.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace varnel::vexa_core;
using namespace varnel::vexa_core::mockup_fold_detail;

namespace {

// Takes depth, width, height, while compute wants height, depth, width. All are doubles, so a
// swapped pair would compile silently. The 60 is the fold threshold; a test that calls backingClip
// on this pose passes the same 60 there.
CoreMockupFoldPose plainPose(double angle, double depth = 8, double width = 400, double height = 300)
{
    return CoreMockupFoldPose::compute(false, false, std::nullopt, false, angle, 60, height, depth, width);
}

// The polygon must not be empty, since both iterators are dereferenced; an empty one would yield
// its end.
double extentY(const MockupPolygon& polygon)
{
    const auto [lo, hi] = std::minmax_element(polygon.begin(), polygon.end(),
                                              [](const MockupPoint& a, const MockupPoint& b) { return a.y < b.y; });
    return hi->y - lo->y;
}

TEST(MockupFoldGeometryTest, ConvexHullDropsDuplicatesAndRunsCounterClockwise)
{
    EXPECT_TRUE(_convexHull({}).isEmpty());
    EXPECT_TRUE(_convexHull({{3, 4}}).isEmpty());
    EXPECT_TRUE(_convexHull({{3, 4}, {3, 4}}).isEmpty());
    // The order is part of the contract: the hull starts at the smallest x, then the smallest y,
    // and runs counter-clockwise with y taken as pointing up. Duplicates and the inner point (0.5,
    // 0.5) below vanish.
    const QList<MockupPoint> expected{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_EQ(_convexHull({{1, 1}, {0, 1}, {0, 0}, {1, 0}, {0, 0}, {1, 1}, {1, 0}, {0, 1}}), expected);
    EXPECT_EQ(_convexHull({{0, 1}, {1, 0}, {0.5, 0.5}, {1, 1}, {0, 0}, {0, 1}, {1, 0}, {0, 0}, {1, 1}}), expected);
}

TEST(MockupFoldGeometryTest, PerimeterClampsCornersAndStartsAtTheTopLeftArc)
{
    // Left 10, width 20, height 40, radius 50, top 5. Half the width caps the radius at 10, so the
    // arc runs from (10, 5 + 10) at index 0 to (10 + 10, 5) at index 12.
    const QList<MockupPoint> square = _perimeter(10, 20, 40, MockupCorners::all(50), 5);
    ASSERT_EQ(square.size(), kPerimeterPoints);
    // Radii clamp to 10: the first point is the left end of the top-left arc, shifted down by top.
    EXPECT_NEAR(square[0].x, 10, 1e-12);
    EXPECT_NEAR(square[0].y, 15, 1e-12);
    EXPECT_NEAR(square[12].x, 20, 1e-12);
    EXPECT_NEAR(square[12].y, 5, 1e-12);
    const auto& normals = _arcNormals();
    EXPECT_NEAR(normals[0].x, -1, 1e-12);
    EXPECT_NEAR(normals[26].x, 1, 1e-12);
    EXPECT_NEAR(normals[26].y, 0, 1e-12);
    EXPECT_EQ(_stageKeyLight(0), (MockupPoint3{-0.48, -0.64, 0.6}));
    // Going from 0 to 3 turns (x, y) into (-y, x): (-0.48, -0.64) becomes (0.64, -0.48). The z
    // part stays 0.6 and the vector keeps length 1.
    EXPECT_EQ(_stageKeyLight(3), (MockupPoint3{0.64, -0.48, 0.6}));
}

TEST(MockupFoldBodyGeometryTest, FlatAndDepthlessPosesGiveNoShells)
{
    const MockupCorners corners = MockupCorners::all(20);
    const auto flat = plainPose(180);
    EXPECT_TRUE(MockupFoldBodyGeometry(flat).slabShells(nullptr, std::nullopt, corners, corners, false).isEmpty());
    // The last argument asks for the detailed shell. It alone makes a flat body yield shells; a
    // body of depth 0 yields none even with it.
    EXPECT_EQ(MockupFoldBodyGeometry(flat).slabShells(nullptr, std::nullopt, corners, corners, true).size(), 2);
    const auto thin = plainPose(90, 0);
    EXPECT_TRUE(MockupFoldBodyGeometry(thin).slabShells(nullptr, std::nullopt, corners, corners, true).isEmpty());
    EXPECT_TRUE(MockupFoldBodyGeometry(thin).sideButtonOutlines(false, std::nullopt, nullptr).isEmpty());
}

TEST(MockupFoldBodyGeometryTest, DetailedShellsWithoutAViewportHaveNoButtons)
{
    const MockupCorners corners = MockupCorners::all(20);
    const auto pose = plainPose(90);
    const auto shells = MockupFoldBodyGeometry(pose).slabShells(nullptr, std::nullopt, corners, corners, true);
    ASSERT_EQ(shells.size(), 2);
    for (const MockupSlabShell& shell : shells) {
        EXPECT_TRUE(shell.buttons.isEmpty());
        EXPECT_TRUE(shell.rearCamera.isEmpty());
        EXPECT_GE(shell.outline.size(), 3);
        EXPECT_FALSE(shell.walls.isEmpty());
        for (const MockupRailWall& wall : shell.walls) {
            // A wall runs through the rings along one side and back along the other, so its point
            // count is twice the number of rings.
            EXPECT_EQ(wall.points.size() % 2, 0);
            EXPECT_GE(wall.light, -1);
            EXPECT_LE(wall.light, 1);
        }
    }
    // The hinge barrel belongs to the right half only.
    EXPECT_GE(shells[0].spine.size(), 3);
    EXPECT_TRUE(shells[1].spine.isEmpty());
}

// A plain shell has two rings, so each wall is front[i], back[i], back[i+1], front[i+1].
TEST(MockupFoldBodyGeometryTest, WallsRunAlongTheISideThenBackAlongTheNext)
{
    const MockupCorners corners = MockupCorners::all(20);
    const auto pose = plainPose(100);
    const auto shells = MockupFoldBodyGeometry(pose).slabShells(nullptr, std::nullopt, corners, corners, false);
    ASSERT_EQ(shells.size(), 2);
    // The right half: it starts at the hinge, x = 200, and is 200 wide. Its two hinge corners are
    // square, the outer two rounded.
    const QList<MockupPoint> front = _perimeter(200, 200, 300, {0, 20, 20, 0});
    ASSERT_FALSE(shells[0].walls.isEmpty());
    for (const MockupRailWall& wall : shells[0].walls) {
        ASSERT_EQ(wall.points.size(), 4);
        // A wall does not name its segment, so the index is found by its projected first point.
        // The search keeps the last match on purpose: a square hinge corner repeats one point 13
        // times, and after the first of them the next point would be the same one, not the wall's
        // far side.
        qsizetype i = -1;
        for (qsizetype j = 0; j < front.size(); ++j)
            if (_atDepth(pose.right.matrix, front[j], 0) == wall.points[0])
                i = j;
        ASSERT_GE(i, 0);
        EXPECT_EQ(wall.points[3], _atDepth(pose.right.matrix, front[(i + 1) % kPerimeterPoints], 0));
    }
}

// Square corners put 13 coincident points in every arc: those segments have no length and make no
// wall, leaving at most the four straight sides.
TEST(MockupFoldBodyGeometryTest, ZeroLengthSegmentsMakeNoWall)
{
    const MockupCorners square;
    const auto pose = plainPose(100);
    const auto shells = MockupFoldBodyGeometry(pose).slabShells(nullptr, std::nullopt, square, square, false);
    ASSERT_EQ(shells.size(), 2);
    for (const MockupSlabShell& shell : shells) {
        EXPECT_GE(shell.walls.size(), 1);
        EXPECT_LE(shell.walls.size(), 4);
    }
}

TEST(MockupFoldBodyGeometryTest, GradientAxisGivesTheFarPointThenTheStart)
{
    const MockupRailWall wall{{}, 0, {{0, 0}, {0, 10}, {4, 10}, {4, 0}}};
    // The far point comes first in the pair. The start is the middle of the first and last
    // corners, (0, 0) and (4, 0); the far point is the middle of (0, 10) and (4, 10).
    const auto [far, start] = MockupRailFinish::gradientAxis(wall);
    EXPECT_EQ(start, (MockupPoint{2, 0}));
    EXPECT_EQ(far, (MockupPoint{2, 10}));
    // A wall collapsed to its start side falls back to its middle.
    const MockupRailWall thin{{}, 0, {{1, 1}, {3, 5}, {3, 5}, {1, 1}}};
    EXPECT_EQ(MockupRailFinish::gradientAxis(thin).first, (MockupPoint{3, 5}));
}

struct KeyCase {
    double height;
    double volume;
    double lock;
};

class MockupFoldKeyLengthTest : public testing::TestWithParam<KeyCase> {};

// Without a viewport the keys are 64 and 38 long at scale 1; a short rail caps them at their slots.
TEST_P(MockupFoldKeyLengthTest, KeyLengthsAndSlotCaps)
{
    const KeyCase& c = GetParam();
    // Flat and almost without depth, so projected lengths stay close to real ones. The depth
    // cannot be 0, because then there would be no key outlines.
    const auto pose = plainPose(180, 1, 400, c.height);
    const auto keys = MockupFoldBodyGeometry(pose).sideButtonOutlines(false, std::nullopt, nullptr);
    ASSERT_EQ(keys.size(), 2);
    // Depth 1 against a viewing distance of 1000 bends lengths by well under one percent.
    EXPECT_NEAR(extentY(keys[0]), c.volume, c.volume * 0.01);
    EXPECT_NEAR(extentY(keys[1]), c.lock, c.lock * 0.01);
}

// The expected lengths fit min(64, 0.22 × height) and min(38, 0.39 × height). For 120 that is
// 26.4, below 64, for the volume key, but 46.8, above 38, for the lock key, so only the first is
// capped by its slot.
INSTANTIATE_TEST_SUITE_P(Spans, MockupFoldKeyLengthTest,
                         testing::Values(KeyCase{1000, 64, 38}, KeyCase{50, 11, 19.5}, KeyCase{120, 26.4, 38}));

TEST(MockupFoldBodyGeometryTest, ViewportKeysFollowTheRailFacingTheViewer)
{
    const MockupProfile& fold = MockupProfiles::galaxyZFold7();
    const MockupViewport viewport = MockupProfileSelection{fold, fold.defaultCondition}.resolve(90);
    const MockupCorners corners = MockupCorners::all(20);
    // Turned well open, the right rail faces the viewer on one side and away on the other.
    int withKeys = 0;
    for (double angle : {30.0, 60.0, 90.0, 120.0, 179.0}) {
        const auto pose = CoreMockupFoldPose::compute(true, false, std::nullopt, false, angle, fold.foldThreshold, 300, 8, 400);
        const auto shells = MockupFoldBodyGeometry(pose).slabShells(&viewport, std::nullopt, corners, corners, true);
        ASSERT_EQ(shells.size(), 2);
        EXPECT_TRUE(shells[1].buttons.isEmpty());
        if (!shells[0].buttons.isEmpty()) {
            EXPECT_EQ(shells[0].buttons.size(), 2);
            ++withKeys;
        }
    }
    // Without this the loop could pass with no keys at any angle, as it accepts a shell that has
    // none.
    EXPECT_GT(withKeys, 0);
}

TEST(MockupFoldBodyGeometryTest, BackingClipAtClosedIsTheCoverOutline)
{
    const auto pose = plainPose(0);
    const MockupRect cover{10, 20, 180, 260};
    const MockupCorners corners = MockupCorners::all(24);
    const MockupPolygon clip = MockupFoldBodyGeometry(pose).backingClip(false, cover, corners, corners, false, 60);
    QList<MockupPoint> expected;
    // The perimeter is taken at top 0, so the cover's own top of 20 is added before projecting.
    for (const MockupPoint& p : _perimeter(10, 180, 260, corners))
        expected.append(_atDepth(pose.cover.matrix, {p.x, p.y + 20}, 0));
    EXPECT_EQ(clip, expected);
    const MockupPolygon railed = MockupFoldBodyGeometry(pose).backingClip(false, cover, corners, corners, true, 60);
    EXPECT_GE(railed.size(), 3);
    EXPECT_LT(railed.size(), expected.size() + 12);
    EXPECT_EQ(railed, _convexHull(railed));
}

struct ClipCase {
    const char* name;
    bool clamshell;
    bool railFinish;
    double threshold;
    double angle;
    bool empty;
};

class MockupFoldBackingClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(MockupFoldBackingClipTest, LimitPerKind)
{
    // The clip exists strictly below a limit. A clamshell's limit is 1.5 times its threshold: with
    // 18 the clip is there at 26.9 and gone at 27. A book's limit is the threshold itself. Two
    // rows stay empty although the angle is under the threshold: 180 under 200, where the body is
    // flat, and 100 under 120, where the cover is turned away.
    const ClipCase& c = GetParam();
    const auto pose = CoreMockupFoldPose::compute(!c.clamshell, c.clamshell, std::nullopt, false, c.angle, c.threshold,
                                                  300, 8, 400);
    const MockupRect cover{10, 20, 180, 260};
    const MockupCorners corners = MockupCorners::all(24);
    const MockupPolygon clip =
        MockupFoldBodyGeometry(pose).backingClip(c.clamshell, cover, corners, corners, c.railFinish, c.threshold);
    EXPECT_EQ(clip.isEmpty(), c.empty) << c.name;
}

// A rail finish's limit is atan2(16, 200) ≈ 4.57 degrees for this body.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MockupFoldBackingClipTest,
    testing::Values(ClipCase{"flipBelowLimit", true, false, 18, 26.9, false}, ClipCase{"flipAtLimit", true, false, 18, 27, true},
                    ClipCase{"bookBelowThreshold", false, false, 20, 19.9, false},
                    ClipCase{"bookAtThreshold", false, false, 20, 20, true},
                    ClipCase{"railBelowLimit", false, true, 20, 4.5, false},
                    ClipCase{"railAboveLimit", false, true, 20, 4.6, true},
                    ClipCase{"flat", false, false, 200, 180, true}, ClipCase{"coverTurnedAway", false, false, 120, 100, true}));

#include "fold_shell_golden.inc"

// Returns void because the ASSERT macros need it. A size mismatch leaves this helper before any
// indexing, but the calling test goes on. Points are compared by position, so start and direction
// must match too.
void expectPolygonNear(const MockupPolygon& actual, const QList<MockupPoint>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

// The expected hulls come from a separate reckoning of the shell's formulas (fold_shell_golden.py).
TEST(MockupFoldBodyGeometryTest, ShellHullsMatchAnIndependentReckoning)
{
    // The stored hulls belong to exactly this body: angle 90, the defaults of plainPose and radius
    // 20. Changing any of these means computing the reference again.
    const auto pose = plainPose(90);
    const MockupCorners corners = MockupCorners::all(20);
    const auto shells = MockupFoldBodyGeometry(pose).slabShells(nullptr, std::nullopt, corners, corners, true);
    ASSERT_EQ(shells.size(), 2);
    expectPolygonNear(shells[0].outline, kGoldenOutline);
    expectPolygonNear(shells[0].spine, kGoldenSpine);
}

} // namespace
