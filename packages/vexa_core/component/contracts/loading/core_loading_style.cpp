#include "vexa_core/component/contracts/loading/core_loading_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>
#include <cmath>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreLoadingStyle, VARNEL_CORE_LOADING_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;
using style_rows::token;

// A modulo whose result is always in [0, 1), also for negative values.
double wrapUnit(double value)
{
    const double wrapped = value - std::floor(value);
    return wrapped >= 1 ? 0 : wrapped;
}

// The opacity levels at the start of each third of the period.
constexpr std::array<double, 3> levels{1.0, 0.3, 0.6};

} // namespace

const CoreLoadingStyle& CoreLoadingStyle::toneDefaults(CoreLoadingTone tone)
{
    static const std::array<CoreLoadingStyle, 3> rows{{
            {.color = token(T::primary), .trackColor = token(T::surfaceContainerHigh)},
            {.color = token(T::onSurfaceVariant), .trackColor = token(T::surfaceContainerHigh)},
            {.color = token(T::onPrimary), .trackOpacity = 0.25},
    }};
    return rows.at(std::size_t(tone));
}

std::chrono::microseconds CoreLoadingStyle::periodFor(CoreLoadingVariant variant)
{
    using namespace std::chrono_literals;
    return variant == CoreLoadingVariant::bar ? 1500ms : 1000ms;
}

double CoreLoadingStyle::dotWavePhase(int index, double t) { return wrapUnit(t - index * 0.3333333333333333); }

double CoreLoadingStyle::dotOpacityAt(double phase)
{
    // A phase that is not a number would index outside the levels; the dot then simply shows.
    if (!std::isfinite(phase))
        return levels[0];
    const double p = wrapUnit(phase) * 3;
    const int k = int(std::floor(p));
    return levels[k % 3] + (levels[(k + 1) % 3] - levels[k % 3]) * (p - k);
}

} // namespace varnel::vexa_core
