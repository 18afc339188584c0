/*
 * Turns a compact table of numbers into one button style per size and answers questions about
 * padding, radius, label and icon size from it. The styles are built together on first use and
 * shared. The helpers combine a caller's optional override with the size's row, and they
 * dereference row fields unchecked, so `buildSizeStyle` must keep setting them.
 */
#include "vexa_core/component/contracts/button/core_button_style.h"

#include "vexa_core/component/core_style_impl.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreButtonStyle, VARNEL_CORE_BUTTON_STYLE_FIELDS)

namespace {

struct SizeRow {
    double radius, height, horizontal, vertical, gap;
    CoreTextStyleToken label;
    double sideIcon, iconOnly;
};

// Columns follow the members of `SizeRow`, and rows follow the numeric order of
// `CoreComponentSize`, which `sizeStyle` uses as an index.
constexpr std::array<SizeRow, 6> sizeRows{{
    {6, 24, 8, 2, 4, CoreTextStyleToken::labelSmall, 12, 14},
    {8, 32, 12, 4, 6, CoreTextStyleToken::labelMedium, 14, 16},
    {10, 40, 16, 8, 6, CoreTextStyleToken::labelLarge, 16, 18},
    {12, 48, 20, 10, 6, CoreTextStyleToken::labelXl2, 18, 20},
    {14, 56, 24, 12, 8, CoreTextStyleToken::labelXl2, 20, 24},
    {16, 64, 28, 14, 8, CoreTextStyleToken::labelXl2, 24, 28},
}};

CoreButtonStyle buildSizeStyle(const SizeRow& row)
{
    return CoreButtonStyle{
            .borderRadius = CoreBorderRadius{row.radius, row.radius, row.radius, row.radius},
            .height = row.height,
            .padding = CoreEdgeInsets(row.horizontal, row.vertical, row.horizontal, row.vertical),
            .gapStyle = CoreGapStyle{.size = row.gap},
            .labelStyle = CoreTextStyle{.role = row.label},
            .leadingIconStyle = CoreIconStyle{.size = row.sideIcon},
            .trailingIconStyle = CoreIconStyle{.size = row.sideIcon},
            .iconOnlyStyle = CoreIconStyle{.size = row.iconOnly},
    };
}

// An absent style and a style without a size both come back as `nullopt`, so callers test once.
std::optional<double> iconSize(const std::optional<CoreIconStyle>& style)
{
    return style ? style->size : std::nullopt;
}

} // namespace

const CoreButtonStyle& CoreButtonStyle::sizeStyle(CoreComponentSize size)
{
    static const std::array<CoreButtonStyle, 6> styles = [] {
        std::array<CoreButtonStyle, 6> built;
        for (std::size_t index = 0; index < sizeRows.size(); ++index)
            built[index] = buildSizeStyle(sizeRows[index]);
        return built;
    }();
    return styles.at(std::size_t(size));
}

CoreEdgeInsets CoreButtonStyle::paddingFor(std::optional<double> horizontal, CoreComponentSize size)
{
    const CoreEdgeInsets row = *sizeStyle(size).padding;
    // On the 40-high row, a horizontal of 20 changes (16, 8, 16, 8) to (20, 8, 20, 8). The test is
    // for presence, so an explicit 0 removes the side padding instead of falling back to the row.
    return horizontal ? row.copyWith({.left = horizontal, .right = horizontal}) : row;
}

CoreBorderRadius CoreButtonStyle::borderRadiusForSize(CoreComponentSize size) { return *sizeStyle(size).borderRadius; }

CoreTextStyle CoreButtonStyle::labelStyleFor(const std::optional<CoreTextStyle>& labelStyle, CoreComponentSize size)
{
    // The row is the base and the caller's style goes over it, so a caller who sets only a weight
    // keeps the size's role.
    return sizeStyle(size).labelStyle->merge(labelStyle);
}

double CoreButtonStyle::iconSizeFor(CoreComponentSize size, bool iconOnly, const std::optional<CoreIconStyle>& leading,
                                    const std::optional<CoreIconStyle>& trailing,
                                    const std::optional<CoreIconStyle>& iconOnlyStyle)
{
    // `iconOnlyStyle` counts only for an icon-only button; otherwise it is ignored.
    if (iconOnly) {
        if (const auto own = iconSize(iconOnlyStyle))
            return *own;
    }
    // Side icon sizes come before the row even for an icon-only button: with no size of its own
    // and a trailing size of 22, it gets 22. Leading wins over trailing when both are set.
    if (const auto side = iconSize(leading).has_value() ? iconSize(leading) : iconSize(trailing))
        return *side;
    const CoreButtonStyle& row = sizeStyle(size);
    // The leading style can stand for both sides because `buildSizeStyle` gives them the same
    // size. The 40-high row yields 18 for icon-only and 16 otherwise.
    return *(iconOnly ? row.iconOnlyStyle : row.leadingIconStyle)->size;
}

} // namespace varnel::vexa_core
