#pragma once
// The design system's four ready-made themes (light, dark and their high-contrast forms) and the
// completed schemes they carry. Each is built on first read and the same instance is handed out for
// the life of the process.

#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/theme/core_theme_data.h"

namespace varnel::vexa_core {

class CoreThemePresets {
public:
    static const ResolvedColorScheme& lightColorScheme();
    static const ResolvedColorScheme& darkColorScheme();
    static const ResolvedColorScheme& highContrastLightColorScheme();
    static const ResolvedColorScheme& highContrastDarkColorScheme();

    static const CoreThemeData& light();
    static const CoreThemeData& dark();
    static const CoreThemeData& highContrastLight();
    static const CoreThemeData& highContrastDark();
};

} // namespace varnel::vexa_core
