/*
 * Converts the held theme value into the Qt colour, font and number types that QML bindings read.
 * Each getter computes its result afresh from data_, which is set in the constructor and not
 * changed here, so the properties can be declared CONSTANT.
 */
#include "vexa_kit/theme/theme_object.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/theme/default_text_style.h"

namespace varnel::vexa_kit {

ThemeObject::ThemeObject(ThemeData data, QObject* parent) : QObject(parent), data_(std::move(data)) {}

// The one argument names both the getter and the scheme's accessor, so the two must be spelled
// alike. The accessor's result goes through the scheme's resolve before it becomes a QColor.
#define VARNEL_THEME_COLOR(name) \
    QColor ThemeObject::name() const { return CoreColorToToolkit::toValue(data_.colorScheme().resolve(data_.colorScheme().name())); }
VARNEL_THEME_COLOR(surface)
VARNEL_THEME_COLOR(onSurface)
VARNEL_THEME_COLOR(surfaceContainerLowest)
VARNEL_THEME_COLOR(surfaceContainerLow)
VARNEL_THEME_COLOR(surfaceContainerHigh)
VARNEL_THEME_COLOR(onSurfaceVariant)
VARNEL_THEME_COLOR(placeholder)
VARNEL_THEME_COLOR(link)
VARNEL_THEME_COLOR(primary)
VARNEL_THEME_COLOR(onPrimary)
VARNEL_THEME_COLOR(secondary)
VARNEL_THEME_COLOR(onSecondary)
VARNEL_THEME_COLOR(tertiary)
VARNEL_THEME_COLOR(error)
VARNEL_THEME_COLOR(onError)
VARNEL_THEME_COLOR(outline)
VARNEL_THEME_COLOR(outlineVariant)
VARNEL_THEME_COLOR(inverseSurface)
VARNEL_THEME_COLOR(inverseOnSurface)
VARNEL_THEME_COLOR(shadow)
#undef VARNEL_THEME_COLOR

double ThemeObject::bodyFontSize() const
{
    // Read straight from the role, without the converter that bodyFont and bodyLineHeight use; 14
    // applies when the role sets no size.
    return data_.typography().bodyMedium.fontSize.value_or(14);
}

QFont ThemeObject::bodyFont() const
{
    return DefaultTextStyle::fontOf(CoreTextStyleToToolkit::toValue(data_.typography().bodyMedium, data_));
}

double ThemeObject::bodyLineHeight() const
{
    return CoreTextStyleToToolkit::toValue(data_.typography().bodyMedium, data_).height.value_or(1.0);
}

double ThemeObject::mediumIconSize() const
{
    return data_.iconTheme().slot(IconThemeProperties::medium).size.value_or(20);
}

} // namespace varnel::vexa_kit
