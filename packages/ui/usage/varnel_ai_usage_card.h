#pragma once
// The texts and bar fraction of the compact "이번 달 AI 사용량" card, from the budget use its
// caller passes (absent while unknown).

#include <QString>
#include <optional>

namespace varnel::ui {

class VarnelAiUsageCard {
public:
    // "37%", or a dash while the use is unknown.
    static QString percentText(std::optional<qint64> percent);
    // The bar's fill, clamped to 0..1; empty without a ratio.
    static double fraction(std::optional<double> ratio);
    // What the budget bar reads out as its value.
    static QString barValue(std::optional<qint64> percent);
};

} // namespace varnel::ui
