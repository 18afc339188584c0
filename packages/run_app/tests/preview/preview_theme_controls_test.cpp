/*
 * Checks how the preview's theme controls turn presses and choices into reported themes. A test
 * builds a Harness, which gives the controls a hand-stepped scheduler, a fake platform and a
 * starting theme, then records what the changed signal carries. The tests call the controls
 * directly and compare the recorded themes with the presets or the palette source. Reactions to
 * the platform's dark mode and the shown connection state wait for a frame, so those tests must
 * call frame() before they look; mode, palette, contrast and brightness choices report at once.
 */
#include "run_app/preview/preview_theme_controls.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/color/vexa_semantic_mapping.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/testing/fake_platform_reads.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

using vexa_core::CoreBrightness;
using vexa_core::CoreColor;
using vexa_core::CoreColorScheme;
using vexa_core::CoreColorTokens;
using vexa_core::CoreThemeData;
using vexa_core::CoreThemePresets;
using ui::VarnelPreviewPalette;
using ui::VarnelPreviewThemeMode;

// Sets just the primary slot in the change set and copies the theme around it, so the remaining
// slots and the brightness stay those of the given theme. The colour is passed on with its token,
// which the token cases below rely on.
CoreThemeData withPrimary(const CoreThemeData& theme, CoreColor primary)
{
    CoreColorScheme::Changes changes;
    changes.primary = primary;
    return theme.copyWith({.colorScheme = theme.colorScheme().copyWith(changes)});
}

// A scheduler stepped by hand, and every reported theme.
struct Harness {
    // Members are built top to bottom and destroyed bottom to top. The scheduler takes the frame
    // source's address, and the controls are handed pointers to the scheduler and the platform, so
    // these must be declared before the controls.
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler{&frames};
    vexa_kit::FakePlatformReads platform;
    PreviewThemeControls controls;
    QList<CoreThemeData> reported;

    explicit Harness(const CoreThemeData& theme)
    {
        controls.setFrameScheduler(&scheduler);
        controls.setPlatform(&platform);
        controls.setTheme(theme);
        // Connected after setTheme, so anything emitted during setup stays out of the list and the
        // counts in the tests start from zero. The lambda captures this, so a Harness must stay
        // where it was built.
        QObject::connect(&controls, &PreviewThemeControls::changed, [this](const CoreThemeData& t) { reported.append(t); });
    }
    void frame() { frames.tick(); }
};

TEST(PreviewThemeControls, PreselectsAPaletteOnlyForALiteralPrimaryEqualToItsSeed)
{
    struct Case {
        const char* name;
        CoreThemeData theme;
        std::optional<VarnelPreviewPalette> palette;
        VarnelPreviewThemeMode mode;
    };
    // The cases separate a colour's value from its origin. 0xFF5F9DFF as a literal selects blue,
    // but the same value carried by the info token selects nothing, so comparing the number alone
    // would fail the fourth case. The mode follows the theme's brightness: the green case starts
    // from the dark preset and expects dark.
    const Case cases[] = {
        {"literal blue seed", withPrimary(CoreThemePresets::light(), CoreColor(0xFF5F9DFF)), VarnelPreviewPalette::blue,
         VarnelPreviewThemeMode::light},
        {"literal green seed on dark", withPrimary(CoreThemePresets::dark(), CoreColor(0xFF23BA7D)), VarnelPreviewPalette::green,
         VarnelPreviewThemeMode::dark},
        {"unresolved primary token", withPrimary(CoreThemePresets::light(), CoreColor::fromToken(CoreColorTokens::primary)),
         std::nullopt, VarnelPreviewThemeMode::light},
        {"another token carrying the seed", withPrimary(CoreThemePresets::light(), CoreColor::fromToken(CoreColorTokens::info).resolvedTo(0xFF5F9DFF)),
         std::nullopt, VarnelPreviewThemeMode::light},
        {"preset", CoreThemePresets::light(), std::nullopt, VarnelPreviewThemeMode::light},
    };
    for (const Case& c : cases) {
        const PreviewThemeChoice choice = PreviewThemeControls::initialChoice(c.theme);
        // Comparing the optionals covers both outcomes: an unexpected palette fails just as a
        // missing one does.
        EXPECT_EQ(choice.palette, c.palette) << c.name;
        EXPECT_EQ(choice.mode, c.mode) << c.name;
        EXPECT_FALSE(choice.contrast) << c.name;
    }
}

TEST(PreviewThemeControls, SystemModeFollowsThePlatformOneFrameLaterAndAFixedModeDoesNot)
{
    Harness system(CoreThemePresets::light());
    // Selecting a mode reports at once, even though the brightness it leads to is the one the
    // theme already had.
    system.controls.selectMode(VarnelPreviewThemeMode::system);
    ASSERT_EQ(system.reported.size(), 1);
    EXPECT_EQ(system.reported.last().brightness(), CoreBrightness::light);
    system.platform.setDarkMode(true);
    EXPECT_EQ(system.reported.size(), 1) << "not before the frame";
    system.frame();
    ASSERT_EQ(system.reported.size(), 2);
    EXPECT_EQ(system.reported.last().brightness(), CoreBrightness::dark);
    EXPECT_EQ(system.reported.last().colorScheme().surface(), CoreThemePresets::darkColorScheme().surface());

    Harness light(CoreThemePresets::light());
    light.controls.selectMode(VarnelPreviewThemeMode::light);
    light.platform.setDarkMode(true);
    // Two frames, so a reaction that came one frame later than in system mode would still be
    // caught. The single report is the one made by selectMode itself.
    light.frame();
    light.frame();
    EXPECT_EQ(light.reported.size(), 1);
    EXPECT_EQ(light.controls.currentTheme()->brightness(), CoreBrightness::light);
}

TEST(PreviewThemeControls, BrightnessButtonFlipsACustomisedThemeKeepingItsTwelveFamilySlots)
{
    Harness h(CoreThemePresets::light());
    CoreColorScheme::Changes families;
    // The twelve values differ from one another, so a slot that is dropped or swapped changes a
    // comparison below.
    families.primary = CoreColor(0xFF123456);
    families.onPrimary = CoreColor(0xFF111111);
    families.primaryContainer = CoreColor(0xFF222222);
    families.onPrimaryContainer = CoreColor(0xFF333333);
    families.secondary = CoreColor(0xFF444444);
    families.onSecondary = CoreColor(0xFF555555);
    families.secondaryContainer = CoreColor(0xFF666666);
    families.onSecondaryContainer = CoreColor(0xFF777777);
    families.tertiary = CoreColor(0xFF888888);
    families.onTertiary = CoreColor(0xFF999999);
    families.tertiaryContainer = CoreColor(0xFFAAAAAA);
    families.onTertiaryContainer = CoreColor(0xFFBBBBBB);
    // Surface lies outside the twelve slots, so it shows where the rest of the scheme comes from:
    // 0xFFFAFAF0 in the custom theme, the dark preset's surface after one press, and 0xFFFAFAF0
    // again after the second.
    families.surface = CoreColor(0xFFFAFAF0);
    // Resolved for light before it is adopted, so the later comparisons read concrete values from
    // the custom scheme.
    const CoreThemeData custom = CoreThemePresets::light().copyWith(
        {.colorScheme = CoreThemePresets::lightColorScheme().copyWith(families).resolved(CoreBrightness::light)});

    // Adopting a panel theme reports it once, and the choice then reads light mode with no
    // palette.
    h.controls.adoptPanelTheme(custom);
    ASSERT_EQ(h.reported.size(), 1);
    EXPECT_EQ(h.controls.choice(), (PreviewThemeChoice{.contrast = false, .mode = VarnelPreviewThemeMode::light, .palette = std::nullopt}));

    h.controls.pressBrightness();
    ASSERT_EQ(h.reported.size(), 2) << "each change reaches the owner once";
    // This reference points into the list, and appending another report can move its elements, so
    // it is read before the next press.
    const CoreThemeData& flipped = h.reported.last();
    EXPECT_EQ(flipped.brightness(), CoreBrightness::dark);
    const CoreColorScheme& scheme = flipped.colorScheme();
    const CoreColorScheme& was = custom.colorScheme();
    EXPECT_EQ(scheme.primary()->value(), 0xFF123456u);
    // Calls the same getter on the flipped and the custom scheme through member function pointers.
    // Primary is left out because the line above checks it against its literal.
    for (auto slot : {&CoreColorScheme::onPrimary, &CoreColorScheme::primaryContainer, &CoreColorScheme::onPrimaryContainer,
                      &CoreColorScheme::secondary, &CoreColorScheme::onSecondary, &CoreColorScheme::secondaryContainer,
                      &CoreColorScheme::onSecondaryContainer, &CoreColorScheme::tertiary, &CoreColorScheme::onTertiary,
                      &CoreColorScheme::tertiaryContainer, &CoreColorScheme::onTertiaryContainer})
        EXPECT_EQ((scheme.*slot)()->value(), (was.*slot)()->value());
    EXPECT_EQ(scheme.surface()->value(), CoreThemePresets::darkColorScheme().surface().value()) << "the rest from the dark preset";

    // The second press must bring back the adopted theme. Rebuilding light from the preset plus
    // the twelve slots would take surface from the preset instead.
    h.controls.pressBrightness();
    ASSERT_EQ(h.reported.size(), 3);
    EXPECT_EQ(h.reported.last().colorScheme().surface()->value(), 0xFFFAFAF0u) << "back to the base theme itself";
}

TEST(PreviewThemeControls, PaletteAndContrastComeFromThePaletteSourceForTheBrightness)
{
    Harness h(CoreThemePresets::dark());
    // Each step changes one input: palette, then contrast, then mode. Brightness and contrast
    // together pick the scheme, so the expected one moves from dark to highContrastDark to
    // highContrastLight, with one report per step.
    h.controls.choosePalette(int(VarnelPreviewPalette::orange));
    const auto& source = PreviewThemeControls::paletteSource(VarnelPreviewPalette::orange);
    ASSERT_EQ(h.reported.size(), 1);
    EXPECT_EQ(h.reported.last().colorScheme(), source.dark().resolved(CoreBrightness::dark));
    h.controls.chooseContrast(true);
    EXPECT_EQ(h.reported.last().colorScheme(), source.highContrastDark().resolved(CoreBrightness::dark));
    EXPECT_EQ(h.controls.choice().palette, VarnelPreviewPalette::orange) << "contrast keeps the palette";
    h.controls.chooseMode(int(VarnelPreviewThemeMode::light));
    EXPECT_EQ(h.reported.last().colorScheme(), source.highContrastLight().resolved(CoreBrightness::light));
    EXPECT_EQ(h.reported.size(), 3);

    Harness plain(CoreThemePresets::light());
    // With no palette chosen there is no palette source to read, so the high contrast scheme is
    // computed from the preset's own scheme.
    plain.controls.chooseContrast(true);
    EXPECT_EQ(plain.reported.last().colorScheme(),
              vexa_core::VexaSemanticMapping::raiseContrast(CoreThemePresets::lightColorScheme(), CoreBrightness::light)
                  .resolved(CoreBrightness::light));
    // Guards the comparisons above: if the blue and orange sources were equal, they could not show
    // that the chosen palette was used.
    EXPECT_NE(PreviewThemeControls::paletteSource(VarnelPreviewPalette::blue).light(), source.light());
}

TEST(PreviewThemeControls, ThePopoversShowTheConnectionAFrameLaterAndOpeningOneClosesTheOther)
{
    Harness h(CoreThemePresets::light());
    h.controls.setConnected(true);
    EXPECT_FALSE(h.controls.shownConnected());
    // The tooltip follows setConnected at once, while shownConnected waits for the frame. This
    // text speaks of app and frame brightness; the one after disconnecting speaks of the frame
    // alone.
    EXPECT_EQ(h.controls.brightnessTooltip(), QStringLiteral("앱과 프레임 밝기"));
    h.frame();
    EXPECT_TRUE(h.controls.shownConnected());
    h.controls.setConnected(false);
    EXPECT_EQ(h.controls.brightnessTooltip(), QStringLiteral("프레임 밝기 (앱 연결 없음)"));

    // Stand-ins for the two popover views: they open and close as asked.
    for (vexa_kit::PopoverController* popover : {h.controls.pickerPopover(), h.controls.customizePopover()})
        popover->attachHandlers([popover] { popover->notifyOpenChanged(false); }, [popover] { popover->notifyOpenChanged(true); });
    // Pressing picker, customize and picker again covers the closing in both directions, and
    // leaves the picker open for closePopovers to close.
    h.controls.pressPicker();
    EXPECT_TRUE(h.controls.pickerPopover()->isOpen());
    h.controls.pressCustomize();
    EXPECT_FALSE(h.controls.pickerPopover()->isOpen());
    EXPECT_TRUE(h.controls.customizePopover()->isOpen());
    h.controls.pressPicker();
    EXPECT_FALSE(h.controls.customizePopover()->isOpen());
    h.controls.closePopovers();
    EXPECT_FALSE(h.controls.pickerPopover()->isOpen());
    EXPECT_TRUE(h.reported.isEmpty()) << "popovers change no theme";
}

} // namespace
} // namespace varnel::run_app
