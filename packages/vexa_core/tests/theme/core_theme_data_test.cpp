/*
 * Checks that a theme value turns into its JSON message with a fixed set and order of keys, that
 * copies and comparisons work by value, and that the four presets are built once and stay
 * consistent with their schemes. Most cases start from a preset reference and derive a changed
 * copy, so the shared preset is never altered. Expected colours come from the scheme's own map, so
 * the JSON test pins the frame around them and not the individual hex values. The last cases pin
 * enum positions and the default surface recipe.
 */
#include "vexa_core/theme/core_theme_data.h"

#include "base/json.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/vexa_semantic_mapping.h"
#include "vexa_core/tests/color/color_scheme_samples.h"
#include "vexa_core/theme/core_theme_mode.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_core/theme/resolve_theme_recipe.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::vexa_core;

namespace {

std::string jsonText(const CoreThemeData& theme) { return varnel::dumpJson(theme.toJson()).toStdString(); }

// The "colors" member exactly as the scheme's colour map writes it.
std::string colorsText(const CoreColorScheme& scheme)
{
    // This repeats the loop in CoreThemeData::toJson(), so a change to how a token or hex value is
    // written there has to be made here too.
    varnel::Json colors = varnel::Json::object();
    for (const auto& [token, hex] : scheme.toMap())
        colors[varnel::toStd(token)] = varnel::toStd(hex);
    return varnel::dumpJson(colors).toStdString();
}

} // namespace

TEST(CoreThemeData, PresetJsonHasTheFixedFrame)
{
    const CoreThemeData& light = CoreThemePresets::light();
    // The whole message is compared as compact text, which pins key order, the explicit null and
    // the decimal point in 1.0 all at once.
    EXPECT_EQ(jsonText(light),
              R"({"brightness":"light","designSystem":"vexa","defaultSurface":null,"textScaling":1.0,"sizeScaling":1.0,)"
              R"("radiusScaling":1.0,"tapSoundEnabled":true,"colors":)"
                      + colorsText(CoreThemePresets::lightColorScheme()) + "}");

    const varnel::Json dark = CoreThemePresets::dark().toJson();
    EXPECT_EQ(dark["brightness"], "dark");
    EXPECT_EQ(dark["designSystem"], "vexa");
    EXPECT_TRUE(dark["defaultSurface"].is_null());
    EXPECT_EQ(dark["tapSoundEnabled"], true);
    // Looking keys up by name would pass in any order. Collecting them in iteration order also
    // shows that nothing is added or missing.
    std::vector<std::string> keys;
    for (const auto& item : dark.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"brightness", "designSystem", "defaultSurface", "textScaling", "sizeScaling",
                                              "radiusScaling", "tapSoundEnabled", "colors"}));
    EXPECT_EQ(dark["colors"]["primary"], varnel::toStd(CoreThemePresets::darkColorScheme().primary().toHex()));
}

TEST(CoreThemeData, CopyWithReplacesOnlyWhatIsGiven)
{
    const CoreThemeData& light = CoreThemePresets::light();
    // Only textScaling is given, so the scheme, brightness, typography and the two other factors
    // must come through from the receiver.
    const CoreThemeData larger = light.copyWith({.textScaling = 1.25});
    EXPECT_EQ(larger.colorScheme(), light.colorScheme());
    EXPECT_EQ(larger.brightness(), CoreBrightness::light);
    EXPECT_EQ(larger.typography(), light.typography());
    const varnel::Json json = larger.toJson();
    // Comparing the dumped text and not the number matters here: a factor written as the integer 1
    // would equal 1.0 as a number but print without its decimal point.
    EXPECT_EQ(varnel::dumpJson(json["textScaling"]), "1.25");
    EXPECT_EQ(varnel::dumpJson(json["sizeScaling"]), "1.0");
    EXPECT_EQ(varnel::dumpJson(json["radiusScaling"]), "1.0");
    EXPECT_NE(larger, light);

    // Brightness and scheme are passed together because copyWith treats them as independent:
    // changing one doesn't adjust the other.
    const CoreThemeData swapped = light.copyWith(
            {.brightness = CoreBrightness::dark, .colorScheme = CoreThemePresets::darkColorScheme(), .radiusScaling = 0.5});
    EXPECT_EQ(swapped.colorScheme(), CoreThemePresets::darkColorScheme());
    EXPECT_EQ(swapped.radiusScaling(), 0.5);
    EXPECT_EQ(swapped.textScaling(), 1.0);
    EXPECT_TRUE(swapped.tapSoundEnabled());
}

TEST(CoreThemeData, EqualValuesAreEqualWithoutSharingInstances)
{
    // Built by hand with a freshly resolved scheme and a typography that went through scale(1.0),
    // so nothing rests on sharing the preset's objects. Scaling by 1.0 must give back equal values
    // for the comparison to hold.
    const CoreThemeData built(VexaSemanticMapping::light().resolved(CoreBrightness::light), CoreBrightness::light,
                              DesignSystem::vexa, CoreTypography::defaultScale().scale(1.0), std::nullopt,
                              CoreSurfaceGeometryConstraint{}, 1.0, 1.0, 1.0, true);
    EXPECT_EQ(built, CoreThemePresets::light());
    EXPECT_EQ(qHash(built), qHash(CoreThemePresets::light()));
    // The scheme stays the light one in this copy, so the brightness field alone has to make the
    // two differ.
    EXPECT_NE(built.copyWith({.brightness = CoreBrightness::dark}), built);
}

TEST(CoreThemeData, UnresolvedSlotFailsTheJson)
{
    // The outline slot refers to another token instead of holding a concrete colour. copyWith
    // accepts such a scheme, and the failure comes only when toJson() has to write the slot.
    const CoreColorScheme scheme = color_samples::requiredOnly({.outline = CoreColor::fromToken(CoreColorTokens::onSurface)});
    const CoreThemeData theme = CoreThemePresets::light().copyWith({.colorScheme = scheme});
    EXPECT_TRUE(color_samples::failureText([&] { theme.toJson(); }).startsWith(QStringLiteral("Bad state:")));
}

TEST(CoreThemePresets, EachPresetIsBuiltOnce)
{
    // Each row pairs the theme getter with the scheme getter it must agree with. Function pointers
    // let the loop call a getter twice and compare the results.
    const struct {
        const CoreThemeData& (*theme)();
        const ResolvedColorScheme& (*scheme)();
        CoreBrightness brightness;
    } presets[] = {
            {&CoreThemePresets::light, &CoreThemePresets::lightColorScheme, CoreBrightness::light},
            {&CoreThemePresets::dark, &CoreThemePresets::darkColorScheme, CoreBrightness::dark},
            {&CoreThemePresets::highContrastLight, &CoreThemePresets::highContrastLightColorScheme, CoreBrightness::light},
            {&CoreThemePresets::highContrastDark, &CoreThemePresets::highContrastDarkColorScheme, CoreBrightness::dark},
    };
    for (const auto& preset : presets) {
        // Addresses are compared, not values: a getter that rebuilt its result on each call would
        // still pass an equality check.
        EXPECT_EQ(&preset.theme(), &preset.theme());
        EXPECT_EQ(&preset.scheme(), &preset.scheme());
        EXPECT_EQ(preset.theme().colorScheme(), preset.scheme());
        EXPECT_EQ(preset.theme().brightness(), preset.brightness);
        EXPECT_EQ(preset.theme().typography(), CoreTypography::defaultScale());
        EXPECT_TRUE(preset.theme().surfaceGeometry().isIdentity());
        EXPECT_FALSE(preset.theme().defaultSurface());
    }
    EXPECT_EQ(CoreThemePresets::highContrastDarkColorScheme(),
              VexaSemanticMapping::highContrastDark().resolved(CoreBrightness::dark));
    // Both themes have light brightness and the same typography, geometry and factors, so only
    // their colour schemes can tell them apart.
    EXPECT_NE(CoreThemePresets::highContrastLight(), CoreThemePresets::light());
}

TEST(CoreThemeMode, ValuesKeepTheirStoredIndices)
{
    // Stored numbers are read back by position, so a new mode belongs at the end. One inserted
    // before `system` would move it from 2 to 3 and change what a saved choice means.
    EXPECT_EQ(int(CoreThemeMode::dark), 0);
    EXPECT_EQ(int(CoreThemeMode::light), 1);
    EXPECT_EQ(int(CoreThemeMode::system), 2);
    EXPECT_EQ(toString(CoreThemeMode::system), QStringLiteral("CoreThemeMode.system"));
    EXPECT_EQ(toString(DesignSystem::vexa), QStringLiteral("DesignSystem.vexa"));
}

TEST(ResolveThemeRecipe, IsTheDefaultStyle)
{
    EXPECT_EQ(resolveThemeRecipe(), CoreSurfaceRecipe::of(CoreSurfaceStyleId::defaultStyle));
}
