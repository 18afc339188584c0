#include "vexa_core/typography/core_heading_sizes.h"

#include "core/base/failures.h"

#include <QHashFunctions>

namespace varnel::vexa_core {

double CoreHeadingSizes::sizeOf(const CoreTextStyleToken& token) const
{
    if (token == CoreTextStyleToken::displayLarge)
        return displayLarge;
    if (token == CoreTextStyleToken::displayMedium)
        return displayMedium;
    if (token == CoreTextStyleToken::displaySmall)
        return displaySmall;
    if (token == CoreTextStyleToken::headlineLarge)
        return headlineLarge;
    if (token == CoreTextStyleToken::headlineMedium)
        return headlineMedium;
    if (token == CoreTextStyleToken::headlineSmall)
        return headlineSmall;
    throw core::InvalidArgumentError(QStringLiteral("token"), token.toString(),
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
