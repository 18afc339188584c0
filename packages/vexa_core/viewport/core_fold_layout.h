#pragma once
// A window crossed by hinges or folds, split into display segments, with the nearest-segment queries
// that confine a view to one side of the fold.

#include "base/enum_text.h"
#include "vexa_core/component/contracts/layout/core_text_direction.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace varnel::vexa_core {

struct CoreViewportRect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    // Euclidean distance from the point; 0 inside or on the edge.
    double distanceTo(double x, double y) const;
    QString toString() const;
    bool operator==(const CoreViewportRect&) const = default;
};

size_t qHash(const CoreViewportRect& rect, size_t seed = 0);

VARNEL_ENUM(CoreFoldState, flat, halfOpened, unknown)

struct CoreFold {
    CoreViewportRect bounds;
    CoreFoldState state = CoreFoldState::flat;
    QString toString() const;
    bool operator==(const CoreFold&) const = default;
};

size_t qHash(const CoreFold& fold, size_t seed = 0);

class CoreFoldLayout {
public:
    CoreFoldLayout(const QList<CoreFold>& folds, double width, double height);

    double width() const { return width_; }
    double height() const { return height_; }
    // The folds that cut across the whole window, in the order given.
    const QList<CoreFold>& folds() const { return folds_; }
    const QList<CoreViewportRect>& segments() const { return segments_; }

    // Nearest segment to a point; nothing with fewer than two segments.
    std::optional<int> segmentIndexAt(double x, double y) const;
    // Nearest segment to a rectangle's alignment point (−1..1 per axis); ties go to the upper
    // segment, then the leading one in the text direction.
    std::optional<int> segmentIndexAligned(CoreTextDirection direction, const CoreViewportRect& rect, double alignX,
                                           double alignY) const;

    QString toString() const;
    // Width, height and folds decide equality: the segments follow from them.
    bool operator==(const CoreFoldLayout& other) const
    {
        return width_ == other.width_ && height_ == other.height_ && folds_ == other.folds_;
    }

private:
    double width_, height_;
    QList<CoreFold> folds_;
    QList<CoreViewportRect> segments_;
};

size_t qHash(const CoreFoldLayout& layout, size_t seed = 0);

} // namespace varnel::vexa_core
