/*
 * Builds a page header's text styles and spacings from the theme and an optional caller's style.
 * The caller can change only the title's text style; the overline and the spacings depend on the
 * theme alone.
 */
#include "vexa_kit/layout_surface/page_header_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedPageHeader resolvePageHeader(const ThemeData& theme, const std::optional<CorePageHeaderStyle>& style)
{
    const CorePageHeaderStyle chain = resolveStyleChain(CorePageHeaderStyle{}, {std::nullopt, style});
    const double s = theme.scaling();
    ResolvedPageHeader r;
    r.overlineStyle.style = CoreTextStyleToToolkit::toValue(
            CoreTextStyle{.role = CoreTextStyleToken::labelXl, .color = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)},
            theme);
    // Merging lets a caller override part of the title style and keep the rest of these defaults.
    const CoreTextStyle title =
            CoreTextStyle{.role = CoreTextStyleToken::headlineMedium, .color = CoreColor::fromToken(CoreColorTokens::onSurface)}
                    .merge(chain.titleStyle);
    r.titleStyle.style = CoreTextStyleToToolkit::toValue(title, theme);
    // At scaling 1.25 the four measures below come to 5, 20, 10 and 200.
    r.columnSpacing = 4 * s;
    r.titleSpacing = 16 * s;
    r.actionSpacing = 8 * s;
    r.minTitleWidth = 160 * s;
    return r;
}

PageHeaderStyle::PageHeaderStyle(QObject* parent) : ResolvedStyleOf<ResolvedPageHeader>(parent) {}

} // namespace varnel::vexa_kit
