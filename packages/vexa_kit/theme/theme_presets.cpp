/*
 * Builds both preset themes once, as children of this object, so they live exactly as long as it
 * does.
 */
#include "vexa_kit/theme/theme_presets.h"

#include "vexa_core/theme/core_theme_presets.h"

namespace varnel::vexa_kit {

ThemePresets::ThemePresets(QObject* parent)
    : QObject(parent),
      light_(new ThemeObject(ThemeData::fromCore(vexa_core::CoreThemePresets::light()), this)),
      dark_(new ThemeObject(ThemeData::fromCore(vexa_core::CoreThemePresets::dark()), this))
{
}

} // namespace varnel::vexa_kit
