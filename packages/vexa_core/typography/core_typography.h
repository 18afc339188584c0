#pragma once
// The type scale of a theme: one text style per typography role, in role order. The default scale is
// the reference for all size arithmetic, including the heading sizes per viewport tier.
//
// Immutable value; the default scale is built on first read and shared.

#include "vexa_core/component/contracts/breakpoint/breakpoint_tier.h"
#include "vexa_core/typography/core_text_style.h"
#include "vexa_core/typography/core_text_style_token.h"

#include <functional>
#include <iosfwd>

namespace varnel::vexa_core {

// X(field), in role order: the field's index is its token's index.
#define VARNEL_CORE_TYPOGRAPHY_ROLES(X)                                                                  \
    X(displayLarge) X(displayMedium) X(displaySmall) X(headlineLarge) X(headlineMedium) X(headlineSmall) \
    X(titleLarge) X(titleMedium) X(titleSmall) X(bodyLarge) X(bodyMedium) X(bodySmall) X(bodyXs)       \
    X(labelXl2) X(labelXl) X(labelLarge) X(labelMedium) X(labelSmall) X(labelXs) X(codeXs) X(codeSm)   \
    X(codeMd)

struct CoreTypography {
#define VARNEL_TYPOGRAPHY_FIELD(name) CoreTextStyle name;
    VARNEL_CORE_TYPOGRAPHY_ROLES(VARNEL_TYPOGRAPHY_FIELD)
#undef VARNEL_TYPOGRAPHY_FIELD

    // The design system's scale.
    static const CoreTypography& defaultScale();

    // The style of a role: what the role token's resolver yields.
    const CoreTextStyle& styleOf(const CoreTextStyleToken& role) const;

    // `fn` applied to every role's style, once per role in role order.
    CoreTypography map(const std::function<CoreTextStyle(const CoreTextStyle&)>& fn) const;
    // Sizes and pixel line heights of every role multiplied.
    CoreTypography scale(double factor) const;
    // The style a role-naming style stands for: the role's style, with the given style's colour when
    // it has one. The given style's other fields are left to the caller to merge over the result.
    CoreTextStyle resolve(const CoreTextStyle& style) const;
    // The heading roles resized from tier `from` to `tier` by the ratio of the reference sizes of the
    // two tiers, so an earlier scaling survives; a tracking that follows the tracking rule is re-read
    // at the new size, a tracking a style set for itself is kept.
    CoreTypography atTier(CoreBreakpointTier tier, CoreBreakpointTier from = CoreBreakpointTier::desktop) const;

    bool operator==(const CoreTypography& other) const;

private:
    // `fn` replaces the six heading roles; the other roles are copied.
    CoreTypography mapRoles(const std::function<CoreTextStyle(const CoreTextStyleToken&, const CoreTextStyle&)>& fn) const;
};

size_t qHash(const CoreTypography& typography, size_t seed = 0);
void PrintTo(const CoreTypography& typography, std::ostream* out);

} // namespace varnel::vexa_core
