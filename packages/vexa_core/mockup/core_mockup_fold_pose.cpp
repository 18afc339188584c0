/*
 * Places the halves, cover and outer edges of a foldable in a small 3D scene and flattens each
 * into one matrix. compute turns the fold angle into a hinge angle and a yaw, builds a
 * CoreMockupFoldScene from them and reads off each face's matrix, shade and visibility. In the
 * scene the left half hangs from the right, and the cover and left edge hang from the left half,
 * so the yaw turns everything and the hinge angle carries the left side along.
 */
#include "vexa_core/mockup/core_mockup_fold_pose.h"

#include "vexa_core/mockup/core_mockup_fold.h"
#include "vexa_core/mockup/mockup_value_text.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

namespace varnel::vexa_core {

namespace {

constexpr double kPosePi = std::numbers::pi;

MockupMatrix poseIdentity()
{
    MockupMatrix m{};
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}

double poseShadeOf(double x) { return std::clamp(std::sin(x) * std::sin(x), 0.0, 1.0); }

std::shared_ptr<const CoreFoldTransform> poseTranslation(double x, double y, double z)
{
    return std::make_shared<const CoreFoldTranslation>(x, y, z);
}

std::shared_ptr<const CoreFoldTransform> poseRotation(double angle)
{
    return std::make_shared<const CoreFoldRotation>(angle);
}

// The last transform meets the point first, so this moves the axis x = a to the origin, turns, and
// moves it back. Points at x = a stay put, which keeps the halves joined at the hinge.
CoreFoldTransforms poseJoint(double a, double theta) { return {poseTranslation(a, 0, 0), poseRotation(theta), poseTranslation(-a, 0, 0)}; }

bool poseMatrixEquals(const MockupMatrix& a, const MockupMatrix& b)
{
    // Element by element, so a NaN anywhere makes the matrices differ.
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

// -0.0 and 0.0 compare equal and must hash alike.
double poseHashable(double value) { return value + 0.0; }

QString poseMatrixText(const MockupMatrix& m)
{
    return mockup_detail::valueText(QList<double>(m.begin(), m.end()));
}

} // namespace

MockupMatrix mockupMultiply(const MockupMatrix& a, const MockupMatrix& b)
{
    MockupMatrix out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + r] * b[4 * c + k];
            out[4 * c + r] = sum;
        }
    return out;
}

MockupMatrix CoreFoldTranslation::matrix() const
{
    MockupMatrix m = poseIdentity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

MockupMatrix CoreFoldRotation::matrix() const
{
    MockupMatrix m = poseIdentity();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // A positive angle sends points right of the axis to negative z, away from the viewer, and
    // points left of it forward. The left half therefore folds over the front of the right as the
    // hinge angle grows.
    m[0] = c;
    m[8] = s;
    m[2] = -s;
    m[10] = c;
    return m;
}

MockupMatrix CoreFoldPerspective::matrix() const
{
    MockupMatrix m = poseIdentity();
    // Makes w equal 1 - z / distance, so nearer points, with larger z, spread out more once
    // project divides by w. The distance must not be 0.
    m[11] = -1 / distance;
    return m;
}

CoreFoldSceneNode::CoreFoldSceneNode(std::shared_ptr<const CoreFoldSceneNode> parent, CoreFoldTransforms transforms)
    : parent(std::move(parent)), transforms(std::move(transforms))
{
}

const MockupMatrix& CoreFoldSceneNode::matrix() const
{
    if (!m_matrix) {
        MockupMatrix m = parent ? parent->matrix() : poseIdentity();
        for (const auto& transform : transforms)
            m = mockupMultiply(m, transform->matrix());
        m_matrix = m;
    }
    return *m_matrix;
}

struct CoreMockupFoldScene::Nodes {
    CoreFoldNodePtr right, left, cover, leftEdge, rightEdge;
    double slide = 0;

    Nodes(const CoreFoldTransforms& rightTransforms, double a, double d, double hinge)
    {
        right = std::make_shared<const CoreFoldSceneNode>(nullptr, rightTransforms);
        left = std::make_shared<const CoreFoldSceneNode>(right, poseJoint(a, hinge));
        // Half a turn makes the cover look out of the left half's back, d behind it. Its x runs
        // from the hinge (0) to the outer side (a), against the left half's x.
        cover = std::make_shared<const CoreFoldSceneNode>(left, CoreFoldTransforms{poseTranslation(a, 0, -d), poseRotation(kPosePi)});
        leftEdge = std::make_shared<const CoreFoldSceneNode>(
            left, CoreFoldTransforms{poseTranslation(0, 0, -d), poseRotation(-kPosePi / 2)});
        rightEdge = std::make_shared<const CoreFoldSceneNode>(
            right, CoreFoldTransforms{poseTranslation(2 * a, 0, 0), poseRotation(kPosePi / 2)});
    }

    static CoreFoldTransforms rightList(double slide, const CoreFoldTransforms& base, double a, double yaw)
    {
        CoreFoldTransforms list;
        // First in the list means last applied, after the perspective: x gains slide times w, and
        // dividing by w leaves exactly slide for near and far points alike.
        if (slide != 0)
            list << poseTranslation(slide, 0, 0);
        list << base << poseJoint(a, yaw);
        return list;
    }

    static Nodes build(bool recentre, double a, double h, double d, double viewDistance, double depthShift,
                       double sideShift, double yaw, double hinge)
    {
        // Moves the body's middle to the origin before the perspective and back after it, so the
        // vanishing point sits at (a, h / 2).
        const CoreFoldTransforms base{poseTranslation(a, h / 2, 0), std::make_shared<const CoreFoldPerspective>(viewDistance),
                                      poseTranslation(sideShift - a, -h / 2, depthShift)};
        double slide = 0;
        if (recentre) {
            // A first scene without a slide measures the picture. y = 0 is enough, because turns
            // about the vertical axis leave the projected x independent of y.
            const Nodes provisional(rightList(0, base, a, yaw), a, d, hinge);
            const double xs[] = {
                CoreMockupFoldPose::project(provisional.right->matrix(), a, 0).x,
                CoreMockupFoldPose::project(provisional.right->matrix(), 2 * a, 0).x,
                CoreMockupFoldPose::project(provisional.left->matrix(), 0, 0).x,
                CoreMockupFoldPose::project(provisional.rightEdge->matrix(), d, 0).x,
                CoreMockupFoldPose::project(provisional.leftEdge->matrix(), 0, 0).x,
                CoreMockupFoldPose::project(provisional.cover->matrix(), 0, 0).x,
                CoreMockupFoldPose::project(provisional.cover->matrix(), a, 0).x,
            };
            const auto [lo, hi] = std::minmax_element(std::begin(xs), std::end(xs));
            // With a = 100 and an extent of 10 to 150 the middle is 80, so the slide is 20 and the
            // picture spans 30 to 170.
            slide = a - (*lo + *hi) / 2;
        }
        Nodes nodes(rightList(slide, base, a, yaw), a, d, hinge);
        nodes.slide = slide;
        return nodes;
    }
};

CoreMockupFoldScene::CoreMockupFoldScene(bool recentre, double panelWidth, double height, double depth,
                                         double viewDistance, double depthShift, double sideShift, double yaw,
                                         double hinge)
    : CoreMockupFoldScene(Nodes::build(recentre, panelWidth, height, depth, viewDistance, depthShift, sideShift,
                                       yaw, hinge))
{
}

CoreMockupFoldScene::CoreMockupFoldScene(const Nodes& nodes)
    : right(nodes.right), left(nodes.left), cover(nodes.cover), leftEdge(nodes.leftEdge),
      rightEdge(nodes.rightEdge), slide(nodes.slide)
{
}

MockupPoint CoreMockupFoldPose::project(const MockupMatrix& m, double x, double y)
{
    const double w = m[3] * x + m[7] * y + m[15];
    return {(m[0] * x + m[4] * y + m[12]) / w, (m[1] * x + m[5] * y + m[13]) / w};
}

bool CoreMockupFoldPose::_facesViewer(const MockupMatrix& matrix, double w, double h)
{
    const MockupPoint p0 = project(matrix, 0, 0);
    const MockupPoint p1 = project(matrix, w, 0);
    const MockupPoint p2 = project(matrix, 0, h);
    const double cross = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    // When the back shows, the projected corner turns the other way and cross is negative. The
    // margin also hides faces seen almost edge-on and faces of zero size: 100 by 200 needs more
    // than 20.
    return cross > w * h * 0.001;
}

CoreMockupFoldPose CoreMockupFoldPose::compute(bool thresholdYaw, bool clamshell,
                                               const std::optional<CoreFoldDisplayCamera>& camera, bool dimScreens,
                                               double angle, double foldThreshold, double height, double depth,
                                               double width)
{
    const double clamped = CoreMockupFold::clampAngle(angle);
    const double hinge = (180 - clamped) * kPosePi / 180;
    double yaw = 0;
    if (clamshell) {
        // Up to 4 degrees the yaw equals the fold angle, so turn stays at 180 degrees and the
        // cover keeps facing the viewer. From 42 degrees it is minus half the hinge angle, so both
        // halves lean equally: at 90 degrees yaw is -45 and turn 45.
        const double g = CoreMockupFold::_smoothStep(4, 42, clamped);
        yaw = clamped * kPosePi / 180 * (1 - g) - (hinge / 2) * g;
    } else if (camera) {
        yaw = camera->yaw(clamped, hinge, foldThreshold);
    } else if (thresholdYaw) {
        // Blends towards the even split over twice the threshold: with 30, an angle of 30 gives
        // -37.5 degrees, half of 150 / 2. The floor of 1 keeps the range from being empty at
        // threshold 0.
        yaw = -(hinge / 2) * CoreMockupFold::_smoothStep(0, 2 * std::max(1.0, foldThreshold), clamped);
    } else {
        yaw = -0.5 * std::sin(hinge);
    }
    const double turn = hinge + yaw;
    // The sines tell how far each outer side swings towards the viewer; pushing the scene back by
    // a share of that limits how much the near sides grow.
    const double depthShift = -width / (camera ? 16 : 6) * (std::sin(turn) + std::sin(-yaw));
    const double viewDistance = std::max(2.5 * width, 1.0);
    // Without a camera the scene recentres itself. With one, this shift does the work: at turn 180
    // degrees and weight 0 it is -width / 4, taking the closed body's middle from 3/4 of the width
    // to 1/2.
    const double sideShift =
        camera ? width / 4 * std::cos(turn) * (1 - camera->innerViewWeight(clamped, foldThreshold)) : 0;
    const CoreMockupFoldScene scene(!camera, width / 2, height, depth, viewDistance, depthShift, sideShift, yaw, hinge);
    const auto shade = [&](double x) { return camera ? camera->glassShade(x) : poseShadeOf(x); };
    const auto face = [](const CoreFoldNodePtr& node, double shadeValue, double w, double h) {
        return MockupFoldFace{node->matrix(), shadeValue, _facesViewer(node->matrix(), w, h)};
    };

    CoreMockupFoldPose pose;
    pose.width = width;
    pose.height = height;
    pose.depth = depth;
    pose.angle = clamped;
    pose.hinge = hinge;
    pose.yaw = yaw;
    pose.innerFlat = CoreMockupFold::innerIsFlat(clamped);
    // Both halves are tested across the full width because they share the open body's coordinates:
    // left uses x from 0 to width / 2, right the rest.
    pose.right = face(scene.right, shade(yaw), width, height);
    pose.left = face(scene.left, shade(turn), width, height);
    pose.cover = face(scene.cover, shade(kPosePi - turn), width / 2, height);
    pose.leftEdge = face(scene.leftEdge, 0, depth, height);
    pose.rightEdge = face(scene.rightEdge, 0, depth, height);
    if (dimScreens) {
        pose.innerDim = 1 - CoreMockupFold::innerScreenLight(clamped, foldThreshold);
        pose.coverDim = 1 - CoreMockupFold::coverScreenLight(clamped, foldThreshold);
    }
    return pose;
}

bool CoreMockupFoldPose::operator==(const CoreMockupFoldPose& other) const
{
    return width == other.width && height == other.height && depth == other.depth && angle == other.angle &&
           poseMatrixEquals(right.matrix, other.right.matrix) && poseMatrixEquals(left.matrix, other.left.matrix) &&
           poseMatrixEquals(cover.matrix, other.cover.matrix) && poseMatrixEquals(leftEdge.matrix, other.leftEdge.matrix) &&
           poseMatrixEquals(rightEdge.matrix, other.rightEdge.matrix);
}

size_t qHash(const CoreMockupFoldPose& pose, size_t seed)
{
    // Takes the same fields as operator==; hashing a field that equality ignores would give equal
    // poses different hashes.
    size_t h = qHashMulti(seed, poseHashable(pose.width), poseHashable(pose.height), poseHashable(pose.depth),
                          poseHashable(pose.angle));
    for (const MockupFoldFace* face : {&pose.right, &pose.left, &pose.cover, &pose.leftEdge, &pose.rightEdge})
        for (double value : face->matrix)
            h = qHashMulti(h, poseHashable(value));
    return h;
}

QString MockupFoldFace::toString() const
{
    using namespace mockup_detail;
    return recordText("MockupFoldFace",
                      {{"matrix", poseMatrixText(matrix)}, {"shade", valueText(shade)}, {"visible", valueText(visible)}});
}

QString CoreMockupFoldPose::toString() const
{
    using namespace mockup_detail;
    return recordText("CoreMockupFoldPose",
                      {{"width", valueText(width)},
                       {"height", valueText(height)},
                       {"depth", valueText(depth)},
                       {"angle", valueText(angle)},
                       {"hinge", valueText(hinge)},
                       {"yaw", valueText(yaw)},
                       {"innerFlat", valueText(innerFlat)},
                       {"right", right.toString()},
                       {"left", left.toString()},
                       {"cover", cover.toString()},
                       {"leftEdge", leftEdge.toString()},
                       {"rightEdge", rightEdge.toString()},
                       {"innerDim", valueText(innerDim)},
                       {"coverDim", valueText(coverDim)}});
}

void PrintTo(const MockupFoldFace& face, std::ostream* out) { *out << face.toString().toStdString(); }
void PrintTo(const CoreMockupFoldPose& pose, std::ostream* out) { *out << pose.toString().toStdString(); }

} // namespace varnel::vexa_core
