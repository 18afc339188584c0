#pragma once
// The fold pose: a small 3D scene of a half-open foldable (two halves turning about the hinge, the
// cover on the back of the left half, the two outer edges), seen in perspective. Each face gets one
// 4 × 4 matrix mapping its own flat coordinates to the projected picture, a shade and whether its
// front looks at the viewer. Shells, keys and optics are all built on these matrices.

#include "vexa_core/mockup/core_fold_display_camera.h"
#include "vexa_core/mockup/mockup_records.h"

#include <QList>
#include <QString>
#include <array>
#include <iosfwd>
#include <memory>
#include <optional>

namespace varnel::vexa_core {

// Column-major: entry (row r, column c) at index 4c + r.
using MockupMatrix = std::array<double, 16>;

class CoreFoldTransform {
public:
    virtual ~CoreFoldTransform() = default;
    virtual MockupMatrix matrix() const = 0;
};

class CoreFoldTranslation final : public CoreFoldTransform {
public:
    CoreFoldTranslation(double x, double y, double z) : x(x), y(y), z(z) {}
    MockupMatrix matrix() const override;
    const double x;
    const double y;
    const double z;
};

// A turn about the vertical axis, in radians.
class CoreFoldRotation final : public CoreFoldTransform {
public:
    explicit CoreFoldRotation(double angle) : angle(angle) {}
    MockupMatrix matrix() const override;
    const double angle;
};

class CoreFoldPerspective final : public CoreFoldTransform {
public:
    explicit CoreFoldPerspective(double distance) : distance(distance) {}
    MockupMatrix matrix() const override;
    const double distance;
};

using CoreFoldTransforms = QList<std::shared_ptr<const CoreFoldTransform>>;

// A node's matrix is its parent's times each of its transforms in order. It is computed on first use
// and kept, so a parent's product is worked out once however many children share it.
class CoreFoldSceneNode {
public:
    CoreFoldSceneNode(std::shared_ptr<const CoreFoldSceneNode> parent, CoreFoldTransforms transforms);
    const MockupMatrix& matrix() const;

    const std::shared_ptr<const CoreFoldSceneNode> parent;
    const CoreFoldTransforms transforms;

private:
    mutable std::optional<MockupMatrix> m_matrix;
};

using CoreFoldNodePtr = std::shared_ptr<const CoreFoldSceneNode>;

class CoreMockupFoldScene {
public:
    // With recentre, the whole scene slides sideways so that its projected extent stays centred on
    // the open body's middle however far the halves have turned.
    CoreMockupFoldScene(bool recentre, double panelWidth, double height, double depth, double viewDistance,
                        double depthShift, double sideShift, double yaw, double hinge);

    const CoreFoldNodePtr right;
    const CoreFoldNodePtr left;
    const CoreFoldNodePtr cover;
    const CoreFoldNodePtr leftEdge;
    const CoreFoldNodePtr rightEdge;
    const double slide;

private:
    struct Nodes;
    explicit CoreMockupFoldScene(const Nodes& nodes);
};

struct MockupFoldFace {
    MockupMatrix matrix{};
    double shade = 0;
    bool visible = false;
    QString toString() const;
};

struct CoreMockupFoldPose {
    double width = 0;
    double height = 0;
    double depth = 0;
    double angle = 0;
    double hinge = 0;
    double yaw = 0;
    bool innerFlat = false;
    MockupFoldFace right;
    MockupFoldFace left;
    MockupFoldFace cover;
    MockupFoldFace leftEdge;
    MockupFoldFace rightEdge;
    double innerDim = 0;
    double coverDim = 0;

    static CoreMockupFoldPose compute(bool thresholdYaw, bool clamshell,
                                      const std::optional<CoreFoldDisplayCamera>& camera, bool dimScreens,
                                      double angle, double foldThreshold, double height, double depth,
                                      double width);
    static MockupPoint project(const MockupMatrix& matrix, double x, double y);
    static bool _facesViewer(const MockupMatrix& matrix, double w, double h);

    QString toString() const;
    // The body's size, its angle and the five face matrices: what a painter draws from. Shades, dims
    // and the derived angles follow from these and take no part.
    bool operator==(const CoreMockupFoldPose& other) const;
};

MockupMatrix mockupMultiply(const MockupMatrix& a, const MockupMatrix& b);

size_t qHash(const CoreMockupFoldPose& pose, size_t seed = 0);
void PrintTo(const MockupFoldFace& face, std::ostream* out);
void PrintTo(const CoreMockupFoldPose& pose, std::ostream* out);

} // namespace varnel::vexa_core
