/*
 * Builds a toolkit style in a fixed order: the role is merged in first, because the colour,
 * size-dependent metrics, weight and font family are all read from the merged style. Sizes stay
 * unset where the merged style has none, but a font family is always filled in.
 */
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::vexa_kit {

using vexa_core::CoreTextStyle;

namespace {

const QString kPretendard = QStringLiteral("Pretendard");
const QString kGeistSans = QStringLiteral("packages/vexa_kit/GeistSans");
const QString kGeistMonoFamily = QStringLiteral("Geist Mono");
const QString kGeistMono = QStringLiteral("packages/vexa_kit/GeistMono");

} // namespace

std::optional<int> CoreTextStyleToToolkit::fontWeightFromInt(const std::optional<int>& weight)
{
    if (!weight)
        return std::nullopt;
    // Both tests are needed: 450 lies in range but is no multiple of 100, and 1000 is a multiple
    // but out of range. Both become 400.
    return *weight >= 100 && *weight <= 900 && *weight % 100 == 0 ? *weight : 400;
}

int CoreFontWeightExt::weight(int weight)
{
    // Dereferencing is valid because only an unset input gives an unset result.
    return *CoreTextStyleToToolkit::fontWeightFromInt(weight);
}

ToolkitTextStyle CoreTextStyleToToolkit::toValue(const CoreTextStyle& style, const ThemeData& theme,
                                                 const std::optional<QColor>& color)
{
    CoreTextStyle merged = style;
    if (style.role) {
        CoreTextStyle own = style;
        // The role is resolved on its own, then cleared here so that the merge adds just the
        // style's other fields.
        own.role = std::nullopt;
        merged = theme.typography().resolve(CoreTextStyle{.role = style.role}).merge(own);
    }

    ToolkitTextStyle result;
    // A colour given by the caller wins and is not resolved through the scheme.
    if (color)
        result.color = color;
    else if (merged.color)
        result.color = CoreColorToToolkit::toValue(theme.colorScheme().resolve(*merged.color));
    result.fontSize = merged.fontSize;
    if (merged.letterSpacing && merged.fontSize)
        result.letterSpacing = *merged.letterSpacing * *merged.fontSize;
    // A pixel line height takes precedence over the multiple: 24 at size 16 gives 1.5. With no
    // size or a zero size the height stays unset.
    if (merged.lineHeightPx) {
        if (merged.fontSize && *merged.fontSize != 0)
            result.height = *merged.lineHeightPx / *merged.fontSize;
    } else {
        result.height = merged.lineHeight;
    }
    result.fontWeight = fontWeightFromInt(merged.fontWeight);

    const QString family = merged.fontFamily.value_or(kPretendard);
    result.fontFamily = family;
    if (family == kPretendard)
        result.fontFamilyFallback = {kGeistSans};
    else if (family == kGeistMonoFamily)
        result.fontFamilyFallback = {kGeistMono, kPretendard};
    else
        result.fontFamilyFallback = {kPretendard, kGeistSans};
    return result;
}

} // namespace varnel::vexa_kit
