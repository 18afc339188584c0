/*
 * Writes the three opacities as text and combines them into a hash.
 */
#include "vexa_core/effect/core_state_layer.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

using varnel::realText;

QString CoreStateLayer::toString() const
{
    return QStringLiteral("CoreStateLayer(hover: %1, focus: %2, pressed: %3)")
            .arg(realText(hover), realText(focus), realText(pressed));
}

// Qt hashes 0.0 and -0.0 alike, which fits the numeric `==`: layers that compare equal get equal
// hashes.
size_t qHash(const CoreStateLayer& layer, size_t seed) { return qHashMulti(seed, layer.hover, layer.focus, layer.pressed); }

void PrintTo(const CoreStateLayer& layer, std::ostream* out) { *out << layer.toString().toStdString(); }

} // namespace varnel::vexa_core
