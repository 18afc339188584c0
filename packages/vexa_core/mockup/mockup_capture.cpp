/*
 * Gives captures and their regions a readable record text, a hash and a test printout. The text
 * and the hash of a capture cover the same fields, and the hash passes its seed from one field to
 * the next, so each field affects the result. A field added to the record has to be added in both
 * places.
 */
#include "vexa_core/mockup/mockup_capture.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <ostream>

namespace varnel::vexa_core {

QString MockupRegion::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupRegion", {{"kind", valueText(kind)}, {"rect", valueText(rect)}});
}

QString MockupCapture::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupCapture", {{"id", valueText(id)},
                                                       {"condition", valueText(condition)},
                                                       {"source", valueText(source)},
                                                       {"window", valueText(window)},
                                                       {"displaySpec", valueText(displaySpec)},
                                                       {"safeInsets", valueText(safeInsets)},
                                                       {"systemBarInsets", valueText(systemBarInsets)},
                                                       {"cutoutInsets", valueText(cutoutInsets)},
                                                       {"regions", valueText(regions)},
                                                       {"windowCorners", valueText(windowCorners)},
                                                       {"corners", valueText(corners)}});
}

// The kind is hashed as an integer, so its number in the enumeration affects the value.
size_t qHash(const MockupRegion& region, size_t seed) { return qHashMulti(seed, int(region.kind), region.rect); }

size_t qHash(const MockupCapture& capture, size_t seed)
{
    // The four plain fields go in together; those that may be absent follow one at a time.
    seed = qHashMulti(seed, capture.id, capture.condition, capture.source, capture.window);
    seed = mockup_detail::hashOptional(capture.displaySpec, seed);
    seed = mockup_detail::hashOptional(capture.safeInsets, seed);
    seed = mockup_detail::hashOptional(capture.systemBarInsets, seed);
    seed = mockup_detail::hashOptional(capture.cutoutInsets, seed);
    // A marker goes in before the regions, 1 when the list is set and 0 when it is not. An empty
    // list adds no elements, so without the marker it would hash like a missing one.
    seed = capture.regions ? qHashRange(capture.regions->begin(), capture.regions->end(), ::qHash(1, seed)) : ::qHash(0, seed);
    seed = mockup_detail::hashOptional(capture.windowCorners, seed);
    return mockup_detail::hashOptional(capture.corners, seed);
}

// GoogleTest calls these to show a value in a failed assertion.
void PrintTo(const MockupRegion& region, std::ostream* out) { *out << region.toString().toStdString(); }
void PrintTo(const MockupCapture& capture, std::ostream* out) { *out << capture.toString().toStdString(); }

} // namespace varnel::vexa_core
