#pragma once
// A gap's extents for the present theme: the style's size (4 when unset) and cross size (none when
// unset), both scaled by the theme.

#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <optional>

namespace varnel::vexa_kit {

struct ResolvedGap {
    double mainAxisExtent = 0;
    std::optional<double> crossAxisExtent;

    bool operator==(const ResolvedGap&) const = default;
};

ResolvedGap resolveGap(const ThemeData& theme, const std::optional<vexa_core::CoreGapStyle>& style);
// The same at a scaling factor, for a gap outside any theme.
ResolvedGap resolveGap(double scaling, const std::optional<vexa_core::CoreGapStyle>& style);

} // namespace varnel::vexa_kit
