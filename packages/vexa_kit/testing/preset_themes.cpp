/*
 * Each preset is converted on its first call and kept in a function-local static, so later calls
 * return a reference to the same object.
 */
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/theme/core_theme_presets.h"

namespace varnel::vexa_kit {

const ThemeData& presetLightTheme()
{
    static const ThemeData theme = ThemeData::fromCore(vexa_core::CoreThemePresets::light());
    return theme;
}

const ThemeData& presetDarkTheme()
{
    static const ThemeData theme = ThemeData::fromCore(vexa_core::CoreThemePresets::dark());
    return theme;
}

} // namespace varnel::vexa_kit
