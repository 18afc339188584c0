/*
 * Works out the size, colour and SVG text an icon is drawn with. The setters each change one field
 * of the icon's own style or of the ambient values; resolve then hands both, with the icon data,
 * to resolveIcon, which takes each value from the first source that has one.
 */
#include "vexa_kit/icons/icon_style.h"

#include "vexa_core/component/core_style.h"
#include "vexa_core/icon/core_icon_stroke.h"
#include "vexa_core/icon/icon_svg_text.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/theme/theme_data.h"

namespace varnel::vexa_kit {

using vexa_core::CoreColor;
using vexa_core::CoreIconStyle;

namespace {

constexpr double kDefaultIconSize = 24;

} // namespace

ResolvedIcon resolveIcon(const ThemeData& theme, const AmbientIconTheme& ambient,
                         const std::optional<vexa_core::IconSvgData>& data, const std::optional<CoreIconStyle>& style)
{
    const CoreIconStyle folded = vexa_core::resolveStyleChain(CoreIconStyle{}, {std::nullopt, style});
    const auto& scheme = theme.colorScheme();
    const double size = folded.size.value_or(ambient.size.value_or(kDefaultIconSize));
    // The style's colour can depend on the scheme and is resolved through it; the ambient one is
    // already a plain QColor and is used as it is.
    const QColor color = folded.color ? CoreColorToToolkit::toValue(scheme.resolve(*folded.color))
            : ambient.color           ? *ambient.color
                                      : CoreColorToToolkit::toValue(scheme.resolve(scheme.onSurface()));
    ResolvedIcon resolved{size * theme.scaling(), color, std::nullopt};
    if (data) {
        // The stroke sees the unscaled size and the document the scaled one: at size 24 and
        // scaling 1.5, the stroke is adapted for 24 and the SVG is 36 wide and high.
        const QString body = vexa_core::CoreIconStroke::apply(data->body, data->width, size);
        resolved.svg = vexa_core::buildSvgString(body, data->width, data->height, resolved.size);
    }
    return resolved;
}

QColor IconStyle::color() const
{
    // An invalid QColor stands for "unset", the same value that setColor turns back into no
    // colour.
    return style_.color ? CoreColorToToolkit::toValue(*style_.color) : QColor();
}

void IconStyle::setColor(const QColor& color)
{
    // An invalid colour (QML's undefined) leaves the colour to the icon theme.
    setStyle(style_.color, color.isValid() ? std::optional<CoreColor>(CoreColor(color.rgba())) : std::nullopt);
}

void IconStyle::setAmbientColor(const QColor& color)
{
    setAmbient(ambient_.color, color.isValid() ? std::optional<QColor>(color) : std::nullopt);
}

ResolvedIcon IconStyle::resolve(const ThemeData& theme) const
{
    return resolveIcon(theme, ambient_, icon_.data, style_);
}

} // namespace varnel::vexa_kit
