/*
 * Works out the active thumb's thickness and inset from three stored numbers, and gives the
 * geometry its text, hash and test output.
 */
#include "vexa_core/component/contracts/scrollbar/scrollbar_thumb_geometry.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <algorithm>
#include <ostream>

namespace varnel::vexa_core {

double CoreScrollbarThumbGeometry::activeThickness() const
{
    // With thickness 6, inset 2 and expandedThickness 8 the footprint is 10, so the result is 8
    // and activeInset() gives 1. The inner max keeps the upper bound from falling below 0, which
    // std::clamp requires.
    return std::clamp(expandedThickness, 0.0, std::max(0.0, thickness + 2 * inset));
}

double CoreScrollbarThumbGeometry::activeInset() const { return (thickness + 2 * inset - activeThickness()) / 2; }

QString CoreScrollbarThumbGeometry::toString() const
{
    return QStringLiteral("CoreScrollbarThumbGeometry(thickness: %1, expandedThickness: %2, inset: %3)")
            .arg(varnel::realText(thickness), varnel::realText(expandedThickness), varnel::realText(inset));
}

size_t qHash(const CoreScrollbarThumbGeometry& geometry, size_t seed)
{
    // Hashes the same three fields that equality compares, so equal geometries hash alike.
    return qHashMulti(seed, geometry.thickness, geometry.expandedThickness, geometry.inset);
}

void PrintTo(const CoreScrollbarThumbGeometry& geometry, std::ostream* out) { *out << geometry.toString().toStdString(); }

} // namespace varnel::vexa_core
