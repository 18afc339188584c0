#pragma once
// What a progress bar draws: its fill and track colours, corners, height, the fill's animation and
// the indeterminate segment's loop; and, as plain functions, the fill fraction of a value, the text
// read out for it, and where the indeterminate segment stands at a progress of its loop.

#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/progress/core_progress_size.h"
#include "vexa_core/component/contracts/progress/core_progress_style.h"
#include "vexa_core/component/contracts/progress/core_progress_tone.h"

#include <QColor>
#include <QEasingCurve>
#include <QMetaType>
#include <QString>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedProgress {
    Q_GADGET
    Q_PROPERTY(QColor fillColor MEMBER fillColor)
    Q_PROPERTY(QColor trackColor MEMBER trackColor)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius MEMBER borderRadius)
    Q_PROPERTY(double radius READ radius)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(int fillDurationMs READ fillDurationMs)
    Q_PROPERTY(int periodMs READ periodMs)
    Q_PROPERTY(double segmentFraction MEMBER segmentFraction)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)

public:
    QColor fillColor;
    QColor trackColor;
    SurfaceCorners borderRadius;
    double height = 0;
    std::chrono::milliseconds fillDuration{0};
    std::chrono::milliseconds period{0};
    double segmentFraction = 0;
    double gap = 0;
    QEasingCurve curve;

    // One radius for shapes that take only one (the top left corner's).
    double radius() const { return borderRadius.topLeft(); }
    int fillDurationMs() const { return int(fillDuration.count()); }
    int periodMs() const { return int(period.count()); }
    bool operator==(const ResolvedProgress&) const = default;
};

ResolvedProgress resolveProgress(const ThemeData& theme, bool reducedMotion,
                                 const std::optional<vexa_core::CoreProgressStyle>& style,
                                 vexa_core::CoreProgressTone tone, vexa_core::CoreProgressSize size);

// The filled share of the track, clamped to 0..1. A value equal to a minimum that equals the maximum,
// or a value that is not a number, has no meaningful share and fills nothing.
double progressFraction(double value, double min, double max);
// What the bar reads out for a fraction: the nearest whole percent and "%".
QString progressValueText(double fraction);
// The indeterminate segment's left edge on a track `width` wide at progress t of its loop: from one
// segment beyond the left edge, over the track with the kit's ease-in-out, to beyond the right edge.
double indeterminateSegmentLeft(double width, double segmentFraction, double t);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedProgress)
