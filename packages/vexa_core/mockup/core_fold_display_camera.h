#pragma once
// The camera model a measured foldable's fold pose is shown with. It carries no fields: a profile
// either has one or not, and its operations use only their arguments.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

class CoreFoldDisplayCamera {
public:
    // Milliseconds for an angle change of delta degrees; longer changes take longer, but less than
    // in proportion, so a short nudge still reads as motion.
    int durationFor(double delta) const;
    // How far the view has turned to face the inner screen; the angle is taken as given, so an
    // animation overshooting the ends keeps turning smoothly.
    double innerViewWeight(double angle, double foldThreshold) const;
    double yaw(double angle, double hinge, double foldThreshold) const;
    // Darkening of glass seen at turn x, nearly none until the glass is well turned away.
    double glassShade(double x) const;

    QString toString() const { return QStringLiteral("CoreFoldDisplayCamera()"); }
    bool operator==(const CoreFoldDisplayCamera&) const = default;
};

inline size_t qHash(const CoreFoldDisplayCamera&, size_t seed = 0) { return seed; }
void PrintTo(const CoreFoldDisplayCamera& camera, std::ostream* out);

} // namespace varnel::vexa_core
