/*
 * Merges, prints and hashes four-sided edge distances, with each operation taking the sides in the
 * order top, right, bottom, left.
 */
#include "vexa_core/mockup/mockup_insets.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace varnel::vexa_core {

namespace {

// std::max would answer the other side when only the first is not a number.
double largerSideOrNaN(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<double>::quiet_NaN();
    return a < b ? b : a;
}

} // namespace

MockupInsets MockupInsets::unionWith(const MockupInsets& other) const
{
    // The braces fill the struct by position, so the order here must match its declaration. For
    // example {44, 0, 34, 0} united with {20, 16, 0, 16} gives {44, 16, 34, 16}.
    return {largerSideOrNaN(top, other.top), largerSideOrNaN(right, other.right), largerSideOrNaN(bottom, other.bottom),
            largerSideOrNaN(left, other.left)};
}

QString MockupInsets::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupInsets", {{"top", valueText(top)},
                                                      {"right", valueText(right)},
                                                      {"bottom", valueText(bottom)},
                                                      {"left", valueText(left)}});
}

// Covers the same four fields the defaulted equality compares; a field added to the struct belongs
// here too.
size_t qHash(const MockupInsets& insets, size_t seed)
{
    return qHashMulti(seed, insets.top, insets.right, insets.bottom, insets.left);
}

void PrintTo(const MockupInsets& insets, std::ostream* out) { *out << insets.toString().toStdString(); }

} // namespace varnel::vexa_core
