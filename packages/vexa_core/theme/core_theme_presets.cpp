/*
 * Supplies four ready-made themes and their resolved colour schemes, each built on first use and
 * then shared by reference. A theme getter asks its scheme getter for the colours, so the scheme
 * is ready before the theme that needs it. Function-local statics make this independent of
 * initialisation order between source files, and the language guarantees that concurrent first
 * calls build each object once.
 */
#include "vexa_core/theme/core_theme_presets.h"

#include "vexa_core/color/vexa_semantic_mapping.h"

namespace varnel::vexa_core {

namespace {

// Every preset shares all but its scheme and brightness.
CoreThemeData presetTheme(const ResolvedColorScheme& scheme, CoreBrightness brightness)
{
    // The constructor takes the scheme by value, so the theme keeps its own copy. No default
    // surface, an empty geometry constraint and factors of 1.0 leave sizes unchanged.
    return CoreThemeData(scheme, brightness, DesignSystem::vexa, CoreTypography::defaultScale(), std::nullopt,
                         CoreSurfaceGeometryConstraint{}, 1.0, 1.0, 1.0, true);
}

} // namespace

const ResolvedColorScheme& CoreThemePresets::lightColorScheme()
{
    static const ResolvedColorScheme scheme = VexaSemanticMapping::light().resolved(CoreBrightness::light);
    return scheme;
}

const ResolvedColorScheme& CoreThemePresets::darkColorScheme()
{
    static const ResolvedColorScheme scheme = VexaSemanticMapping::dark().resolved(CoreBrightness::dark);
    return scheme;
}

const ResolvedColorScheme& CoreThemePresets::highContrastLightColorScheme()
{
    // Resolved for the same brightness as the ordinary light scheme, so only the mapping differs.
    static const ResolvedColorScheme scheme = VexaSemanticMapping::highContrastLight().resolved(CoreBrightness::light);
    return scheme;
}

const ResolvedColorScheme& CoreThemePresets::highContrastDarkColorScheme()
{
    static const ResolvedColorScheme scheme = VexaSemanticMapping::highContrastDark().resolved(CoreBrightness::dark);
    return scheme;
}

const CoreThemeData& CoreThemePresets::light()
{
    static const CoreThemeData theme = presetTheme(lightColorScheme(), CoreBrightness::light);
    return theme;
}

const CoreThemeData& CoreThemePresets::dark()
{
    static const CoreThemeData theme = presetTheme(darkColorScheme(), CoreBrightness::dark);
    return theme;
}

const CoreThemeData& CoreThemePresets::highContrastLight()
{
    static const CoreThemeData theme = presetTheme(highContrastLightColorScheme(), CoreBrightness::light);
    return theme;
}

const CoreThemeData& CoreThemePresets::highContrastDark()
{
    static const CoreThemeData theme = presetTheme(highContrastDarkColorScheme(), CoreBrightness::dark);
    return theme;
}

} // namespace varnel::vexa_core
