#pragma once
// One font size per heading role (the display and headline roles, in role order): what a viewport
// tier makes of the headings.

#include "vexa_core/component/contracts/breakpoint/breakpoint_tier.h"
#include "vexa_core/typography/core_text_style_token.h"

#include <QtGlobal>
#include <optional>

namespace varnel::vexa_core {

struct CoreHeadingSizes {
    double displayLarge = 0;
    double displayMedium = 0;
    double displaySmall = 0;
    double headlineLarge = 0;
    double headlineMedium = 0;
    double headlineSmall = 0;

    // The size of a heading role (matched by name); InvalidArgumentError "token" for any other role.
    double sizeOf(const CoreTextStyleToken& token) const;

    // The sizes of a tier; none for desktop, whose headings keep the default scale's sizes.
    static std::optional<CoreHeadingSizes> forTier(CoreBreakpointTier tier);

    bool operator==(const CoreHeadingSizes&) const = default;
};

size_t qHash(const CoreHeadingSizes& sizes, size_t seed = 0);

} // namespace varnel::vexa_core
