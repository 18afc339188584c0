#pragma once
// How loading placeholders look and move in a window, made from the theme in force: they pulse
// between the theme's primary colour at 5 % and at 10 % of its alpha, one leg each way, and a
// content switch fades over its own duration along a linear curve; both durations pass the
// reduced-motion rule. Text placeholders are bars rounded by half their line height.

#include "vexa_kit/theme/theme_data.h"

#include <QColor>
#include <QMetaType>
#include <chrono>

namespace varnel::vexa_kit {

struct PlaceholderConfig {
    Q_GADGET
    Q_PROPERTY(QColor low MEMBER low)
    Q_PROPERTY(QColor high MEMBER high)
    Q_PROPERTY(int pulseMs MEMBER pulseMs)
    Q_PROPERTY(int switchMs MEMBER switchMs)

public:
    // The pulse's two ends.
    QColor low;
    QColor high;
    // One leg of the pulse, and the switch between placeholder and content; 0 under reduced motion.
    int pulseMs = 0;
    int switchMs = 0;

    static PlaceholderConfig of(const ThemeData& theme, bool reducedMotion);
    // The pulse `elapsed` after it started: low to high over one leg, back over the next, again and
    // again; `low` when it does not move.
    QColor colorAt(std::chrono::milliseconds elapsed) const;
    static double textRadius(double lineHeight) { return lineHeight / 2; }

    bool operator==(const PlaceholderConfig&) const = default;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::PlaceholderConfig)
