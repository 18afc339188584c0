/*
 * Gives a vector glyph its text and hash from the path, the view box and the fill rule.
 */
#include "vexa_core/icon/core_vector_glyph.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

QString CoreVectorGlyph::toString() const
{
    // The path is filled in together with the other texts, so percent signs in it are not read as
    // places.
    return QStringLiteral("CoreVectorGlyph(path: %1, viewWidth: %2, viewHeight: %3, fillRule: %4)")
            .arg(path, varnel::realText(viewWidth), varnel::realText(viewHeight), vexa_core::toString(fillRule));
}

size_t qHash(const CoreVectorGlyph& glyph, size_t seed)
{
    return qHashMulti(seed, glyph.path, glyph.viewWidth, glyph.viewHeight, int(glyph.fillRule));
}

void PrintTo(const CoreVectorGlyph& glyph, std::ostream* out) { *out << glyph.toString().toStdString(); }

} // namespace varnel::vexa_core
