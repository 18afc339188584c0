/*
 * Derives the preview's theme from a base theme and a choice of palette, mode and contrast, and
 * reports each derived theme to the owner. User input changes the choice first and then runs
 * apply, which builds a scheme, stores the result as the current theme and emits it. The base
 * theme stays as the source for choices without a palette, while the current theme supplies what
 * is not colour. A theme has to be set before anything that leads to apply. Platform and
 * connection changes are held back to the next frame, with counters discarding superseded
 * callbacks.
 */
#include "run_app/preview/preview_theme_controls.h"

#include "vexa_core/color/core_color_conversion.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/core_semantic_mapping.h"
#include "vexa_core/color/primitive_colors.h"
#include "vexa_core/color/vexa_semantic_mapping.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/platform/platform_reads.h"
#include "vexa_kit/popover/popover_controller.h"

#include <QList>

namespace varnel::run_app {

using vexa_core::CoreBrightness;
using vexa_core::CoreColor;
using vexa_core::CoreColorScheme;
using vexa_core::CoreThemeData;
using ui::VarnelPreviewPalette;
using ui::VarnelPreviewThemeMode;

namespace {

// Only hue, saturation and lightness are carried over, so the alpha byte of the colour has no
// influence on the seed.
vexa_core::PrimitiveColors::Seed seedOf(quint32 argb)
{
    const vexa_core::HSLComponents hsl = vexa_core::CoreColorConversion::colorToHSL(CoreColor(argb));
    return {.hue = hsl.hue, .saturation = hsl.saturation, .lightness = hsl.lightness};
}

vexa_core::CorePrimitiveSchemeSource sourceFor(VarnelPreviewPalette palette)
{
    const auto primary = seedOf(ui::seed(palette));
    // Primary and tertiary share the palette's seed; the rest are the design system's own hues.
    const vexa_core::PrimitiveColors::Seeds seeds{.error = seedOf(0xFFFF594F),
                                                  .info = seedOf(0xFF3F94F5),
                                                  .primary = primary,
                                                  .secondary = seedOf(0xFF6F757C),
                                                  .success = seedOf(0xFF3DA65C),
                                                  .tertiary = primary,
                                                  .warning = seedOf(0xFFC78500)};
    return vexa_core::CorePrimitiveSchemeSource(vexa_core::PrimitiveColors::generate(seeds), vexa_core::CoreSemanticMapping::standardSet());
}

} // namespace

PreviewThemeControls::PreviewThemeControls(QObject* parent)
    : QObject(parent), picker_(new vexa_kit::PopoverController(this)), customize_(new vexa_kit::PopoverController(this))
{
}

// The popovers are disposed here, while this object's members still exist, and before the QObject
// base destructor runs.
PreviewThemeControls::~PreviewThemeControls()
{
    picker_->dispose();
    customize_->dispose();
}

// The list is built on the first call and then indexed by the palette's integer value, so
// allPalettes has to list the palettes in enumerator order, starting at 0.
const vexa_core::CorePrimitiveSchemeSource& PreviewThemeControls::paletteSource(VarnelPreviewPalette palette)
{
    static const QList<vexa_core::CorePrimitiveSchemeSource> sources = [] {
        QList<vexa_core::CorePrimitiveSchemeSource> all;
        for (VarnelPreviewPalette each : ui::allPalettes())
            all.append(sourceFor(each));
        return all;
    }();
    return sources[int(palette)];
}

// The palette is set only when the theme's primary equals a palette's seed exactly, alpha
// included. Otherwise it stays empty and apply works from the base theme's own colours. Contrast
// starts off.
PreviewThemeChoice PreviewThemeControls::initialChoice(const CoreThemeData& theme)
{
    PreviewThemeChoice choice;
    choice.mode = theme.brightness() == CoreBrightness::dark ? VarnelPreviewThemeMode::dark : VarnelPreviewThemeMode::light;
    // A scheme tags a literal with its slot's token and keeps its value; a named token stays
    // unresolved (or names another slot) and so never matches a seed.
    const std::optional<CoreColor>& primary = theme.colorScheme().primary();
    const bool literal = primary && primary->value() != 0
        && (primary->isLiteral() || primary->token() == vexa_core::CoreColorTokens::primary);
    if (literal) {
        for (VarnelPreviewPalette palette : ui::allPalettes()) {
            if (ui::seed(palette) == primary->value()) {
                choice.palette = palette;
                break;
            }
        }
    }
    return choice;
}

// A theme already in the wanted brightness comes back unchanged, with all its own colours.
// Otherwise only the three accent families survive; surfaces, outlines, error and the other slots
// come from the preset, since colours made for one brightness would not suit the other.
CoreThemeData PreviewThemeControls::withBrightness(const CoreThemeData& theme, CoreBrightness brightness)
{
    if (theme.brightness() == brightness)
        return theme;
    const CoreColorScheme& preset = brightness == CoreBrightness::dark ? vexa_core::CoreThemePresets::darkColorScheme()
                                                                      : vexa_core::CoreThemePresets::lightColorScheme();
    const CoreColorScheme& own = theme.colorScheme();
    CoreColorScheme::Changes families;
    families.primary = own.primary();
    families.onPrimary = own.onPrimary();
    families.primaryContainer = own.primaryContainer();
    families.onPrimaryContainer = own.onPrimaryContainer();
    families.secondary = own.secondary();
    families.onSecondary = own.onSecondary();
    families.secondaryContainer = own.secondaryContainer();
    families.onSecondaryContainer = own.onSecondaryContainer();
    families.tertiary = own.tertiary();
    families.onTertiary = own.onTertiary();
    families.tertiaryContainer = own.tertiaryContainer();
    families.onTertiaryContainer = own.onTertiaryContainer();
    return theme.copyWith({.brightness = brightness, .colorScheme = preset.copyWith(families)});
}

void PreviewThemeControls::setTheme(const CoreThemeData& theme)
{
    // Later calls leave base and choice alone, so a theme handed back by the owner does not undo
    // what the user picked. Nothing is emitted through changed here, which keeps the owner from
    // receiving its own theme again.
    if (!base_) {
        base_ = theme;
        setChoice(initialChoice(theme));
    }
    setCurrent(theme);
}

void PreviewThemeControls::setConnected(bool connected)
{
    if (connected_ == connected)
        return;
    connected_ = connected;
    emit connectedChanged();
    // Only the latest change may update the shown flag. If the flag goes from false to true and
    // back within a frame, the first callback finds an older generation and the second finds shown
    // and actual equal, so the popovers never flicker.
    const int generation = ++connectedGeneration_;
    scheduler()->addPostFrameCallback(this, [this, generation] {
        if (generation != connectedGeneration_ || shownConnected_ == connected_)
            return;
        shownConnected_ = connected_;
        emit shownConnectedChanged();
    });
}

bool PreviewThemeControls::dark() const
{
    return current_ && current_->brightness() == CoreBrightness::dark;
}

QString PreviewThemeControls::brightnessTooltip() const
{
    return connected_ ? QStringLiteral("앱과 프레임 밝기") : QStringLiteral("프레임 밝기 (앱 연결 없음)");
}

void PreviewThemeControls::setPlatform(vexa_kit::PlatformReads* platform)
{
    if (platform_)
        disconnect(platform_, nullptr, this, nullptr);
    platform_ = platform;
    // Records the new platform's brightness as the one to compare with, so the next change signal
    // counts only if the brightness really differs from it.
    lastPlatform_ = platformBrightness();
    if (platform_)
        connect(platform_, &vexa_kit::PlatformReads::changed, this, &PreviewThemeControls::onPlatformChanged);
}

// Needs a theme from setTheme or adoptPanelTheme. It reports on every call, even when the result
// equals the current theme.
CoreThemeData PreviewThemeControls::apply()
{
    Q_ASSERT(current_ && base_);
    const CoreBrightness brightness = choice_.mode == VarnelPreviewThemeMode::system ? platformBrightness()
        : choice_.mode == VarnelPreviewThemeMode::dark                              ? CoreBrightness::dark
                                                                                    : CoreBrightness::light;
    const bool dark = brightness == CoreBrightness::dark;
    std::optional<CoreColorScheme> scheme;
    if (!choice_.palette) {
        // Starts from the base and not from the current theme, so going from light to dark and
        // back restores the base's own surfaces instead of the preset's.
        scheme = withBrightness(*base_, brightness).colorScheme();
        if (choice_.contrast)
            scheme = vexa_core::VexaSemanticMapping::raiseContrast(*scheme, brightness);
    } else {
        const vexa_core::CorePrimitiveSchemeSource& source = paletteSource(*choice_.palette);
        scheme = choice_.contrast ? (dark ? source.highContrastDark() : source.highContrastLight())
                                  : (dark ? source.dark() : source.light());
    }
    // Copying the current theme keeps settings such as text and radius scaling. The scheme is
    // resolved for the chosen brightness, so the receiver gets concrete colours rather than
    // tokens.
    const CoreThemeData theme = current_->copyWith({.brightness = brightness, .colorScheme = scheme->resolved(brightness)});
    // Stored before the signal, so a receiver that reads currentTheme sees the theme being
    // reported.
    setCurrent(theme);
    emit changed(theme);
    return theme;
}

CoreThemeData PreviewThemeControls::selectMode(VarnelPreviewThemeMode mode)
{
    PreviewThemeChoice choice = choice_;
    choice.mode = mode;
    setChoice(choice);
    return apply();
}

// Makes the panel's theme the new base and clears the palette. With a palette left in place, the
// next mode or contrast change would replace the panel's colours with that palette's scheme.
void PreviewThemeControls::adoptPanelTheme(const CoreThemeData& theme)
{
    setChoice({.contrast = false,
               .mode = theme.brightness() == CoreBrightness::dark ? VarnelPreviewThemeMode::dark : VarnelPreviewThemeMode::light,
               .palette = std::nullopt});
    base_ = theme;
    setCurrent(theme);
    emit changed(theme);
}

// Toggles from the brightness now shown, not from the stored mode. In system mode on a dark
// platform a press therefore selects light and stops following the platform.
void PreviewThemeControls::pressBrightness()
{
    selectMode(dark() ? VarnelPreviewThemeMode::light : VarnelPreviewThemeMode::dark);
}

void PreviewThemeControls::pressPicker()
{
    // The other popover is closed before the toggle, so the two are not open together.
    customize_->close();
    picker_->toggle();
}

void PreviewThemeControls::pressCustomize()
{
    picker_->close();
    customize_->toggle();
}

void PreviewThemeControls::closePopovers()
{
    picker_->close();
    customize_->close();
}

void PreviewThemeControls::choosePalette(int palette)
{
    // The index arrives from QML as a plain integer; one outside the list, such as the -1 that
    // paletteIndex gives for no palette, is ignored.
    if (palette < 0 || palette >= ui::allPalettes().size())
        return;
    PreviewThemeChoice choice = choice_;
    choice.palette = VarnelPreviewPalette(palette);
    setChoice(choice);
    apply();
}

void PreviewThemeControls::chooseMode(int mode)
{
    // The range check relies on system being the last mode enumerator; a mode added after it would
    // be rejected here.
    if (mode >= 0 && mode <= int(VarnelPreviewThemeMode::system))
        selectMode(VarnelPreviewThemeMode(mode));
}

void PreviewThemeControls::chooseContrast(bool contrast)
{
    PreviewThemeChoice choice = choice_;
    choice.contrast = contrast;
    setChoice(choice);
    apply();
}

vexa_kit::FrameScheduler* PreviewThemeControls::scheduler() const
{
    return scheduler_ ? scheduler_ : vexa_kit::VexaKitServices::of(this).frameScheduler();
}

CoreBrightness PreviewThemeControls::platformBrightness() const
{
    return platform_ && platform_->darkMode() ? CoreBrightness::dark : CoreBrightness::light;
}

void PreviewThemeControls::onPlatformChanged()
{
    const CoreBrightness brightness = platformBrightness();
    // The platform's signal may concern something other than brightness, so an unchanged value is
    // dropped without scheduling a frame.
    if (brightness == lastPlatform_)
        return;
    lastPlatform_ = brightness;
    const int generation = ++platformGeneration_;
    scheduler()->addPostFrameCallback(this, [this, generation] {
        // Mode and theme are tested when the frame ends, not when the change arrives, so a user
        // who leaves system mode in between keeps that choice. The test of the current theme
        // guards the assertion in apply.
        if (generation == platformGeneration_ && choice_.mode == VarnelPreviewThemeMode::system && current_)
            apply();
    });
}

void PreviewThemeControls::setChoice(const PreviewThemeChoice& choice)
{
    // An equal choice emits nothing, though callers such as selectMode still run apply afterwards.
    if (choice_ == choice)
        return;
    choice_ = choice;
    emit choiceChanged();
}

void PreviewThemeControls::setCurrent(const CoreThemeData& theme)
{
    // Read before the theme is replaced, because the signal announces only a flip between light
    // and dark. A change of colours alone does not raise it.
    const bool wasDark = dark();
    current_ = theme;
    if (dark() != wasDark)
        emit themeChanged();
}

} // namespace varnel::run_app
