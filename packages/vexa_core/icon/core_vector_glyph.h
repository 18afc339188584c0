#pragma once
// A small vector mark the kit draws as a path (status-bar battery, signal and the like). The path is
// space-separated "M x y", "L x y", "C x1 y1 x2 y2 x y" and "Z" tokens in a box of viewWidth by
// viewHeight, which the kit scales to the drawn size.

#include "vexa_core/icon/core_vector_fill_rule.h"

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreVectorGlyph {
    QString path;
    double viewWidth = 0;
    double viewHeight = 0;
    CoreVectorFillRule fillRule = CoreVectorFillRule::nonZero;

    QString toString() const;
    // Exact comparison; a NaN box never equals anything.
    bool operator==(const CoreVectorGlyph&) const = default;
};

size_t qHash(const CoreVectorGlyph& glyph, size_t seed = 0);
void PrintTo(const CoreVectorGlyph& glyph, std::ostream* out);

} // namespace varnel::vexa_core
