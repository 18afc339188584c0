#pragma once
// Where a floating panel goes in the root overlay, as plain functions: the constraints it is laid out
// with, and, once its size is known, its offset, the sides it moved to and the point it scales about.
// The flip is decided from the preferred side alone: a panel that overflows there moves to the other
// side of its anchor without testing whether it fits there, and the shift into the margins settles
// the rest (the low side wins when the panel is bigger than the room).

#include "vexa_core/component/contracts/popover/core_popover_constraint.h"

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace varnel::vexa_kit {

struct PopoverLayoutConfig {
    // The panel's point put on the attachment point; x and y from -1 (left, top) to 1.
    QPointF alignment;
    QPointF anchorAlignment;
    // In the overlay's coordinates.
    QPointF attachmentPoint;
    std::optional<QSizeF> anchorSize;
    // Added after placement, mirrored on an axis the panel flipped on.
    std::optional<QPointF> offset;
    QMarginsF marginInsets;
    // Present when the panel's height is to fit the viewport less these.
    std::optional<QMarginsF> fitInsets;
    vexa_core::CorePopoverConstraint widthConstraint = vexa_core::CorePopoverConstraint::flexible;
    vexa_core::CorePopoverConstraint heightConstraint = vexa_core::CorePopoverConstraint::flexible;
    double scale = 1;
    bool allowInvertHorizontal = true;
    bool allowInvertVertical = true;

    bool operator==(const PopoverLayoutConfig&) const = default;
};

struct PopoverPanelConstraints {
    double minWidth = 0;
    double maxWidth = 0;
    double minHeight = 0;
    double maxHeight = 0;

    QSizeF constrain(const QSizeF& natural) const;
    bool operator==(const PopoverPanelConstraints&) const = default;
};

struct PopoverPlacement {
    QPointF offset;
    bool flippedHorizontally = false;
    bool flippedVertically = false;
    // The point the panel scales about: its point at the alignment, mirrored on a flipped axis.
    QPointF pivot;

    bool operator==(const PopoverPlacement&) const = default;
};

// The panel's last placed offset and size, as the morph reads it.
struct PanelGeometry {
    QPointF offset;
    QSizeF size;

    bool operator==(const PanelGeometry&) const = default;
    QString toString() const;
};

// The constraints a panel is laid out with inside an overlay of `overlay` size.
PopoverPanelConstraints popoverPanelConstraints(const PopoverLayoutConfig& config, const QSizeF& overlay);

// Where a panel of `panel` size goes inside an overlay of `overlay` size.
PopoverPlacement placePopoverPanel(const PopoverLayoutConfig& config, const QSizeF& overlay, const QSizeF& panel);

} // namespace varnel::vexa_kit
