#pragma once
// The kit themes of the design core's light and dark presets, made once per test binary.

#include "vexa_kit/theme/theme_data.h"

namespace varnel::vexa_kit {

const ThemeData& presetLightTheme();
const ThemeData& presetDarkTheme();

} // namespace varnel::vexa_kit
