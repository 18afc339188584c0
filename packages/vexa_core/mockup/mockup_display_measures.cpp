/*
 * Gives a display's measures their text and hash forms, both built from the same seven fields that
 * equality compares.
 */
#include "vexa_core/mockup/mockup_display_measures.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <ostream>

namespace varnel::vexa_core {

QString MockupDisplaySpec::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupDisplaySpec", {{"width", valueText(width)},
                                                           {"height", valueText(height)},
                                                           {"devicePixelRatio", valueText(devicePixelRatio)},
                                                           {"source", valueText(source)},
                                                           {"cornerRadius", valueText(cornerRadius)},
                                                           {"corners", valueText(corners)},
                                                           {"cameras", valueText(cameras)}});
}

// The two optional measures go through hashOptional one at a time, each feeding its result on as
// the next seed.
size_t qHash(const MockupDisplaySpec& spec, size_t seed)
{
    seed = qHashMulti(seed, spec.width, spec.height, spec.devicePixelRatio, spec.source);
    seed = mockup_detail::hashOptional(spec.cornerRadius, seed);
    seed = mockup_detail::hashOptional(spec.corners, seed);
    // The cameras are hashed in list order, matching equality: the same holes listed in another
    // order make a different spec. An empty list adds no element to the hash.
    return qHashRange(spec.cameras.begin(), spec.cameras.end(), seed);
}

void PrintTo(const MockupDisplaySpec& spec, std::ostream* out) { *out << spec.toString().toStdString(); }

} // namespace varnel::vexa_core
