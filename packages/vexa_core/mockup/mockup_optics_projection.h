#pragma once
// The small optical details of a half-open foldable on a fold pose: each screen's glass edge as a thin
// extruded rim, camera lenses as stacked coloured rings seen through their aperture, and a light band
// moving across each glass face as the device folds. Faces come out culled and sorted far to near so a
// painter fills them in order.

#include "vexa_core/mockup/core_mockup_fold_pose.h"
#include "vexa_core/mockup/mockup_records.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

class MockupViewport;

struct MockupOpticalFace {
    QList<MockupPoint> points;
    quint32 rgb = 0;
    QString toString() const;
    bool operator==(const MockupOpticalFace&) const = default;
};

struct MockupGlassReflection {
    MockupPoint end;
    MockupPoint start;
    double opacity = 0;
    QList<MockupPoint> outline;
    QString toString() const;
    bool operator==(const MockupGlassReflection&) const = default;
};

// A display's screen, corners and lenses fitted into a box and turned into the fold pose.
struct MockupGlassFrame {
    MockupCorners corners;
    QList<MockupRect> lenses;
    MockupRect screen;
    QString toString() const;
    bool operator==(const MockupGlassFrame&) const = default;
};

struct MockupOptics {
    QList<MockupOpticalFace> coverLenses;
    std::optional<MockupGlassReflection> coverReflection;
    QList<MockupOpticalFace> leftGlass;
    std::optional<MockupGlassReflection> leftReflection;
    QList<MockupOpticalFace> rearLens;
    QList<MockupOpticalFace> rightGlass;
    std::optional<MockupGlassReflection> rightReflection;
    QString toString() const;
    bool operator==(const MockupOptics&) const = default;
};

namespace mockup_fold_detail {

// Faces built in one face's coordinates, projected with its matrix and kept with their distance.
class OpticalMesh {
public:
    explicit OpticalMesh(const MockupMatrix& matrix) : m_matrix(matrix) {}
    void lens(const MockupRect& rect, double z0, double dz);
    // The rim of a glass outline; edges lying on the hinge line are left out, since the two halves'
    // glass meets there without a visible edge.
    void glass(const QList<MockupPoint>& outline, double thickness, double base = 0,
               std::optional<double> hinge = std::nullopt);
    void _face(const QList<MockupPoint3>& points, quint32 rgb,
               const std::optional<QList<MockupPoint>>& aperture = std::nullopt);
    // Farthest first.
    QList<MockupOpticalFace> faces() const;

private:
    struct Entry {
        double depth;
        MockupOpticalFace face;
    };
    MockupMatrix m_matrix;
    QList<Entry> m_entries;
};

QList<MockupPoint> _throughAperture(QList<MockupPoint> polygon, const QList<MockupPoint>& aperture);

} // namespace mockup_fold_detail

class MockupOpticsProjection {
public:
    explicit MockupOpticsProjection(const CoreMockupFoldPose& pose) : m_pose(pose) {}
    MockupOptics optics(const MockupViewport& coverViewport, const MockupViewport& innerViewport,
                        double coverWidth) const;
    static MockupGlassFrame _glassFrame(const MockupViewport& viewport, double width, double height);

private:
    CoreMockupFoldPose m_pose;
};

void PrintTo(const MockupOpticalFace& face, std::ostream* out);
void PrintTo(const MockupGlassReflection& reflection, std::ostream* out);
void PrintTo(const MockupGlassFrame& frame, std::ostream* out);
void PrintTo(const MockupOptics& optics, std::ostream* out);

} // namespace varnel::vexa_core
