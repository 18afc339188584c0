#pragma once
// The visible body of a half-open foldable on a fold pose: for each half the extruded rounded rail
// split into lit walls with an outline (and the hinge barrel on the right half), the outlines of the
// volume and lock keys on the rail, and the clip of the backing that shows behind the cover while the
// device folds. Everything is 2D polygons in the pose's projected coordinates.

#include "vexa_core/mockup/core_mockup_fold_pose.h"
#include "vexa_core/mockup/mockup_records.h"

#include <QList>
#include <QString>
#include <array>
#include <iosfwd>
#include <optional>
#include <utility>

namespace varnel::vexa_core {

class MockupViewport;

using MockupPolygon = QList<MockupPoint>;

struct MockupRailWall {
    // One tint per finish stop 0, 0.32, 0.68 and 1.
    std::array<double, 4> finishTints{};
    // −1 … 1: positive brightens, negative darkens.
    double light = 0;
    // The i side front to back, then the i′ side back to front, so halves pair front with back.
    MockupPolygon points;
    QString toString() const;
    bool operator==(const MockupRailWall&) const = default;
};

struct MockupSlabShell {
    QList<MockupPolygon> buttons;
    MockupPolygon outline;
    MockupPolygon rearCamera;
    MockupPolygon spine;
    QList<MockupRailWall> walls;
    QString toString() const;
    bool operator==(const MockupSlabShell&) const = default;
};

class MockupRailFinish {
public:
    // The far point then the start point of the wall's gradient: across the wall from its front
    // edge to its back edge.
    static std::pair<MockupPoint, MockupPoint> gradientAxis(const MockupRailWall& wall);
};

class MockupFoldBodyGeometry {
public:
    explicit MockupFoldBodyGeometry(const CoreMockupFoldPose& pose) : m_pose(pose) {}

    // The right half first. viewport may be null (no profile chosen).
    QList<MockupSlabShell> slabShells(const MockupViewport* viewport, const std::optional<MockupRect>& coverBody,
                                      const MockupCorners& coverCorners, const MockupCorners& innerCorners,
                                      bool detailed) const;
    // The volume key, then the lock key.
    QList<MockupPolygon> sideButtonOutlines(bool clamshell, const std::optional<MockupRect>& coverBody,
                                            const MockupViewport* viewport) const;
    MockupPolygon backingClip(bool clamshell, const MockupRect& coverBody, const MockupCorners& coverCorners,
                              const MockupCorners& innerCorners, bool railFinish, double foldThreshold) const;

private:
    struct ShellInput;
    MockupSlabShell shell(const ShellInput& input) const;

    CoreMockupFoldPose m_pose;
};

size_t qHash(const MockupRailWall& wall, size_t seed = 0);
size_t qHash(const MockupSlabShell& shell, size_t seed = 0);
void PrintTo(const MockupRailWall& wall, std::ostream* out);
void PrintTo(const MockupSlabShell& shell, std::ostream* out);

} // namespace varnel::vexa_core
