#pragma once
// Geometry helpers shared by the fold body and the lens optics: the rounded outline every shell,
// key and glass edge is built from, projection at a depth, and the convex hull their outlines are
// reduced to.

#include "vexa_core/mockup/core_mockup_fold_pose.h"
#include "vexa_core/mockup/mockup_records.h"

#include <QList>
#include <array>

namespace varnel::vexa_core::mockup_fold_detail {

inline constexpr int kPerimeterPoints = 52;

// 52 points, 13 per corner arc, starting at the left end of the top-left arc and running clockwise
// on screen; radii are clamped to half the shorter side so arcs never cross.
QList<MockupPoint> _perimeter(double x, double width, double height, const MockupCorners& corners, double top = 0);
// The outward unit normal of each perimeter point, the same for every outline.
const std::array<MockupPoint, kPerimeterPoints>& _arcNormals();
MockupPoint _atDepth(const MockupMatrix& m, MockupPoint p, double z);
double _railBulge(double depth, double s);
double _twiceArea(MockupPoint p0, MockupPoint p1, MockupPoint p2, MockupPoint p3);
double cross(MockupPoint a, MockupPoint b);
QList<MockupPoint> _convexHull(QList<MockupPoint> points);
// The key light's direction for the display's quarter turns, so lit rails stay lit from the
// screen's top left however the device is turned.
MockupPoint3 _stageKeyLight(int quarterTurns);

} // namespace varnel::vexa_core::mockup_fold_detail
