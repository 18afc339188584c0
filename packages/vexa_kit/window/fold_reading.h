#pragma once
// What a fold feed reports about a foldable display: the hinge's status and the bands that divide
// the display, and how that becomes display features for a window of a given size. A message that
// is malformed in any way reads as the unavailable reading, which adds nothing.

#include "base/enum_text.h"
#include "vexa_kit/media/media_data.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <ostream>

namespace varnel::vexa_kit {

VARNEL_ENUM(FoldHingeStatus, unavailable, unknown, closed, partiallyOpen, fullyOpen)

// One band of the display; `rect` spans (left, top) to (right, bottom) in logical pixels.
struct FoldDivision {
    QRectF rect;
    bool active = false;

    QString toString() const;
    bool operator==(const FoldDivision&) const = default;
};

size_t qHash(const FoldDivision& division, size_t seed = 0);

struct FoldReading {
    FoldHingeStatus status = FoldHingeStatus::unavailable;
    QList<FoldDivision> divisions;

    static FoldReading unavailable() { return {}; }
    // The reading of a "read" reply; anything malformed gives the unavailable reading.
    static FoldReading fromMessage(const QVariant& message);

    // The folds this reading puts into a window of `size`: a half-opened band for the active
    // division of a partly open device, a zero-width centre line for every other division that
    // crosses the window, nothing when unavailable or closed.
    QList<DisplayFeature> displayFeaturesFor(const QSizeF& size) const;

    QString toString() const;
    bool operator==(const FoldReading&) const = default;
};

size_t qHash(const FoldReading& reading, size_t seed = 0);

void PrintTo(const FoldDivision& division, std::ostream* out);
void PrintTo(const FoldReading& reading, std::ostream* out);

} // namespace varnel::vexa_kit
