#pragma once
// One theme offered by the ThemeController: a swatch of vertical stripes (the primary colour, then the
// surface colour when there is one) with a label. Whether it is enabled takes no part in equality.

#include "vexa_core/color/core_color.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

struct CoreThemeOption {
    QString label;
    CoreColor primaryColor;
    std::optional<CoreColor> surfaceColor = std::nullopt;
    bool enabled = true;

    bool operator==(const CoreThemeOption& other) const
    {
        return label == other.label && primaryColor == other.primaryColor && surfaceColor == other.surfaceColor;
    }
};

// Over the compared fields only, so equal options hash alike.
size_t qHash(const CoreThemeOption& option, size_t seed = 0);
void PrintTo(const CoreThemeOption& option, std::ostream* out);

} // namespace varnel::vexa_core
