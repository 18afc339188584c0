/*
 * Builds the application's dark theme in two stages and shares the result. The palette laid over
 * the design system's scheme and the typography moved to the interface family go into a core
 * description, which the kit then converts to its own theme data. Both stages are held in
 * function-local statics, so each is built on first use and later callers get a reference to the
 * same object. The QML-facing object wraps that shared data.
 */
#include "ui/theme/varnel_theme.h"

#include "ui/theme/varnel_fonts.h"

#include "vexa_core/color/vexa_semantic_mapping.h"

namespace varnel::ui {

using vexa_core::CoreColor;
using vexa_core::CoreColorScheme;

namespace {

// The application's palette laid over the design system's dark scheme; every slot not named here
// keeps the design system's dark value.
CoreColorScheme varnelDarkScheme()
{
    // Values are written as 0xAARRGGBB; every entry below has alpha FF, so the palette is fully
    // opaque.
    const auto c = [](quint32 argb) { return CoreColor(argb); };
    // Designated initializers must follow the declaration order of the struct they fill, so a new
    // slot goes at its declared place rather than at the end. Shades are repeated as literals:
    // 0xFF3C4249, for one, serves the highest container, the raised surface and the outlines, so
    // changing that shade means editing each slot that uses it.
    return vexa_core::VexaSemanticMapping::dark().copyWith({
        .surface = c(0xFF14171B),
        .surfaceDim = c(0xFF0D1013),
        .surfaceBright = c(0xFF272B31),
        .surfaceContainerLowest = c(0xFF0D1013),
        .surfaceContainerLow = c(0xFF1D2025),
        .surfaceContainer = c(0xFF272B31),
        .surfaceContainerHigh = c(0xFF31353C),
        .surfaceContainerHighest = c(0xFF3C4249),
        .onSurface = c(0xFFF4F5F6),
        .onSurfaceVariant = c(0xFFB1B5BA),
        .placeholder = c(0xFF90959B),
        .link = c(0xFF7FB8FD),
        .onSurfaceSubtle = c(0xFF90959B),
        .surfaceRaised = c(0xFF3C4249),
        .primary = c(0xFFF4F5F6),
        .onPrimary = c(0xFF14171B),
        .primaryContainer = c(0xFF2B3E6F),
        .onPrimaryContainer = c(0xFFF1F5FE),
        .onSecondary = c(0xFF14171B),
        .secondaryContainer = c(0xFF3C4249),
        .onSecondaryContainer = c(0xFFF4F5F6),
        .onTertiary = c(0xFF14171B),
        .tertiaryContainer = c(0xFF2B3E6F),
        .onTertiaryContainer = c(0xFFF1F5FE),
        .error = c(0xFFFD9286),
        .onError = c(0xFF460203),
        .errorContainer = c(0xFF3A1D22),
        .onErrorContainer = c(0xFFFD9286),
        .errorStrong = c(0xFFFED9D4),
        .primaryPressed = c(0xFFCFD1D4),
        .secondaryHover = c(0xFFCFD1D4),
        .secondaryPressed = c(0xFFB1B5BA),
        .errorPressed = c(0xFFFEBAB2),
        .success = c(0xFF73CB88),
        .onSuccess = c(0xFF012A0F),
        .successContainer = c(0xFF173327),
        .onSuccessContainer = c(0xFF14C37E),
        .warning = c(0xFFE7A719),
        .onWarning = c(0xFF371801),
        .warningContainer = c(0xFF3A2A14),
        .onWarningContainer = c(0xFFE7A719),
        .info = c(0xFF7FB8FD),
        .onInfo = c(0xFF012145),
        .infoContainer = c(0xFF1B2A44),
        .onInfoContainer = c(0xFF4395F5),
        .errorIcon = c(0xFFFA574E),
        .successIcon = c(0xFF35A759),
        .warningIcon = c(0xFFE7A719),
        .infoIcon = c(0xFF4395F5),
        .outline = c(0xFF3C4249),
        .outlineVariant = c(0xFF3C4249),
        .outlineSubtle = c(0xFF3C4249),
        .inverseOnSurface = c(0xFF1D2025),
        .inversePrimary = c(0xFF1A2950),
        .surfaceHighlight = c(0xFFB1B5BA),
        .scrim = c(0xFF000000),
        .disabledContent = c(0xFF6F757C),
        .disabledContainer = c(0xFF272B31),
        .disabledOutline = c(0xFF3C4249),
        .syntaxFunction = c(0xFF7FB8FD),
    });
}

// The design system's scale with every role, the code roles included, in the interface face.
vexa_core::CoreTypography varnelTypography()
{
    const QString family = VarnelFonts::interfaceFamily();
    // Only the family is replaced in each style, so the scale's other text settings carry over.
    // The lambda holds `family` by reference, which lasts until this function returns.
    return vexa_core::CoreTypography::defaultScale().map([&family](const vexa_core::CoreTextStyle& style) {
        return style.copyWith({.fontFamily = family});
    });
}

} // namespace

// `dark()` is the shared static data, while `dark_` is this object's own wrapper round it. The
// wrapper is parented to this object and destroyed with it, so a pointer read from the property
// must not outlive the theme object.
VarnelTheme::VarnelTheme(QObject* parent) : QObject(parent), dark_(new vexa_kit::ThemeObject(dark(), this)) {}

const vexa_core::CoreThemeData& VarnelTheme::darkDescription()
{
    // The typography carries just a family name; text draws in the bundled face once
    // `VarnelFonts::install` has registered the substitution for it.
    static const vexa_core::CoreThemeData description(varnelDarkScheme(), vexa_core::CoreBrightness::dark,
                                                      vexa_core::DesignSystem::vexa, varnelTypography(), std::nullopt,
                                                      vexa_core::CoreSurfaceGeometryConstraint{}, 1.0, 1.0, 1.0, true);
    return description;
}

const vexa_kit::ThemeData& VarnelTheme::dark()
{
    // The first call also builds the description, since the initializer asks for it.
    static const vexa_kit::ThemeData theme = vexa_kit::ThemeData::fromCore(darkDescription());
    return theme;
}

} // namespace varnel::ui
