/*
 * Turns a view's scroll extents and offset into a percentage report, the slider texts built from
 * that report, and the offset a single step leads to. The report goes through integer percent,
 * while the step works on the raw metrics, so rounding never enters the scroll target. All
 * functions are stateless.
 */
#include "vexa_kit/scroll/scrollbar_position.h"

#include "vexa_core/component/contracts/scrollbar/scrollbar_percent.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <ostream>

namespace varnel::vexa_kit {

QString ScrollbarPositionReport::toString() const
{
    return QStringLiteral("ScrollbarPositionReport(percent: %1, scrollable: %2)")
            .arg(percent)
            .arg(scrollable ? QStringLiteral("true") : QStringLiteral("false"));
}

size_t qHash(const ScrollbarPositionReport& report, size_t seed)
{
    return qHashMulti(seed, report.percent, report.scrollable);
}

void PrintTo(const ScrollbarPositionReport& report, std::ostream* out)
{
    *out << report.toString().toStdString();
}

ScrollbarPositionReport scrollbarReport(const ScrollMetrics& metrics)
{
    if (!metrics.minimum || !metrics.maximum || !metrics.offset)
        return {};
    const double extent = *metrics.maximum - *metrics.minimum;
    // Written as !(extent > 0) so that NaN is rejected along with zero and negative extents.
    if (!std::isfinite(extent) || !(extent > 0))
        return {};
    // The minimum need not be 0, so the offset is measured from it.
    return {vexa_core::scrollbarPercentOfAxis(*metrics.offset - *metrics.minimum, extent), true};
}

ScrollbarSliderValues scrollbarSliderValues(const ScrollbarPositionReport& report)
{
    const auto text = [](int p) { return QStringLiteral("%1%").arg(p); };
    ScrollbarSliderValues values{text(report.percent), std::nullopt, std::nullopt};
    // The neighbour is capped: 95 offers 100%, not 105%.
    if (report.scrollable && report.percent < 100)
        values.increased = text(std::min(report.percent + 10, 100));
    if (report.scrollable && report.percent > 0)
        values.decreased = text(std::max(report.percent - 10, 0));
    return values;
}

std::optional<double> scrollbarStepTarget(const ScrollMetrics& metrics, int direction)
{
    if (!metrics.minimum || !metrics.maximum || !metrics.offset)
        return std::nullopt;
    const double extent = *metrics.maximum - *metrics.minimum;
    if (!(extent > 0))
        return std::nullopt;
    // With extents 0 to 500 and offset 480, +1 aims at 530 and is held at 500; -1 gives 430.
    return std::clamp(*metrics.offset + direction * extent * 0.1, *metrics.minimum, *metrics.maximum);
}

} // namespace varnel::vexa_kit
