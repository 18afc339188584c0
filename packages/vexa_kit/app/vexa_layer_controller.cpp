/*
 * Folds a window's inputs into the themes that the layer publishes. The theme, mode, style, tuning
 * and software setters drop an equal value, store a new one, emit inputsChanged() and call
 * recompute(); setWidth() gets there only when the tier changes, and platform changes arrive
 * through readPlatform(). recompute() waits until both a theme and a tier are known, folds the
 * active base and the other one, and swaps the results in through replace(), which tells it which
 * signals to emit.
 */
#include "vexa_kit/app/vexa_layer_controller.h"

#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/outlined_container_internal.h"

#include "vexa_core/component/contracts/media_query_visibility/core_breakpoint.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/apply_surface_style.h"

namespace varnel::vexa_kit {

using vexa_core::CoreBreakpointTier;
using vexa_core::CoreBrightness;

namespace {

const ThemeData& presetOf(CoreBrightness brightness)
{
    // Built on the first call and then shared by every controller, so the returned reference stays
    // valid after the call.
    static const ThemeData light = ThemeData::fromCore(vexa_core::CoreThemePresets::light());
    static const ThemeData dark = ThemeData::fromCore(vexa_core::CoreThemePresets::dark());
    return brightness == CoreBrightness::dark ? dark : light;
}

} // namespace

VexaLayerController::VexaLayerController(QObject* parent) : QObject(parent), platform_(&desktop_)
{
    connect(platform_, &PlatformReads::changed, this, &VexaLayerController::readPlatform);
    // No theme is set yet, so this only caches the platform's values; recompute() returns at once.
    readPlatform();
}

void VexaLayerController::setPlatform(PlatformReads* platform)
{
    // Must run before platform_ is reassigned, or the old source would go on triggering
    // readPlatform(). It also keeps a repeated call with the same platform from connecting twice.
    disconnect(platform_, &PlatformReads::changed, this, &VexaLayerController::readPlatform);
    platform_ = platform ? platform : &desktop_;
    connect(platform_, &PlatformReads::changed, this, &VexaLayerController::readPlatform);
    readPlatform();
}

void VexaLayerController::setTheme(ThemeObject* theme)
{
    if (theme == theme_)
        return;
    theme_ = theme;
    emit inputsChanged();
    recompute();
}

void VexaLayerController::setDarkTheme(ThemeObject* theme)
{
    if (theme == darkTheme_)
        return;
    darkTheme_ = theme;
    emit inputsChanged();
    recompute();
}

void VexaLayerController::setThemeMode(ThemeMode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    emit inputsChanged();
    recompute();
}

void VexaLayerController::setSurfaceStyle(SurfaceStyleScope::Style style)
{
    if (style == style_)
        return;
    style_ = style;
    emit inputsChanged();
    recompute();
}

void VexaLayerController::setSurfaceTuning(const vexa_core::CoreSurfaceTuning& tuning)
{
    if (tuning == tuning_)
        return;
    tuning_ = tuning;
    emit inputsChanged();
    recompute();
}

void VexaLayerController::setSurfaceTuningValue(const QVariant& tuning)
{
    // Any value that does not convert, not just undefined, resets the tuning to a
    // default-constructed one.
    setSurfaceTuning(tuning.canConvert<vexa_core::CoreSurfaceTuning>() ? tuning.value<vexa_core::CoreSurfaceTuning>()
                                                                       : vexa_core::CoreSurfaceTuning{});
}

QVariant VexaLayerController::typographyTiersValue() const
{
    return typographyTiers_ ? QVariant::fromValue(*typographyTiers_) : QVariant();
}

void VexaLayerController::setWidth(double width)
{
    if (width == width_)
        return;
    width_ = width;
    emit inputsChanged();
    // A width of zero or less is stored and notified but keeps the last tier, so a collapsed
    // window does not switch themes.
    if (width <= 0)
        return;
    const CoreBreakpointTier tier = vexa_core::toTier(vexa_core::breakpointForWidth(width));
    // An empty tier_ differs from every tier, so the first positive width gets through even when
    // it maps to mobile, which tier() was already reporting.
    if (tier == tier_)
        return;
    tier_ = tier;
    emit tierChanged();
    recompute();
}

bool VexaLayerController::processRendersInSoftware()
{
    return !surfaceShaderFiltersSupported();
}

void VexaLayerController::setSoftwareRendering(bool software)
{
    if (software == software_)
        return;
    software_ = software;
    emit inputsChanged();
    recompute();
}

void VexaLayerController::readPlatform()
{
    if (platform_->reduceMotion() != reducedMotion_) {
        reducedMotion_ = platform_->reduceMotion();
        emit reducedMotionChanged();
    }
    highContrast_ = platform_->highContrast();
    if (platform_->devicePixelRatio() != ratio_) {
        ratio_ = platform_->devicePixelRatio();
        emit devicePixelRatioChanged();
    }
    // Unconditional, because darkMode() is not cached here: recompute() reads it directly, and a
    // change of it alone would otherwise be missed.
    recompute();
}

bool VexaLayerController::replace(QPointer<ThemeObject>& slot, const ThemeData& data)
{
    if (slot && slot->themeData() == data)
        return false;
    ThemeObject* old = slot;
    slot = new ThemeObject(data, this);
    // Deferred deletion, since bindings can hold the old object until the caller emits its change
    // signal.
    if (old)
        old->deleteLater();
    return true;
}

void VexaLayerController::recompute()
{
    // Clearing the theme ends here too, so the objects published last stay in place.
    if (!theme_ || !tier_)
        return;
    ++recomputations_;
    const bool dark = mode_ == Dark || (mode_ == System && platform_->darkMode());
    const ThemeData& light = theme_->themeData();
    // Without a dark theme both bases are the light one, and dark mode then folds the same base
    // twice.
    const ThemeData& darkOrLight = darkTheme_ ? darkTheme_->themeData() : light;
    const ThemeData& activeBase = dark ? darkOrLight : light;
    const ThemeData& otherBase = dark ? light : darkOrLight;
    const auto foldAt = [&](const ThemeData& base, CoreBreakpointTier tier) {
        return applySurfaceStyle(base, highContrast_, tier, ratio_, SurfaceStyleScope::toCore(style_), tuning_,
                                 qualityTier());
    };
    const auto fold = [&](const ThemeData& base) { return foldAt(base, *tier_); };
    const ThemeData effective = fold(activeBase);
    const ThemeData other = fold(otherBase);

    // Both brightnesses are always published, even for a root with one theme: the missing one is the
    // other base wearing the matching preset's colours.
    const auto publishedFor = [&](CoreBrightness brightness) {
        // Matched by the folded theme's own brightness, not by the base it came from. With a
        // single light theme, the light slot gets `effective` and the dark slot gets the
        // recoloured base below.
        if (effective.coreBrightness() == brightness)
            return effective;
        if (other.coreBrightness() == brightness)
            return other;
        return fold(otherBase.copyWith({.colorScheme = presetOf(brightness).colorScheme()}));
    };

    if (replace(effective_, effective))
        emit effectiveThemeChanged();
    // Both calls are made before the test; joined directly by ||, a changed light theme would skip
    // the dark replacement.
    const bool lightChanged = replace(light_, publishedFor(CoreBrightness::light));
    const bool darkChanged = replace(dark_, publishedFor(CoreBrightness::dark));
    if (lightChanged || darkChanged)
        emit brightnessThemesChanged();

    const auto typographyAt = [&](CoreBreakpointTier tier) {
        // The current tier reuses the fold already made, so three typographies cost two more
        // folds.
        return tier == *tier_ ? effective.typography()
                              : foldAt(activeBase, tier).typography();
    };
    AppTypographyTiers tiers{typographyAt(CoreBreakpointTier::mobile), typographyAt(CoreBreakpointTier::tablet),
                             typographyAt(CoreBreakpointTier::desktop)};
    if (typographyTiers_ != tiers) {
        typographyTiers_ = std::move(tiers);
        emit typographyTiersChanged();
    }
}

int VexaLayerController::crossFadeMs() const
{
    // The layer's animated theme changes over 150 ms, linearly.
    constexpr std::chrono::milliseconds themeCrossFade{150};
    return int(MotionRules::resolveMotionDuration(reducedMotion_, themeCrossFade).count());
}

} // namespace varnel::vexa_kit
