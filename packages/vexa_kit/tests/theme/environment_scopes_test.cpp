// The window's environment scopes: each hands its value to the items below, tells readers only about
// a value that differs, and has a default outside any root.

#include "vexa_kit/theme/adaptive_quality_scope.h"
#include "vexa_kit/theme/adaptive_scaler.h"
#include "vexa_kit/theme/app_typography_tiers_scope.h"
#include "vexa_kit/theme/brightness_scope.h"
#include "vexa_kit/theme/default_text_style.h"
#include "vexa_kit/theme/density_scope.h"
#include "vexa_kit/theme/icon_theme_scope.h"
#include "vexa_kit/theme/pixel_snap.h"
#include "vexa_kit/theme/surface_style_scope.h"
#include "vexa_kit/theme/theme.h"
#include "vexa_kit/theme/typography_tier_scope.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

const ThemeData& light()
{
    static const ThemeData theme = ThemeData::fromCore(CoreThemePresets::light());
    return theme;
}

// Treats the theme's typography as the desktop tier and derives the other two from it, so it
// expects a theme that has not been moved to a smaller tier.
AppTypographyTiers tiersOf(const ThemeData& theme)
{
    const CoreTypography& desktop = theme.typography();
    return {desktop.atTier(CoreBreakpointTier::mobile), desktop.atTier(CoreBreakpointTier::tablet), desktop};
}

// Places a scope made in C++ under `parent` the way the QML engine completes one.
void complete(QQuickItem& scope, QQuickItem* parent)
{
    // QQuickItem keeps these calls protected, while the QQmlParserStatus interface has them
    // public. The parent is set between them, so the scope already sees the values above it when
    // it completes.
    auto* status = static_cast<QQmlParserStatus*>(&scope);
    status->classBegin();
    scope.setParentItem(parent);
    status->componentComplete();
}

// Publisher is the type that carries the attached property and Attached is the object it hands
// out. A mismatch gives null from the cast.
template <class Attached, class Publisher>
Attached* attachedTo(QQuickItem* item)
{
    // A type has attached objects once its module is imported, which no other test may have done yet.
    static const bool imported = [] {
        // The static belongs to each instantiation of the template, so the import runs once per
        // pair of types, on the first call. The engine is only needed for that import and goes
        // away with the lambda.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport varnel.vexa_kit\nQtObject {}", QUrl());
        return component.isReady();
    }();
    // An ASSERT would not compile here, since it returns void from a function that returns a
    // pointer.
    EXPECT_TRUE(imported);
    // Passing true creates the attached object when the item has none yet.
    return qobject_cast<Attached*>(qmlAttachedPropertiesObject<Publisher>(item, true));
}

TEST(EnvironmentScopes, PixelSnapNotifiesOnlyADifferentRatio)
{
    PixelSnap snap;
    QQuickItem child(&snap);
    int changes = 0;
    // Locals are destroyed in reverse order, so an object declared after the scope goes first and
    // takes its connection with it.
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(&snap, &PixelSnap::devicePixelRatioChanged, &watch, [&] { ++changes; });
    // A fresh scope already holds 1, so this set is silent. Of the two sets to 2 that follow, the
    // first counts and the second does not.
    snap.setDevicePixelRatio(1);
    EXPECT_EQ(changes, 0);
    snap.setDevicePixelRatio(2);
    snap.setDevicePixelRatio(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PixelSnap::maybeOf(&child), 2.0);

    QQuickItem outside;
    EXPECT_EQ(PixelSnap::maybeOf(&outside), std::nullopt);
}

TEST(EnvironmentScopes, SurfaceStyleDensityAndQualityHaveTheirValuesBelowAndDefaultsOutside)
{
    SurfaceStyleScope style;
    // The scopes are nested in one chain, so the lookup for the style has to pass through the
    // density and quality items on its way up.
    DensityScope density(&style);
    AdaptiveQualityHost host(&density);
    QQuickItem child(&host);
    style.setSurfaceStyle(SurfaceStyleScope::LiquidGlass);
    density.setDensity(DensityScope::Compact);
    EXPECT_EQ(SurfaceStyleScope::maybeOf(&child), CoreSurfaceStyleId::liquidGlass);
    EXPECT_EQ(DensityScope::maybeOf(&child), CoreDensity::compact);
    EXPECT_EQ(AdaptiveQualityScope::of(&child), CoreQualityTier::full);

    QQuickItem outside;
    EXPECT_EQ(SurfaceStyleScope::maybeOf(&outside), std::nullopt);
    EXPECT_EQ(DensityScope::maybeOf(&outside), std::nullopt);
    // Quality falls back to a full tier where the other two report an absent value, so its readers
    // need no empty case.
    EXPECT_EQ(AdaptiveQualityScope::of(&outside), CoreQualityTier::full);
}

TEST(EnvironmentScopes, AdaptiveQualityHostSwitchedOffGoesBackToFull)
{
    AdaptiveQualityHost host;
    QQuickItem child(&host);
    host.setAdaptive(true);
    host.setTier(AdaptiveQualityScope::Solid);
    EXPECT_EQ(AdaptiveQualityScope::of(&child), CoreQualityTier::solid);
    // The solid tier was never reset, so the full tier read afterwards comes from the switch
    // alone.
    host.setAdaptive(false);
    EXPECT_EQ(AdaptiveQualityScope::of(&child), CoreQualityTier::full);
}

TEST(EnvironmentScopes, TypographyTiersNotifyOnlyWhenATierDiffers)
{
    AppTypographyTiersScope scope;
    QQuickItem child(&scope);
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(&scope, &AppTypographyTiersScope::tiersChanged, &watch, [&] { ++changes; });
    // The QVariant setter and the typed one feed the same value: the second call brings equal
    // tiers and stays silent, which leaves the count at 1.
    scope.setTiersValue(QVariant::fromValue(tiersOf(light())));
    scope.setTiers(tiersOf(light()));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(AppTypographyTiersScope::maybeOf(&child), tiersOf(light()));

    AppTypographyTiers other = tiersOf(light());
    // Changing one tier of the three is enough to make the whole value differ.
    other.desktop = other.desktop.scale(2);
    scope.setTiers(other);
    EXPECT_EQ(changes, 2);
    // A lookup from the scope itself starts above it, so it does not find the value it publishes
    // for the items below.
    EXPECT_EQ(AppTypographyTiersScope::maybeOf(&scope), std::nullopt);
}

TEST(EnvironmentScopes, DefaultTextStyleTellsEachReaderOnlyAboutItsOwnField)
{
    DefaultTextStyle outer;
    QQuickItem child(&outer);
    // The reader is attached before anything is set, so the counters see the first font and the
    // first colour arrive.
    auto* reader = attachedTo<DefaultTextStyleAttached, DefaultTextStyle>(&child);
    ASSERT_TRUE(reader);
    int fonts = 0, colours = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(reader, &DefaultTextStyleAttached::fontChanged, &watch, [&] { ++fonts; });
    QObject::connect(reader, &DefaultTextStyleAttached::colorChanged, &watch, [&] { ++colours; });

    QFont body(QStringLiteral("Pretendard"));
    body.setPixelSize(14);
    outer.setFont(body);
    outer.setFont(body);
    EXPECT_EQ(fonts, 1);
    // Font and colour come from the same scope, yet a font change must not wake bindings that read
    // only the colour.
    EXPECT_EQ(colours, 0);
    EXPECT_EQ(reader->font(), body);

    outer.setColor(Qt::red);
    outer.setColor(Qt::red);
    EXPECT_EQ(fonts, 1);
    EXPECT_EQ(colours, 1);
    EXPECT_EQ(reader->color(), QColor(Qt::red));
}

TEST(EnvironmentScopes, IconThemeTellsEachReaderOnlyAboutItsOwnField)
{
    IconThemeScope scope;
    QQuickItem child(&scope);
    auto* reader = attachedTo<IconThemeAttached, IconThemeScope>(&child);
    ASSERT_TRUE(reader);
    // The scope above exists but has no size set, so the read falls through to the default of 24.
    EXPECT_EQ(reader->size(), 24) << "outside any icon theme";
    int sizes = 0, colours = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(reader, &IconThemeAttached::sizeChanged, &watch, [&] { ++sizes; });
    QObject::connect(reader, &IconThemeAttached::colorChanged, &watch, [&] { ++colours; });
    scope.setSize(20);
    scope.setSize(20);
    scope.setColor(Qt::blue);
    EXPECT_EQ(sizes, 1);
    EXPECT_EQ(colours, 1);
    EXPECT_EQ(reader->size(), 20);
    EXPECT_EQ(reader->color(), QColor(Qt::blue));
}

TEST(EnvironmentScopes, ANestedStyleMergesOverTheOneAbove)
{
    DefaultTextStyle outer;
    // The icon scope sits between the two text styles, so the inner style has to find the outer
    // one across a scope of another kind.
    IconThemeScope icons(&outer);
    DefaultTextStyle inner(&icons);
    QQuickItem child(&inner);
    QFont body(QStringLiteral("Pretendard"));
    body.setPixelSize(14);
    outer.setFont(body);
    outer.setColor(Qt::black);
    icons.setSize(20);
    icons.setColor(Qt::black);
    // Only the colour is overridden. The child should read blue from here, but its font from the
    // outer style.
    inner.setColor(Qt::blue);

    auto* text = attachedTo<DefaultTextStyleAttached, DefaultTextStyle>(&child);
    auto* icon = attachedTo<IconThemeAttached, IconThemeScope>(&child);
    EXPECT_EQ(text->font(), body);
    EXPECT_EQ(text->color(), QColor(Qt::blue));
    EXPECT_EQ(icon->size(), 20);
    EXPECT_EQ(icon->color(), QColor(Qt::black));

    // A change above reaches through the inner scope.
    int fonts = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(text, &DefaultTextStyleAttached::fontChanged, &watch, [&] { ++fonts; });
    body.setPixelSize(16);
    outer.setFont(body);
    EXPECT_EQ(fonts, 1);
    EXPECT_EQ(text->font().pixelSize(), 16);

    // Resetting removes the override instead of storing a colour, so the outer black shows through
    // again.
    inner.resetColor();
    EXPECT_EQ(text->color(), QColor(Qt::black));
}

TEST(EnvironmentScopes, BrightnessScopeRecoloursTextAndIconsBelowIt)
{
    ThemeScope window;
    window.publish(ThemeData::fromCore(CoreThemePresets::dark()));
    DefaultTextStyle windowText(&window);
    // White text suits the dark window. Unless the brightness scope supplies its own colour, the
    // child would inherit this white on a light surface.
    windowText.setColor(Qt::white);
    BrightnessScope scope;
    complete(scope, &windowText);
    QQuickItem child(&scope);
    const QColor lightOnSurface = ThemeObject(light()).onSurface();
    auto* text = attachedTo<DefaultTextStyleAttached, DefaultTextStyle>(&child);
    // No icon scope stands anywhere in this tree, so the icon colour has to come from the
    // brightness scope as well.
    auto* icon = attachedTo<IconThemeAttached, IconThemeScope>(&child);
    EXPECT_EQ(text->color(), lightOnSurface);
    EXPECT_EQ(icon->color(), lightOnSurface);
}

TEST(AdaptiveScaler, DoublingTheRadiusScalingTouchesNothingElse)
{
    ThemeScope window;
    window.publish(light());
    AdaptiveScaler scaler;
    scaler.setScaling({.radiusScaling = 2});
    complete(scaler, &window);
    QQuickItem child(&scaler);
    const ThemeData& scaled = Theme::of(&child);
    EXPECT_EQ(scaled.radiusScaling(), light().radiusScaling() * 2);
    // Comparing whole themes catches a change in any other field, while the line before names the
    // radius when that is what fails.
    EXPECT_EQ(scaled, light().copyWith({.radiusScaling = light().radiusScaling() * 2}));
    // Without tiers above, it publishes none.
    EXPECT_EQ(AppTypographyTiersScope::maybeOf(&child), std::nullopt);
}

TEST(AdaptiveScaler, ScalesTheWindowsTiersAndFollowsThem)
{
    ThemeScope window;
    window.publish(light());
    AppTypographyTiersScope tiers(&window);
    tiers.setTiers(tiersOf(light()));
    AdaptiveScaler scaler;
    scaler.setScaling({.textScaling = 2});
    complete(scaler, &tiers);
    QQuickItem child(&scaler);
    const auto scaled = AppTypographyTiersScope::maybeOf(&child);
    ASSERT_TRUE(scaled);
    // The theme and the tiers must grow by the same factor. Retiering looks for the current
    // typography among the tiers, and would find no match if only one of them were scaled.
    EXPECT_EQ(scaled->mobile, tiersOf(light()).mobile.scale(2));
    EXPECT_EQ(scaled->desktop, light().typography().scale(2));
    EXPECT_EQ(Theme::of(&child).typography(), light().typography().scale(2));

    AppTypographyTiers other = tiersOf(light());
    // The window's tablet tier changes by 3 and the scaler still applies its own 2 on top, so the
    // expected value starts from the new tier, not from the one read at completion.
    other.tablet = other.tablet.scale(3);
    tiers.setTiers(other);
    EXPECT_EQ(AppTypographyTiersScope::maybeOf(&child)->tablet, other.tablet.scale(2));
}

TEST(TypographyTierScope, DesktopInAMobileWindowTakesTheWindowsDesktopTypography)
{
    const AppTypographyTiers windowTiers = tiersOf(light());
    // Gives the window a mobile typography, so the desktop one asked for below can only come from
    // the published tiers.
    const ThemeData mobileTheme = light().copyWith({.typography = windowTiers.mobile});
    ThemeScope window;
    window.publish(mobileTheme);
    AppTypographyTiersScope tiers(&window);
    tiers.setTiers(windowTiers);
    TypographyTierScope scope;
    scope.setTier(TypographyTierScope::Desktop);
    complete(scope, &tiers);
    QQuickItem child(&scope);
    EXPECT_EQ(Theme::of(&child).typography(), windowTiers.desktop);

    // The scope is complete by now, so a new tier has to be applied at once.
    scope.setTier(TypographyTierScope::Tablet);
    EXPECT_EQ(Theme::of(&child).typography(), windowTiers.tablet);
}

TEST(TypographyTierScope, RetierCases)
{
    const AppTypographyTiers windowTiers = tiersOf(light());
    // Scaled by 1.5, this typography equals none of the window's three tiers, which is what the
    // last case needs.
    const CoreTypography scaledMobile = windowTiers.mobile.scale(1.5);
    struct Case {
        const char* name;
        CoreTypography current;
        std::optional<AppTypographyTiers> tiers;
        CoreTypography expected;
    };
    // Every case asks for mobile. Without tiers, the mobile step is applied to the current
    // typography. A current typography equal to the window's tablet tier is recognised, so the
    // window's mobile tier is taken as it stands. The scaled one matches nothing, so the step is
    // applied to it directly and the window's unscaled mobile tier is not used.
    const Case cases[] = {
            {"no tiers: from desktop", light().typography(), std::nullopt,
             light().typography().atTier(CoreBreakpointTier::mobile)},
            {"the window's own tier", windowTiers.tablet, windowTiers, windowTiers.mobile},
            {"no tier matches: from desktop", scaledMobile, windowTiers, scaledMobile.atTier(CoreBreakpointTier::mobile)},
    };
    for (const auto& [name, current, tiers, expected] : cases) {
        const ThemeData theme = light().copyWith({.typography = current});
        EXPECT_EQ(TypographyTierScope::retier(theme, tiers, CoreBreakpointTier::mobile).typography(), expected) << name;
    }
    // Already at the asked tier: the theme is kept as it is.
    EXPECT_EQ(TypographyTierScope::retier(light(), windowTiers, CoreBreakpointTier::desktop), light());
}

} // namespace
} // namespace varnel::vexa_kit
