/*
 * Turns the resolver's theme controller values into what QML reads, and hands outlined containers
 * their tile style. Both style objects compute their value in resolve() from the theme and their
 * size. The controller's look carries its own copy of the colour scheme, so an option colour that
 * optionValue() sends out by token name can be looked up later in colorOf(). The swatch bridge
 * passes its record on when the value or the target changes.
 */
#include "vexa_kit/button/theme_controller_style.h"

#include "vexa_kit/button/theme_controller_resolver.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/theme/default_text_style.h"

#include "vexa_core/color/core_color_scheme.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/theme_controller/core_theme_option.h"


namespace varnel::vexa_kit {

using namespace vexa_core;

ThemeControllerStyle::ThemeControllerStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void ThemeControllerStyle::setSize(Size size)
{
    if (size_ == size)
        return;
    update(size_, size);
    emit sizeChanged();
}

ThemeControllerLook ThemeControllerStyle::resolve(const ThemeData& theme) const
{
    // The size crosses over by number, so both enums must list their sizes in the same order.
    const ResolvedThemeController r = resolveThemeController(theme, CoreThemeControllerSize(size_));
    // Only the top left corner becomes discRadius, and the selected label gives just its colour,
    // sharing labelFont. A label style with no colour yields an invalid QColor.
    return ThemeControllerLook{.discSize = r.discSize,
                               .pressedDiscSize = r.pressedDiscSize,
                               .spacing = r.spacing,
                               .minCellWidth = r.minCellWidth,
                               .discRadius = r.discRadius.topLeft,
                               .labelFont = DefaultTextStyle::fontOf(r.labelStyle),
                               .labelColor = r.labelStyle.color.value_or(QColor()),
                               .selectedLabelColor = r.selectedLabelStyle.color.value_or(QColor()),
                               .labelGap = r.labelGap,
                               .scheme = std::make_shared<const ResolvedColorScheme>(theme.colorScheme())};
}

bool ThemeControllerLook::operator==(const ThemeControllerLook& other) const
{
    // resolve() allocates a new scheme each time, so comparing pointers alone would report a
    // change on every pass. Contents are compared when both exist; otherwise the schemes match
    // only if both are null.
    const bool sameScheme = scheme && other.scheme ? *scheme == *other.scheme : scheme == other.scheme;
    return sameScheme && discSize == other.discSize && pressedDiscSize == other.pressedDiscSize
           && spacing == other.spacing && minCellWidth == other.minCellWidth && discRadius == other.discRadius
           && labelFont == other.labelFont && labelColor == other.labelColor
           && selectedLabelColor == other.selectedLabelColor && labelGap == other.labelGap;
}

QColor ThemeControllerStyle::colorOf(const QVariant& color, const ThemeControllerLook& look) const
{
    // Token names go first; text that matches none, such as "#ff0000", falls through to Qt's own
    // conversion, and unreadable text ends as an invalid colour.
    if (color.typeId() == QMetaType::QString && look.scheme) {
        const QString name = color.toString();
        for (const CoreColorToken& token : CoreColorTokens::all())
            if (token.name() == name)
                return CoreColorToToolkit::toValue(look.scheme->resolve(CoreColor::fromToken(token)));
    }
    return color.value<QColor>();
}

QVariantMap ThemeControllerStyle::optionValue(const CoreThemeOption& option)
{
    const auto colourValue = [](const CoreColor& color) -> QVariant {
        // A token goes out by name so that it follows the scheme used at lookup; a plain colour is
        // converted here and stays fixed.
        if (color.token())
            return color.token()->name();
        return CoreColorToToolkit::toValue(color);
    };
    QVariantMap value{{QStringLiteral("label"), option.label},
                      {QStringLiteral("primaryColor"), colourValue(option.primaryColor)}};
    if (option.surfaceColor)
        value.insert(QStringLiteral("surfaceColor"), colourValue(*option.surfaceColor));
    return value;
}

bool ThemeTileRecord::operator==(const ThemeTileRecord& other) const
{
    if (!style || !other.style)
        return style == other.style;
    return *style == *other.style;
}

ThemeSwatchTile::ThemeSwatchTile(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &ThemeSwatchTile::apply);
}

void ThemeSwatchTile::setTarget(OutlinedContainerStyle* target)
{
    if (target_ == target)
        return;
    target_ = target;
    emit inputsChanged();
    // The target plays no part in resolve(), so no value change would bring the record over; it is
    // handed on here.
    apply();
}

void ThemeSwatchTile::setKind(Kind kind)
{
    if (kind_ == kind)
        return;
    update(kind_, kind);
    emit inputsChanged();
}

void ThemeSwatchTile::setSize(ThemeControllerStyle::Size size)
{
    if (size_ == size)
        return;
    update(size_, size);
    emit inputsChanged();
}

ThemeTileRecord ThemeSwatchTile::resolve(const ThemeData& theme) const
{
    const ResolvedThemeController r = resolveThemeController(theme, CoreThemeControllerSize(size_));
    // tile refers into the local r, so the record must take its own copy before returning.
    const CoreOutlinedContainerStyle& tile = kind_ == Selected    ? r.selectedTile
                                             : kind_ == Highlight ? r.highlightTile
                                                                  : r.restTile;
    return {std::make_shared<const CoreOutlinedContainerStyle>(tile)};
}

void ThemeSwatchTile::apply()
{
    if (target_ && value().style)
        target_->setStyle(*value().style);
}

} // namespace varnel::vexa_kit
