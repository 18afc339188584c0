/*
 * Gives an alignment its text form, hash and stream output. The printed form reuses the text form,
 * and the hash mixes the same two coordinates that equality compares.
 */
#include "vexa_core/component/contracts/layout/core_alignment.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

QString CoreAlignment::toString() const
{
    return QStringLiteral("CoreAlignment(%1, %2)").arg(varnel::realText(x), varnel::realText(y));
}

size_t qHash(const CoreAlignment& alignment, size_t seed) { return qHashMulti(seed, alignment.x, alignment.y); }

void PrintTo(const CoreAlignment& alignment, std::ostream* out) { *out << alignment.toString().toStdString(); }

} // namespace varnel::vexa_core
