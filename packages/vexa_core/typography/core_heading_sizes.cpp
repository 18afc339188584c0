/*
 * Supplies the heading font sizes of the mobile and tablet tiers and looks one of them up by role
 * token. Desktop yields no sizes, so a caller has to fall back to the default type scale.
 */
#include "vexa_core/typography/core_heading_sizes.h"

#include "base/failures.h"

#include <QHashFunctions>
#include <iterator>

namespace varnel::vexa_core {

double CoreHeadingSizes::sizeOf(const CoreTextStyleToken& token) const
{
    // The heading roles are the first six roles, in this order.
    const double sizes[] = {displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium, headlineSmall};
    // Tokens compare by name, so the position in values() ties a token to its size:
    // "headline-large" matches at i = 3 and reads the fourth entry, 24 on mobile.
    for (size_t i = 0; i < std::size(sizes); ++i) {
        if (token == CoreTextStyleToken::values()[i])
            return sizes[i];
    }
    throw varnel::InvalidArgumentError(QStringLiteral("token"), token.toString(),
                                     QStringLiteral("not a heading role — a viewport tier sizes display and headline only"));
}

std::optional<CoreHeadingSizes> CoreHeadingSizes::forTier(CoreBreakpointTier tier)
{
    switch (tier) {
    case CoreBreakpointTier::mobile: return CoreHeadingSizes{36, 32, 28, 24, 20, 16};
    case CoreBreakpointTier::tablet: return CoreHeadingSizes{44, 40, 36, 28, 24, 20};
    case CoreBreakpointTier::desktop: break;
    }
    return std::nullopt;
}

size_t qHash(const CoreHeadingSizes& sizes, size_t seed)
{
    return qHashMulti(seed, sizes.displayLarge, sizes.displayMedium, sizes.displaySmall, sizes.headlineLarge,
                      sizes.headlineMedium, sizes.headlineSmall);
}

} // namespace varnel::vexa_core
