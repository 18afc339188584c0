/*
 * Layers a label's text style: the size's default row first, the caller's style over it, then
 * conversion for the theme.
 */
#include "vexa_kit/form/form_label_resolver.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedFormLabel resolveFormLabel(const ThemeData& theme, bool enabled, const std::optional<CoreFormLabelStyle>& style,
                                   CoreComponentSize size)
{
    const CoreFormLabelStyle chain = resolveStyleChain(CoreFormLabelStyle{}, {std::nullopt, style});
    // The row is dereferenced unchecked, so sizeDefaults() must set a text style for every size.
    const CoreTextStyle& row = *CoreFormLabelStyle::sizeDefaults(size).textStyle;
    CoreTextStyle text;
    if (enabled) {
        text = row.merge(chain.textStyle);
    } else {
        // The disabled colour also covers a colour the caller's text style sets.
        const CoreColor disabled = chain.disabledColor.value_or(CoreColor::fromToken(CoreColorTokens::disabledContent));
        text = row.copyWith({.color = disabled});
        // The caller's style is recoloured before the merge, because its own colour would
        // otherwise replace the disabled one already in the row.
        if (chain.textStyle)
            text = text.merge(chain.textStyle->copyWith({.color = disabled}));
    }
    return {CoreTextStyleToToolkit::toValue(text, theme)};
}

} // namespace varnel::vexa_kit
