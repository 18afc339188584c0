#pragma once
// Design-core colours become QColor only here, at paint time. Views resolve a colour against the
// present theme's scheme first; the light preset is only the fallback for colours that were not.

#include "vexa_core/color/core_color.h"

#include <QColor>
#include <QString>
#include <optional>

namespace varnel::vexa_kit {

struct CoreColorToToolkit {
    // StateError for a token colour that even the light preset leaves unresolved.
    static QColor toValue(const vexa_core::CoreColor& color);
    static std::optional<QColor> toValue(const std::optional<vexa_core::CoreColor>& color);
    // "#rrggbb", lower case; alpha dropped.
    static QString toHex(const QColor& color);
};

} // namespace varnel::vexa_kit
