#pragma once
// Where a scroll view stands, as the scrollbar's accessibility slider reports it, and the slider's
// texts and steps of a tenth of the content.

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_kit {

struct ScrollbarPositionReport {
    int percent = 0;
    bool scrollable = false;

    QString toString() const;
    bool operator==(const ScrollbarPositionReport&) const = default;
};

size_t qHash(const ScrollbarPositionReport& report, size_t seed = 0);
void PrintTo(const ScrollbarPositionReport& report, std::ostream* out);

// The scroll extents and offset as far as they are known.
struct ScrollMetrics {
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::optional<double> offset;
};

// (0, not scrollable) unless all three are known and maximum − minimum is a positive finite number.
ScrollbarPositionReport scrollbarReport(const ScrollMetrics& metrics);

// The slider's value texts ("p%"); an increase only when scrollable below 100, a decrease only when
// scrollable above 0.
struct ScrollbarSliderValues {
    QString value;
    std::optional<QString> increased;
    std::optional<QString> decreased;
    bool operator==(const ScrollbarSliderValues&) const = default;
};

ScrollbarSliderValues scrollbarSliderValues(const ScrollbarPositionReport& report);

// The offset one accessibility step (+1 or −1) scrolls to: a tenth of the extent, kept within it;
// none when a metric is unknown or nothing scrolls.
std::optional<double> scrollbarStepTarget(const ScrollMetrics& metrics, int direction);

} // namespace varnel::vexa_kit
