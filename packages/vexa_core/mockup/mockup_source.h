#pragma once
// Where a measurement came from. Provenance only: nothing opens the reference.

#include "vexa_core/mockup/mockup_enums.h"

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct MockupSource {
    MockupSourceKind kind = MockupSourceKind::simulator;
    // The measurement record's relative path in its measurement set, or a public reference.
    QString reference;
    // Year-month-day with hyphens.
    QString capturedOn;

    QString toString() const;
    bool operator==(const MockupSource&) const = default;
};

size_t qHash(const MockupSource& source, size_t seed = 0);
void PrintTo(const MockupSource& source, std::ostream* out);

} // namespace varnel::vexa_core
