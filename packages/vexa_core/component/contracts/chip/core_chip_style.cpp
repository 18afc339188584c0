/*
 * Supplies the two default layers a chip starts from: a row of measures and text roles for each
 * size, and a shape layer merged after it. Both live in function-local statics, so the references
 * handed out stay valid for the rest of the run. Neither layer sets the chip's own colours, which
 * leaves those to be computed from variant, colour and state.
 */
#include "vexa_core/component/contracts/chip/core_chip_style.h"

#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreChipStyle, VARNEL_CORE_CHIP_STYLE_FIELDS)

namespace {

using style_rows::radius;

// The general, leading and trailing icon styles share one size. Fields left out, such as the
// border width, stay unset for another layer to supply. Designated initialisers must keep the
// order of the field list.
CoreChipStyle sizeRow(double corner, double horizontal, double height, double gap, double iconSize,
                      const CoreTextStyleToken& label, const CoreTextStyleToken& counter, CoreButtonStyle removeButton)
{
    const CoreIconStyle icon{.size = iconSize};
    return CoreChipStyle{
            .borderRadius = radius(corner),
            .padding = style_rows::symmetric(horizontal, 2),
            .height = height,
            .gapStyle = CoreGapStyle{.size = gap},
            .iconStyle = icon,
            .labelStyle = CoreTextStyle{.role = label},
            .counterStyle = CoreTextStyle{.role = counter},
            .leadingIconStyle = icon,
            .trailingIconStyle = icon,
            .removeButtonStyle = removeButton,
    };
}

} // namespace

const std::map<CoreChipSize, CoreChipStyle>& CoreChipStyle::defaultsBySize()
{
    using Token = CoreTextStyleToken;
    static const std::map<CoreChipSize, CoreChipStyle> rows{
            {CoreChipSize::sm, sizeRow(6, 10, 28, 4, 12, Token::labelSmall, Token::labelXs,
                                       {.borderRadius = radius(6), .height = 16, .width = 16})},
            {CoreChipSize::md, sizeRow(8, 12, 32, 4, 14, Token::labelMedium, Token::labelSmall,
                                       {.height = 18, .width = 18})},
            {CoreChipSize::lg, sizeRow(10, 14, 40, 6, 16, Token::labelLarge, Token::labelMedium,
                                       {.height = 20, .width = 20})},
    };
    return rows;
}

const CoreChipStyle& CoreChipStyle::shapeDefaults(CoreChipShape shape)
{
    static const CoreChipStyle rounded;
    // Holds nothing but the radius, so merging it over the `md` row replaces radius 8 and keeps
    // the height of 32.
    static const CoreChipStyle pill{.borderRadius = radius(style_rows::pill)};
    return shape == CoreChipShape::pill ? pill : rounded;
}

} // namespace varnel::vexa_core
