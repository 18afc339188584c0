/*
 * Assembles a light theme with fixed colours and one font family, then publishes it to a QML
 * subtree. Data runs one way: themeFor builds the core theme, light converts it once and keeps the
 * result, and the scope publishes that shared instance when it is constructed.
 */
#include "customer_app/base_preview/customer_preview_theme.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_core/color/vexa_semantic_mapping.h"
#include "vexa_core/theme/core_theme_presets.h"

namespace varnel::customer_app {

using vexa_core::CoreColor;

vexa_core::CoreThemeData CustomerPreviewTheme::themeFor()
{
    // Only the roles listed here are replaced; the others keep the values of the light semantic
    // mapping, so a change there still reaches the sample.
    const vexa_core::CoreColorScheme scheme = vexa_core::VexaSemanticMapping::light().copyWith({
            .surface = CoreColor(0xFFFFFFFF),
            .surfaceContainerLow = CoreColor(0xFFF9FAFA),
            .surfaceContainer = CoreColor(0xFFF4F5F6),
            .surfaceContainerHighest = CoreColor(0xFFE4E6E7),
            .onSurface = CoreColor(0xFF1D2025),
            .onSurfaceVariant = CoreColor(0xFF545961),
            .link = CoreColor(0xFF0860B3),
            .error = CoreColor(0xFFD81F23),
            .onErrorContainer = CoreColor(0xFFB50D16),
            .success = CoreColor(0xFF0E863E),
            .onSuccessContainer = CoreColor(0xFF096D31),
            .warning = CoreColor(0xFFA3660C),
            .onWarningContainer = CoreColor(0xFF8A5108),
            .outlineVariant = CoreColor(0xFFCFD1D4),
            .disabledContent = CoreColor(0xFFB1B5BA),
    });
    const QString family = ui::VarnelFonts::interfaceFamily();
    // Each style of the default scale is copied with a new family; its other attributes stay as
    // they were.
    const vexa_core::CoreTypography typography = vexa_core::CoreTypography::defaultScale().map(
            [&family](const vexa_core::CoreTextStyle& style) { return style.copyWith({.fontFamily = family}); });
    const vexa_core::CoreThemeData& desktopLight = vexa_core::CoreThemePresets::light();
    return vexa_core::CoreThemeData(scheme, vexa_core::CoreBrightness::light, vexa_core::DesignSystem::vexa, typography,
                                    std::nullopt, desktopLight.surfaceGeometry(), 1.0, 1.0, 1.0, true);
}

const vexa_kit::ThemeData& CustomerPreviewTheme::light()
{
    // A function-local static is initialised once, even with concurrent first calls, and the
    // returned reference stays valid until program exit. Calling themeFor directly builds a new
    // theme each time.
    static const vexa_kit::ThemeData theme = vexa_kit::ThemeData::fromCore(themeFor());
    return theme;
}

CustomerPreviewThemeScope::CustomerPreviewThemeScope(QQuickItem* parent) : vexa_kit::ThemeScope(parent)
{
    publish(CustomerPreviewTheme::light());
}

} // namespace varnel::customer_app
