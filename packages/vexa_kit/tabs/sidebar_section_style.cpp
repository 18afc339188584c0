/*
 * Combines the heading's defaults, the caller's optional style and the theme into one
 * ResolvedSidebarSection. The caller can change the label style alone; padding and gap start from
 * fixed numbers.
 */
#include "vexa_kit/tabs/sidebar_section_style.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/tabs/sidebar_insets.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedSidebarSection resolveSidebarSection(const ThemeData& theme, bool rightToLeft,
                                             const std::optional<CoreSidebarSectionStyle>& style)
{
    const CoreSidebarSectionStyle chain = resolveStyleChain(CoreSidebarSectionStyle{}, {style});
    // The caller's style is merged last, so the role and colour set here are defaults it can
    // replace.
    const CoreTextStyle text = CoreTextStyle{.role = CoreTextStyleToken::labelSmall,
                                             .color = CoreColor::fromToken(CoreColorTokens::onSurfaceSubtle)}
                                       .merge(chain.labelStyle);
    // The gap is scaled here: 8 at scaling 1.25 gives 10.
    return ResolvedSidebarSection{
            .padding = sidebarPadding(CoreEdgeInsets::directional(10, 12, 8, 4), theme, rightToLeft),
            .contentGap = 8 * theme.scaling(),
            .textStyle = {CoreTextStyleToToolkit::toValue(text, theme)},
    };
}

} // namespace varnel::vexa_kit
