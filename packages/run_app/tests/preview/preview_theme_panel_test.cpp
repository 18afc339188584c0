/*
 * Checks the panel that edits the preview's theme through presets, colour slots and scaling. The
 * first three tests start the panel with a theme and read back either its filtered presets or the
 * themes its changed signal reports. The last one hands the panel a PreviewThemeControls instead,
 * and there the controls report the result, adopt it as their base theme and drop a chosen
 * palette. No test here steps a frame: reports and subtitles are read right after the call.
 */
#include "run_app/preview/preview_theme_panel.h"

#include "run_app/preview/preview_theme_controls.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/animation/frame_scheduler.h"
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

// Keeps the list order, so comparing the result checks the order of the presets as well as their
// names.
QStringList names(const QList<PreviewThemePreset>& presets)
{
    QStringList list;
    for (const PreviewThemePreset& preset : presets)
        list.append(preset.name);
    return list;
}

struct Panel {
    PreviewThemePanel panel;
    QList<CoreThemeData> reported;

    explicit Panel(const CoreThemeData& theme)
    {
        // Started before the connection is made, so the starting theme does not count as a report.
        panel.start(theme);
        QObject::connect(&panel, &PreviewThemePanel::changed, [this](const CoreThemeData& t) { reported.append(t); });
    }
};

TEST(PreviewThemePanel, FiltersThePresetsByTheLowerCasedSearchText)
{
    Panel p(CoreThemePresets::light());
    struct Case {
        QString search;
        QStringList shown;
    };
    // The text may match anywhere in a name, whatever its case: "DARK" finds "Vexa Dark" and "High
    // Contrast Dark". An empty search keeps the whole list, and a text found in no name gives an
    // empty one.
    const Case cases[] = {
        {QString(), {"Vexa Light", "Vexa Dark", "Ocean", "Forest", "High Contrast Light", "High Contrast Dark"}},
        {QStringLiteral("contrast"), {"High Contrast Light", "High Contrast Dark"}},
        {QStringLiteral("DARK"), {"Vexa Dark", "High Contrast Dark"}},
        // The design system's own name holds an "x".
        {QStringLiteral("x"), {"Vexa Light", "Vexa Dark"}},
        {QStringLiteral("zz"), {}},
    };
    for (const Case& c : cases) {
        p.panel.setSearchText(c.search);
        EXPECT_EQ(names(p.panel.presets()), c.shown) << c.search.toStdString();
        // The options are filtered by the same text, so their count must follow the presets.
        EXPECT_EQ(p.panel.presetOptions().size(), c.shown.size());
    }
}

TEST(PreviewThemePanel, OceanKeepsTheRestOfTheThemeAndIsTheSameTwice)
{
    Panel p(CoreThemePresets::light());
    p.panel.choosePreset(QStringLiteral("Ocean"));
    // Choosing the preset already in use reports again, and applying it on top of itself must
    // change nothing.
    p.panel.choosePreset(QStringLiteral("Ocean"));
    ASSERT_EQ(p.reported.size(), 2);
    EXPECT_EQ(p.reported[0], p.reported[1]);

    // Ocean puts its colours on the current theme instead of replacing it. After Vexa Dark,
    // brightness and surface must stay dark while primary becomes 0xFF0369A1 with white on it.
    p.panel.choosePreset(QStringLiteral("Vexa Dark"));
    p.panel.choosePreset(QStringLiteral("Ocean"));
    const CoreThemeData& ocean = p.reported.last();
    EXPECT_EQ(ocean.brightness(), CoreBrightness::dark);
    EXPECT_EQ(ocean.colorScheme().primary()->value(), 0xFF0369A1u);
    EXPECT_EQ(ocean.colorScheme().onPrimary()->value(), 0xFFFFFFFFu);
    EXPECT_EQ(ocean.colorScheme().surface(), CoreThemePresets::dark().colorScheme().surface());
}

TEST(PreviewThemePanel, PickingPrimaryOnATokenPrimaryGivesALiteralAndKeepsTheResolvedSlots)
{
    CoreColorScheme::Changes token;
    // A primary that refers to the info token lets the test tell a picked literal from a kept
    // reference.
    token.primary = CoreColor::fromToken(CoreColorTokens::info);
    const CoreThemeData start = CoreThemePresets::light().copyWith({.colorScheme = CoreThemePresets::lightColorScheme().copyWith(token)});
    // The concrete light values that the slots left alone should still have after the pick.
    const auto resolved = start.colorScheme().resolved(CoreBrightness::light);
    Panel p(start);
    // A QColor built from three parts is opaque, so 0x12, 0x34, 0x56 arrives as 0xFF123456.
    p.panel.pickColor(QStringLiteral("Primary"), QColor(0x12, 0x34, 0x56));
    ASSERT_EQ(p.reported.size(), 1);
    const CoreColorScheme& scheme = p.reported[0].colorScheme();
    EXPECT_EQ(scheme.primary()->value(), 0xFF123456u);
    EXPECT_EQ(scheme.primary()->token(), CoreColorTokens::primary) << "a literal tagged with its own slot";
    EXPECT_EQ(PreviewThemeControls::initialChoice(p.reported[0]).palette, std::nullopt);
    EXPECT_EQ(scheme.surface(), resolved.surface());
    EXPECT_EQ(scheme.onSurface(), resolved.onSurface());

    // The name Border writes the outlineVariant slot. This pick starts from the result of the
    // first, so primary is still 0xFF123456.
    p.panel.pickColor(QStringLiteral("Border"), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(p.reported.last().colorScheme().outlineVariant()->value(), 0xFF112233u);
    EXPECT_EQ(p.reported.last().colorScheme().primary()->value(), 0xFF123456u) << "colour edits accumulate";
    const QVariantList colors = p.panel.colors();
    // Asserted before the list is indexed: border is the last of the seven entries, at index 6.
    ASSERT_EQ(colors.size(), 7);
    EXPECT_EQ(colors[6].toMap()[QStringLiteral("key")].toString(), QStringLiteral("varnel.preview.theme.color.border"));
    EXPECT_EQ(colors[6].toMap()[QStringLiteral("color")].value<QColor>(), QColor(0x11, 0x22, 0x33));
}

TEST(PreviewThemePanel, ScalingChoicesReachTheReportedThemeAndTheControlsAdoptIt)
{
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler(&frames);
    PreviewThemeControls controls;
    controls.setFrameScheduler(&scheduler);
    controls.setTheme(CoreThemePresets::light());
    QList<CoreThemeData> reported;
    QObject::connect(&controls, &PreviewThemeControls::changed, [&](const CoreThemeData& t) { reported.append(t); });
    // Gives the controls a palette that the panel's theme can reset later, and makes the first of
    // the three reports counted below.
    controls.choosePalette(0);
    PreviewThemePanel panel;
    // start() is not called here, so the theme the panel edits comes from the controls.
    panel.setControls(&controls);
    EXPECT_EQ(panel.subtitle(), QStringLiteral("앱 테마 연결 없음 · 아래 설정은 프레임에만 적용됩니다"));
    controls.setConnected(true);
    EXPECT_EQ(panel.subtitle(), QStringLiteral("연결된 앱과 프레임에 즉시 적용 · 앱 상태 유지"));

    panel.chooseTextScaling(1.15);
    panel.chooseRadiusScaling(1.5);
    ASSERT_EQ(reported.size(), 3);
    // The radius choice must keep the earlier text choice, so both values are read from the same
    // last report.
    EXPECT_EQ(reported.last().textScaling(), 1.15);
    EXPECT_EQ(reported.last().radiusScaling(), 1.5);
    EXPECT_EQ(*controls.baseTheme(), reported.last());
    EXPECT_EQ(controls.choice().palette, std::nullopt) << "a panel theme resets the choice";

    // Passing true asks for dark. The radius scaling of 1.5 must survive, which it would not if
    // the switch loaded a plain preset.
    panel.selectMode(true);
    ASSERT_EQ(reported.size(), 4) << "the mode buttons report through the controls alone";
    EXPECT_EQ(panel.theme()->brightness(), CoreBrightness::dark);
    EXPECT_EQ(reported.last().radiusScaling(), 1.5);
}

} // namespace
} // namespace varnel::run_app
