#pragma once
// Decides which kit theme is in force for one window (mode, platform brightness, high contrast, pixel
// ratio, the breakpoint tier of the window width and the window's surface style and tuning, folded in by applySurfaceStyle) and what the layer publishes below itself: the effective theme (which the
// layer's animated theme scope cross-fades to), a theme for each brightness, and the reduce-motion
// flag. Outputs change, and notify, only when their value changes, and the width is read only
// through its tier, so resizing within a tier recomputes and notifies nothing.

#include "vexa_core/component/contracts/breakpoint/breakpoint_tier.h"
#include "vexa_core/quality/core_quality_ladder.h"
#include "vexa_core/surface/core_surface_tuning.h"
#include "vexa_kit/platform/desktop_platform_reads.h"
#include "vexa_kit/theme/app_typography_tiers.h"
#include "vexa_kit/theme/surface_style_scope.h"
#include "vexa_kit/theme/theme_object.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class VexaLayerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* theme READ theme WRITE setTheme NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* darkTheme READ darkTheme WRITE setDarkTheme NOTIFY inputsChanged)
    Q_PROPERTY(ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY inputsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::SurfaceStyleScope::Style surfaceStyle READ surfaceStyle WRITE setSurfaceStyle NOTIFY inputsChanged)
    // A vexa_core::CoreSurfaceTuning, or undefined for the neutral tuning.
    Q_PROPERTY(QVariant surfaceTuning READ surfaceTuningValue WRITE setSurfaceTuningValue NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* effectiveTheme READ effectiveTheme NOTIFY effectiveThemeChanged)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* publishedLight READ publishedLight NOTIFY brightnessThemesChanged)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* publishedDark READ publishedDark NOTIFY brightnessThemesChanged)
    Q_PROPERTY(int tier READ tier NOTIFY tierChanged)
    // An AppTypographyTiers value; undefined before the first theme.
    Q_PROPERTY(QVariant typographyTiers READ typographyTiersValue NOTIFY typographyTiersChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY reducedMotionChanged)
    // The theme cross-fade: 150 ms through the reduced-motion rule.
    Q_PROPERTY(int crossFadeMs READ crossFadeMs NOTIFY reducedMotionChanged)
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio NOTIFY devicePixelRatioChanged)
    // Whether the window renders without shaders. Then no backdrop pass can be drawn, so the layer
    // runs at the `solid` quality tier: glass tokens settle opaque and refraction is withheld.
    Q_PROPERTY(bool softwareRendering READ softwareRendering WRITE setSoftwareRendering NOTIFY inputsChanged)
    // Whether windows of this process render without shaders (the guess before a window exists).
    Q_PROPERTY(bool processRendersInSoftware READ processRendersInSoftware CONSTANT)
    // An AdaptiveQualityScope::Tier: what the layer's quality host publishes.
    Q_PROPERTY(int qualityTier READ qualityTierValue NOTIFY inputsChanged)

public:
    enum ThemeMode { Dark, Light, System };
    Q_ENUM(ThemeMode)

    explicit VexaLayerController(QObject* parent = nullptr);

    ThemeObject* theme() const { return theme_; }
    void setTheme(ThemeObject* theme);
    ThemeObject* darkTheme() const { return darkTheme_; }
    void setDarkTheme(ThemeObject* theme);
    ThemeMode themeMode() const { return mode_; }
    void setThemeMode(ThemeMode mode);
    double width() const { return width_; }
    void setWidth(double width);
    SurfaceStyleScope::Style surfaceStyle() const { return style_; }
    void setSurfaceStyle(SurfaceStyleScope::Style style);
    const vexa_core::CoreSurfaceTuning& surfaceTuning() const { return tuning_; }
    void setSurfaceTuning(const vexa_core::CoreSurfaceTuning& tuning);
    QVariant surfaceTuningValue() const { return QVariant::fromValue(tuning_); }
    void setSurfaceTuningValue(const QVariant& tuning);
    bool softwareRendering() const { return software_; }
    static bool processRendersInSoftware();
    void setSoftwareRendering(bool software);
    vexa_core::CoreQualityTier qualityTier() const
    {
        return software_ ? vexa_core::CoreQualityTier::solid : vexa_core::CoreQualityTier::full;
    }
    int qualityTierValue() const { return int(qualityTier()); }
    // Not owned; must outlive the controller. Default: the desktop's reads.
    void setPlatform(PlatformReads* platform);

    ThemeObject* effectiveTheme() const { return effective_; }
    ThemeObject* publishedLight() const { return light_; }
    ThemeObject* publishedDark() const { return dark_; }
    // Mobile until the first real width arrives.
    int tier() const { return int(breakpointTier()); }
    vexa_core::CoreBreakpointTier breakpointTier() const { return tier_.value_or(vexa_core::CoreBreakpointTier::mobile); }
    // The typography of the active theme at each tier; absent before the first theme.
    const std::optional<AppTypographyTiers>& typographyTiers() const { return typographyTiers_; }
    QVariant typographyTiersValue() const;
    bool reducedMotion() const { return reducedMotion_; }
    int crossFadeMs() const;
    double devicePixelRatio() const { return ratio_; }
    // How many times the themes were worked out again; the tier cache keeps resizes from adding to it.
    int recomputations() const { return recomputations_; }

signals:
    void inputsChanged();
    void effectiveThemeChanged();
    void brightnessThemesChanged();
    void typographyTiersChanged();
    void tierChanged();
    void reducedMotionChanged();
    void devicePixelRatioChanged();

private:
    void recompute();
    void readPlatform();
    // Replaces `slot` only when the value differs; true when it did.
    bool replace(QPointer<ThemeObject>& slot, const ThemeData& data);

    QPointer<ThemeObject> theme_;
    QPointer<ThemeObject> darkTheme_;
    ThemeMode mode_ = System;
    double width_ = 0;
    SurfaceStyleScope::Style style_ = SurfaceStyleScope::DefaultStyle;
    vexa_core::CoreSurfaceTuning tuning_;
    // Unknown while the layer has no width yet: nothing is published before the first layout, so the
    // first theme shown is already the one of the window's real tier and does not fade in.
    std::optional<vexa_core::CoreBreakpointTier> tier_;
    DesktopPlatformReads desktop_;
    PlatformReads* platform_;
    bool reducedMotion_ = false;
    bool highContrast_ = false;
    bool software_ = false;
    double ratio_ = 1;
    QPointer<ThemeObject> effective_;
    QPointer<ThemeObject> light_;
    QPointer<ThemeObject> dark_;
    std::optional<AppTypographyTiers> typographyTiers_;
    int recomputations_ = 0;
};

} // namespace varnel::vexa_kit
