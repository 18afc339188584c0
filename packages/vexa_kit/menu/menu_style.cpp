/*
 * Works out a menu's look in layers: built-in defaults, then the changes for a glass surface, then
 * the caller's style, each merged over the one before. The label row measures are taken from the
 * merged item style, so that merge has to come first.
 */
#include "vexa_kit/menu/menu_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"

#include <array>
#include <limits>

namespace varnel::vexa_kit {

using namespace vexa_core;

CoreMenuStyle nestedMenuStyle()
{
    // The zeros are set on purpose: a field left unset would keep the default of the menu it is
    // merged into, such as the minimum width of 240, and the infinite maximum lifts the limit of
    // 280.
    return CoreMenuStyle{.popupStyle = CorePopupStyle{
                                 .padding = CoreEdgeInsets(0, 0, 0, 0),
                                 .borderRadius = CoreBorderRadius{0, 0, 0, 0},
                                 .borderWidth = 0,
                                 .backgroundColor = CoreColor(0),
                                 .borderColor = CoreColor(0),
                                 .boxShadow = CoreShadowLayers{},
                                 .minWidth = 0,
                                 .maxWidth = std::numeric_limits<double>::infinity(),
                         }};
}

ResolvedMenu resolveMenu(const ThemeData& theme, const std::optional<CoreMenuStyle>& callerStyle)
{
    static constexpr std::array<CoreColorToken, 1> outlineFallback{CoreColorTokens::outline};
    const double s = theme.scaling();
    const CoreMenuStyle chain = resolveStyleChain(CoreMenuStyle{}, {std::nullopt, callerStyle});
    const auto surface = theme.surfaceFor(CoreSurfaceRole::functional);
    const bool glass = surface && surface->type == SurfaceType::glass;
    ResolvedMenu r;

    CorePopupStyle popup{.padding = CoreEdgeInsets(6, 6, 6, 6), .minWidth = 240, .maxWidth = 280, .spacing = 2};
    if (glass)
        popup = popup.merge(CorePopupStyle{.padding = CoreEdgeInsets(8, 8, 8, 8), .borderRadius = CoreBorderRadius{24, 24, 24, 24}});
    // The caller wins field by field: on glass, a caller who sets only a padding of 4 gets that
    // padding with the glass radius of 24 and the default widths of 240 to 280.
    r.popupStyle = popup.merge(chain.popupStyle);

    CoreMenuItemStyle item{.borderRadius = CoreBorderRadius{8, 8, 8, 8}};
    if (glass)
        item = item.merge(CoreMenuItemStyle{.borderRadius = CoreBorderRadius{16, 16, 16, 16}});
    // Rows start from a radius of 8, or 16 on glass, unless the caller sets one.
    r.itemStyle = item.merge(chain.itemStyle);
    r.nestedMenuStyle = nestedMenuStyle();

    // The label rows line up with the `sm` rows unless the item style says otherwise.
    const CoreEdgeInsets padding = r.itemStyle.padding.value_or(CoreEdgeInsets(8, 6, 8, 6));
    r.labelRowPadding = CoreEdgeInsetsToToolkit::toGeometry(padding, theme.geometry()).margins * s;
    // The bottom does not follow the item padding: at a scaling of 1.5 it is 6.
    r.labelRowPadding.setBottom(4 * s);
    // Falls back to 8 when either the gap style or its size is unset.
    r.labelRowGap = r.itemStyle.gapStyle && r.itemStyle.gapStyle->size ? *r.itemStyle.gapStyle->size : 8;
    r.labelTextStyle = CoreTextStyleToToolkit::toValue(
            CoreTextStyle{.role = CoreTextStyleToken::labelSmall}, theme,
            CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(CoreColorTokens::onSurfaceSubtle))));
    r.dividerStyle = CoreDividerStyle{.color = CoreColor::fromToken(CoreColorTokens::outlineVariant, 1.0, outlineFallback)};
    r.dividerPadding = QMarginsF(0, 4 * s, 0, 4 * s);
    r.leadingSlotWidth = 16 * s;
    r.submenuIndent = 16 * s;
    return r;
}

} // namespace varnel::vexa_kit
