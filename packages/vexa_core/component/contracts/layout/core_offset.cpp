/*
 * Gives an offset its text form, hash and stream output. Printing goes through the text form, and
 * the hash covers the same two fields that equality compares.
 */
#include "vexa_core/component/contracts/layout/core_offset.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

QString CoreOffset::toString() const
{
    return QStringLiteral("CoreOffset(%1, %2)").arg(varnel::realText(dx), varnel::realText(dy));
}

size_t qHash(const CoreOffset& offset, size_t seed) { return qHashMulti(seed, offset.dx, offset.dy); }

void PrintTo(const CoreOffset& offset, std::ostream* out) { *out << offset.toString().toStdString(); }

} // namespace varnel::vexa_core
