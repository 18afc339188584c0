/*
 * Turns a theme and a caller's optional text style into the font, colours and cursor width of
 * read-only selectable text. resolveSelectableText() works out the values, laying the caller's
 * style over a body-medium, on-surface base. SelectableTextStyle::resolve() passes it the stored
 * text style and reshapes the result into the look that QML reads.
 */
#include "vexa_kit/text/selectable_text_style.h"

#include "vexa_core/component/contracts/selectable_text/core_selectable_text_style.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/theme/default_text_style.h"

namespace varnel::vexa_kit {

using vexa_core::CoreSelectableTextStyle;
using vexa_core::CoreTextStyle;

ResolvedSelectableText resolveSelectableText(const ThemeData& theme, const std::optional<CoreTextStyle>& textStyle)
{
    const std::optional<CoreSelectableTextStyle> style = CoreSelectableTextStyle{.textStyle = textStyle};
    // The empty first entry means that no layer but the caller's contributes here.
    const CoreSelectableTextStyle folded = vexa_core::resolveStyleChain(CoreSelectableTextStyle{}, {std::nullopt, style});
    const auto& scheme = theme.colorScheme();
    const CoreTextStyle base{.role = vexa_core::CoreTextStyleToken::bodyMedium, .color = scheme.onSurface()};
    return ResolvedSelectableText{
        .cursorWidth = 2 * theme.scaling(),
        .selectionColor = CoreColorToToolkit::toValue(scheme.primaryContainer()),
        .textStyle = CoreTextStyleToToolkit::toValue(base.merge(folded.textStyle), theme),
        .cursorColor = CoreColorToToolkit::toValue(scheme.primary()),
    };
}

SelectableTextLook SelectableTextStyle::resolve(const ThemeData& theme) const
{
    const ResolvedSelectableText resolved = resolveSelectableText(theme, textStyle_);
    return SelectableTextLook{
        .font = DefaultTextStyle::fontOf(resolved.textStyle),
        .color = resolved.textStyle.color.value_or(QColor(Qt::black)),
        .selectionColor = resolved.selectionColor,
        .cursorColor = resolved.cursorColor,
        .cursorWidth = resolved.cursorWidth,
    };
}

} // namespace varnel::vexa_kit
