#pragma once
// What the measuring overlay over a device screen draws: the safe area with its size, the insets as
// dimension lines, the cutouts and reserved strips, and the display's corner radii, as marks in the
// viewport's window space; plus the badge a label sits in and the number format of the labels.

#include "vexa_core/mockup/mockup_records.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include "base/enum_text.h"

#include <QSet>
#include <QString>
#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(MockupMeasurement, safeArea, insets, displayCutout, cornerRadius)

inline size_t qHash(MockupMeasurement kind, size_t seed = 0) { return ::qHash(int(kind), seed); }

struct MockupMark {
    // A dimension line is a rect of width 0 (vertical) or height 0 (horizontal); a corner mark is a
    // square of side the radius.
    MockupRect bounds;
    MockupMeasurement kind = MockupMeasurement::safeArea;
    QString label;
    // Where the label's badge is centred.
    double x = 0;
    double y = 0;

    QString toString() const;
    bool operator==(const MockupMark&) const = default;
};

size_t qHash(const MockupMark& mark, size_t seed = 0);
void PrintTo(const MockupMark& mark, std::ostream* out);

// The marks of one viewport, produced one at a time as a consumer advances: the overlay is measured
// at paint time and a consumer that stops early makes no further marks. Iterators point into the
// sequence and must not outlive it.
class MockupMarkSequence {
public:
    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = MockupMark;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        MockupMark operator*() const { return *mark_; }
        Iterator& operator++();
        Iterator operator++(int);
        bool operator==(const Iterator& other) const { return step_ == other.step_ && index_ == other.index_; }

    private:
        friend class MockupMarkSequence;
        explicit Iterator(const MockupMarkSequence* sequence);
        // Moves to the next mark there is, or to the end.
        void findNext();
        std::optional<MockupMark> markAt(int step, int index) const;

        const MockupMarkSequence* sequence_ = nullptr;
        // Position of the current mark: the step of the walk and the item within it; the end is
        // the step after the last.
        int step_ = -1;
        int index_ = 0;
        std::optional<MockupMark> mark_;
    };

    Iterator begin() const { return Iterator(this); }
    Iterator end() const;

private:
    friend class MockupMeasurementGeometry;
    MockupMarkSequence(const MockupViewport& viewport, const QSet<MockupMeasurement>& kinds);

    MockupViewport viewport_;
    QSet<MockupMeasurement> kinds_;
};

class MockupMeasurementGeometry {
public:
    // In this order, each step only when its kind is wanted: the safe area, the inset lines (top,
    // bottom, left, right), the cutouts and reserved strips of the viewport's own capture, the
    // corner radii. Sizes come from the measured neighbour when the viewport has one.
    static MockupMarkSequence measureMarks(const MockupViewport& viewport, const QSet<MockupMeasurement>& kinds);
    // The badge of a mark's label: 12 + 8.5 per character wide (at most the viewport), 21 high,
    // kept inside the viewport.
    static MockupRect measurementBadge(const MockupViewport& viewport, const MockupMark& mark);
    // Two decimals, then trailing zeros and a point left bare removed: 12.30 → "12.3", 34.00 → "34".
    static QString number(double value);
};

} // namespace varnel::vexa_core
