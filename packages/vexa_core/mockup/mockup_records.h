/*
 * Supplies small value types that are copied, compared, hashed and printed field by field. They
 * are aggregates, and the mockup geometry fills them with positional braces, so the order of the
 * fields is part of their contract. Comparison is exact on doubles: two results that differ in the
 * last bit are unequal.
 */
#pragma once
// The plain geometric records every part of the device mockups shares: rectangles, per-corner radii,
// side-button lengths and points, all reals in logical pixels.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

// Holds an origin and a size, not four edges: the right edge is left + width. Negative sizes are
// not rejected.
struct MockupRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    QString toString() const;
    bool operator==(const MockupRect&) const = default;
};

// The corners run clockwise from the top left, so turning a display by a quarter turn is a shift
// by one place.
struct MockupCorners {
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;

    // All four corners with one radius.
    static MockupCorners all(double radius) { return {radius, radius, radius, radius}; }

    QString toString() const;
    bool operator==(const MockupCorners&) const = default;
};

// Unlike the other records, a default one is not all zeros.
struct MockupSideButtons {
    double lock = 38;
    double volume = 64;

    QString toString() const;
    bool operator==(const MockupSideButtons&) const = default;
};

struct MockupPoint {
    double x = 0;
    double y = 0;

    QString toString() const;
    bool operator==(const MockupPoint&) const = default;
};

struct MockupPoint3 {
    double x = 0;
    double y = 0;
    double z = 0;

    QString toString() const;
    bool operator==(const MockupPoint3&) const = default;
};

size_t qHash(const MockupRect& rect, size_t seed = 0);
size_t qHash(const MockupCorners& corners, size_t seed = 0);
size_t qHash(const MockupSideButtons& buttons, size_t seed = 0);
size_t qHash(const MockupPoint& point, size_t seed = 0);
size_t qHash(const MockupPoint3& point, size_t seed = 0);
void PrintTo(const MockupRect& rect, std::ostream* out);
void PrintTo(const MockupCorners& corners, std::ostream* out);
void PrintTo(const MockupSideButtons& buttons, std::ostream* out);
void PrintTo(const MockupPoint& point, std::ostream* out);
void PrintTo(const MockupPoint3& point, std::ostream* out);

} // namespace varnel::vexa_core
