#pragma once
// The camera model a measured foldable's fold pose is shown with. It carries no fields: a profile
// either has one or not, and its operations use only their arguments.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

class CoreFoldDisplayCamera {
public:
    QString toString() const { return QStringLiteral("CoreFoldDisplayCamera()"); }
    bool operator==(const CoreFoldDisplayCamera&) const = default;
};

inline size_t qHash(const CoreFoldDisplayCamera&, size_t seed = 0) { return seed; }
void PrintTo(const CoreFoldDisplayCamera& camera, std::ostream* out);

} // namespace varnel::vexa_core
