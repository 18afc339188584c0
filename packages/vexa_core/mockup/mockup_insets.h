#pragma once
// Distances from the four edges of a window, declared top, right, bottom, left: the order every
// literal of the device catalogue is written in.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct MockupInsets {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    // Per side the larger of the two; a side that is not a number in either stays not a number.
    // (`union` itself is a C++ keyword.)
    MockupInsets unionWith(const MockupInsets& other) const;

    QString toString() const;
    bool operator==(const MockupInsets&) const = default;
};

size_t qHash(const MockupInsets& insets, size_t seed = 0);
void PrintTo(const MockupInsets& insets, std::ostream* out);

} // namespace varnel::vexa_core
