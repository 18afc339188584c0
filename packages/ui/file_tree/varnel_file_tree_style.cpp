/*
 * Builds the tree's styles as partial sets of fields, so that one can be laid over another.
 * varnelFileTreeStyle merges a caller's style into the base, and the explorer's style is meant to
 * be passed through it.
 */
#include "ui/file_tree/varnel_file_tree_style.h"

#include "ui/theme/varnel_fonts.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style_token.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreEdgeInsets;
using vexa_core::CoreTextStyle;

constexpr quint32 kSelectedRow = 0xFF31353C;
constexpr quint32 kTreeLabel = 0xFFB1B5BA;
constexpr quint32 kTreeSelectedLabel = 0xFFF4F5F6;

CoreTextStyle explorerText(quint32 color)
{
    // Both label styles come from here, so selecting a row changes its text colour but not its
    // metrics.
    return CoreTextStyle{.fontSize = 12,
                         .lineHeightPx = 21,
                         .fontWeight = 400,
                         .letterSpacing = 0,
                         .fontFamily = VarnelFonts::monoFamily(),
                         .color = CoreColor(color)};
}

} // namespace

vexa_core::CoreTreeStyle varnelFileTreeBaseStyle()
{
    return vexa_core::CoreTreeStyle{
            .hoverRowColor = CoreColor::fromToken(vexa_core::CoreColorTokens::surfaceContainerHigh),
            .rowPadding = CoreEdgeInsets::directional(4, 0, 4, 0),
            .labelStyle = CoreTextStyle{.role = vexa_core::CoreTextStyleToken::labelMedium},
    };
}

vexa_core::CoreTreeStyle varnelExplorerTreeStyle()
{
    // The 21 px text line fits the 28 px row, and with the gap of 8 rows start 36 px apart. No
    // hover colour is set, so the base style's remains.
    return vexa_core::CoreTreeStyle{
            .selectedRowColor = CoreColor(kSelectedRow),
            .rowPadding = CoreEdgeInsets::directional(6, 0, 6, 0),
            .rowHeight = 28,
            .rowGap = 8,
            .indent = 0,
            .labelStyle = explorerText(kTreeLabel),
            .selectedLabelStyle = explorerText(kTreeSelectedLabel),
    };
}

vexa_core::CoreTreeStyle varnelFileTreeStyle(const std::optional<vexa_core::CoreTreeStyle>& style)
{
    // Fields set in `style` win: the explorer's padding of 6 replaces the base's 4.
    return varnelFileTreeBaseStyle().merge(style);
}

} // namespace varnel::ui
