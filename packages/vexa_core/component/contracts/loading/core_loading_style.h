#pragma once
// The loading indicator: a spinner, three dots, a bar or a pulse. Besides the record, the design core
// keeps the tone rows, the animation periods and the wave that runs through the dots.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/loading/core_loading_tone.h"
#include "vexa_core/component/contracts/loading/core_loading_variant.h"
#include "vexa_core/component/core_style.h"

#include <chrono>

namespace varnel::vexa_core {

#define VARNEL_CORE_LOADING_STYLE_FIELDS(X)                                                              \
    X(color, CoreColor, replace)                                                                         \
    X(trackColor, CoreColor, replace)                                                                    \
    X(trackOpacity, double, replace)                                                                     \
    X(size, double, replace)                                                                             \
    X(strokeWidth, double, replace)                                                                      \
    X(dotSize, double, replace)                                                                          \
    X(barHeight, double, replace)

struct CoreLoadingStyle {
    VARNEL_STYLE_RECORD(CoreLoadingStyle, VARNEL_CORE_LOADING_STYLE_FIELDS)

    // The tone's colour with its track: a track colour, or (inverse) a track opacity instead.
    static const CoreLoadingStyle& toneDefaults(CoreLoadingTone tone);
    // One turn of the variant's animation.
    static std::chrono::microseconds periodFor(CoreLoadingVariant variant);

    // Where dot `index` stands in the wave at progress `t` of the period, in [0, 1): each dot runs a
    // third of a period behind the one before it.
    static double dotWavePhase(int index, double t);
    // A dot's opacity at a phase: from 1.0 down to 0.3 in the first third, up to 0.6 in the second
    // and back to 1.0 in the last, linear in between.
    static double dotOpacityAt(double phase);
};

} // namespace varnel::vexa_core
