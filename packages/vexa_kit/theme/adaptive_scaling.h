#pragma once
// Three factors by which a framed surface re-scales the theme below it: radii, lengths and text
// (text sizes and icon sizes). A factor of exactly 1.0 leaves its fields untouched.
//
// Immutable value.

#include "vexa_core/typography/core_typography.h"
#include "vexa_kit/theme/theme_data.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct AdaptiveScaling {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(double radiusScaling MEMBER radiusScaling)
    Q_PROPERTY(double sizeScaling MEMBER sizeScaling)
    Q_PROPERTY(double textScaling MEMBER textScaling)

public:
    double radiusScaling = 1;
    double sizeScaling = 1;
    double textScaling = 1;

    ThemeData scale(const ThemeData& theme) const;
    vexa_core::CoreTypography scaleTypography(const vexa_core::CoreTypography& typography) const;
    // What the application's framed surfaces use for every theme.
    static AdaptiveScaling defaultScaling(const ThemeData&) { return {}; }

    bool operator==(const AdaptiveScaling&) const = default;
};

} // namespace varnel::vexa_kit
