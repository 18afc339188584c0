/*
 * Gives corner radii their text, hash and stream forms, passing the stored numbers on without
 * clamping or treating pill values specially.
 */
#include "vexa_core/shape/core_border_radius.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

using varnel::realText;

QString CoreBorderRadius::toString() const
{
    return QStringLiteral("CoreBorderRadius(tl=%1, tr=%2, bl=%3, br=%4)")
            .arg(realText(topLeft), realText(topRight), realText(bottomLeft), realText(bottomRight));
}

size_t qHash(const CoreBorderRadius& radius, size_t seed)
{
    // Covers the same four fields as operator==, so a corner added there belongs here too.
    return qHashMulti(seed, radius.topLeft, radius.topRight, radius.bottomLeft, radius.bottomRight);
}

void PrintTo(const CoreBorderRadius& radius, std::ostream* out) { *out << radius.toString().toStdString(); }

} // namespace varnel::vexa_core
