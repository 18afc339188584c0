#pragma once
// The toast layer's arithmetic, apart from any item: the resolved padding and spacing, which toasts
// of a location are built with which index, where a stack stands off the window's edge, and where a
// toast is drawn for the present values of its six animations.

#include "vexa_kit/theme/theme_data.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedToastLayer {
    QMarginsF padding;
    double spacing = 8;
    bool operator==(const ResolvedToastLayer&) const = default;
};

// `padding` when given, else 24 on every side through the theme's geometry; both times the scaling.
ResolvedToastLayer resolveToastLayer(const ThemeData& theme, const std::optional<QMarginsF>& padding);

// How many toasts of one location are built at most, newest first.
inline constexpr int kToastsBuiltPerLocation = 6;

struct ToastSlot {
    // Position in the location's entries, oldest first.
    int entry = 0;
    int index = 0;
    bool visible = false;
    bool operator==(const ToastSlot&) const = default;
};

// The toasts to build for a location whose entries (oldest first) close as `closing` says: the
// newest six, newest first. A closing toast keeps its index but gives it to the next older one.
QList<ToastSlot> toastSlots(const QList<bool>& closing, int maxStacked);

// How far a toast starts from the layer's edge so that it slides in from outside the padding.
QPointF toastEdgeOffset(QPointF direction, const QMarginsF& padding);

// The present values of a toast's animations.
struct ToastMotion {
    double fling = 0;
    double drag = 0;
    double expand = 0;
    double index = 0;
    double showing = 0;
    double visible = 0;
};

// What stays the same for a toast while it animates.
struct ToastFrameInputs {
    QPointF direction;
    QPointF alignment;
    QPointF edgeOffset;
    // (0, 12) × scaling: how far each older toast of a collapsed stack peeks out.
    QPointF stackOffset;
    double stackScale = 0.9;
    // Between expanded toasts (already scaled).
    double spacing = 8;
    // How far an expanded stack is lifted (16 × scaling).
    double lift = 16;
};

struct ToastFrame {
    QPointF pixels;
    // Multiples of the toast's own width and height.
    QPointF sizes;
    double scale = 1;
    double opacity = 1;
};

ToastFrame toastFrame(const ToastMotion& motion, const ToastFrameInputs& inputs);

} // namespace varnel::vexa_kit
