#pragma once
// Letter spacing by font size, read off a list of sans-serif role styles rather than stored: large
// roles track tight, small ones loose. A heading resized for another viewport tier takes the tracking
// its new size calls for.

#include "vexa_core/typography/core_text_style.h"

#include <QList>
#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreTrackingRule {
    double threshold = 0;
    double tight = 0;
    double loose = 0;

    // `tight` at or above the threshold, else `loose`.
    double trackingAt(double fontSize) const;

    // The rule the sans roles of `styles` follow; monospace roles are skipped. FormatError when a sans
    // role lacks a size or tracking, when there are not exactly two trackings, or when the two
    // trackings are not split by size.
    static CoreTrackingRule read(const QList<CoreTextStyle>& styles);
    // The rule of the default scale: threshold 20, tight -0.02, loose -0.01.
    static const CoreTrackingRule& vexa();

    // "CoreTrackingRule(threshold: 20.0, tight: -0.02, loose: -0.01)".
    QString toString() const;
    bool operator==(const CoreTrackingRule&) const = default;
};

size_t qHash(const CoreTrackingRule& rule, size_t seed = 0);
void PrintTo(const CoreTrackingRule& rule, std::ostream* out);

} // namespace varnel::vexa_core
