#pragma once
// A design-core vector glyph becomes a QPainterPath scaled to the drawn size. Only the path commands
// the core writes (M, L, C, Z) are understood; anything else stops the conversion, with no partial path.

#include "vexa_core/icon/core_vector_glyph.h"

#include <QPainterPath>
#include <QSizeF>

namespace varnel::vexa_kit {

struct CoreVectorGlyphToToolkit {
    // FormatError "Unsupported path command "<token>"" (or on a bad or missing number).
    static QPainterPath toPath(const vexa_core::CoreVectorGlyph& glyph, const QSizeF& size);
};

} // namespace varnel::vexa_kit
