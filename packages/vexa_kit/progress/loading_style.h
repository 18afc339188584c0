#pragma once
// What a loading indicator draws: its box, colours, stroke, dot and bar measures, the pulse's core
// and ring, and the period of one loop; and, as plain functions of the loop's progress t, where
// each indicator stands at that moment.

#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/loading/core_loading_style.h"
#include "vexa_core/component/contracts/loading/core_loading_tone.h"
#include "vexa_core/component/contracts/loading/core_loading_variant.h"

#include <QColor>
#include <QEasingCurve>
#include <QMetaType>
#include <array>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedLoading {
    Q_GADGET
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor trackColor MEMBER trackColor)
    Q_PROPERTY(double strokeWidth MEMBER strokeWidth)
    Q_PROPERTY(double sweep MEMBER sweep)
    Q_PROPERTY(double dotSize MEMBER dotSize)
    Q_PROPERTY(double dotGap MEMBER dotGap)
    Q_PROPERTY(double barWidth MEMBER barWidth)
    Q_PROPERTY(double barHeight MEMBER barHeight)
    Q_PROPERTY(double barSegmentFraction MEMBER barSegmentFraction)
    Q_PROPERTY(double pulseCoreSize MEMBER pulseCoreSize)
    Q_PROPERTY(double pulseRingOpacity MEMBER pulseRingOpacity)
    Q_PROPERTY(double ringRadius MEMBER ringRadius)
    Q_PROPERTY(double squareRadius MEMBER squareRadius)
    Q_PROPERTY(int periodMs READ periodMs)

public:
    // The box side S (× scaling).
    double size = 0;
    QColor color;
    QColor trackColor;
    double strokeWidth = 0;
    double sweep = 0;
    double dotSize = 0;
    double dotGap = 0;
    double barWidth = 0;
    double barHeight = 0;
    double barSegmentFraction = 0;
    double pulseCoreSize = 0;
    double pulseRingOpacity = 0;
    double ringRadius = 0;
    double squareRadius = 0;
    std::chrono::milliseconds period{0};

    int periodMs() const { return int(period.count()); }
    bool operator==(const ResolvedLoading&) const = default;
};

ResolvedLoading resolveLoading(const ThemeData& theme, bool reducedMotion,
                               const std::optional<vexa_core::CoreLoadingStyle>& style, vexa_core::CoreLoadingTone tone,
                               vexa_core::CoreLoadingVariant variant);

// Every indicator at progress t (0..1) of its loop, for a resolution.
struct LoadingFrame {
    Q_GADGET
    Q_PROPERTY(double arcStart MEMBER arcStart)
    Q_PROPERTY(double dot0 READ dot0)
    Q_PROPERTY(double dot1 READ dot1)
    Q_PROPERTY(double dot2 READ dot2)
    Q_PROPERTY(double barSegmentX MEMBER barSegmentX)
    Q_PROPERTY(double ringScale MEMBER ringScale)
    Q_PROPERTY(double ringOpacity MEMBER ringOpacity)

public:
    // Radians, 0 pointing right, clockwise: the top at t = 0, one turn per loop.
    double arcStart = 0;
    std::array<double, 3> dotOpacities{1, 1, 1};
    // The bar segment's left edge: from the left end to the right end and back.
    double barSegmentX = 0;
    // The pulse ring's scale about its centre (core size at the start, the whole box at the end) and opacity.
    double ringScale = 1;
    double ringOpacity = 0;

    double dot0() const { return dotOpacities[0]; }
    double dot1() const { return dotOpacities[1]; }
    double dot2() const { return dotOpacities[2]; }
    bool operator==(const LoadingFrame&) const = default;
};

LoadingFrame loadingFrameAt(const ResolvedLoading& loading, double t);

// The kit's standard ease-in-out, (0.42, 0, 0.58, 1), which the bar, the pulse and the progress bar's
// fill and segment run through.
const QEasingCurve& loadingCurve();

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedLoading)
Q_DECLARE_METATYPE(varnel::vexa_kit::LoadingFrame)
