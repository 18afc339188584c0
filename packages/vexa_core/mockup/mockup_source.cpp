/*
 * Prints and hashes a measurement's provenance, with PrintTo streaming the text that toString
 * builds.
 */
#include "vexa_core/mockup/mockup_source.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <ostream>

namespace varnel::vexa_core {

QString MockupSource::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText(
        "MockupSource", {{"kind", valueText(kind)}, {"reference", valueText(reference)}, {"capturedOn", valueText(capturedOn)}});
}

// The enum goes in as its integer value, next to the other two fields that operator== compares.
size_t qHash(const MockupSource& source, size_t seed) { return qHashMulti(seed, int(source.kind), source.reference, source.capturedOn); }

void PrintTo(const MockupSource& source, std::ostream* out) { *out << source.toString().toStdString(); }

} // namespace varnel::vexa_core
