/*
 * Both accessors return references, so callers share one light theme, converted from the core
 * preset on the first call, while the dark one comes straight from VarnelTheme.
 */
#include "varnel/app_state/varnel_app_themes.h"

#include "ui/theme/varnel_theme.h"
#include "vexa_core/theme/core_theme_presets.h"

namespace varnel::app {

const vexa_kit::ThemeData& varnelLightTheme()
{
    static const vexa_kit::ThemeData theme = vexa_kit::ThemeData::fromCore(vexa_core::CoreThemePresets::light());
    return theme;
}

const vexa_kit::ThemeData& RenewalTokens::theme()
{
    return ui::VarnelTheme::dark();
}

} // namespace varnel::app
