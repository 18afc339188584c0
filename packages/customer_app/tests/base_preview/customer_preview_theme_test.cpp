/*
 * Checks the light theme used by previews and the arithmetic that fits a device-wide box into a
 * given space. The theme tests compare against the core presets, so they show both what the
 * preview replaces and what it leaves as it was. The fit test is a table of device widths, spaces
 * and expected frames.
 */
#include "customer_app/base_preview/customer_base_preview_fit.h"
#include "customer_app/base_preview/customer_preview_theme.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::customer_app::testing {
namespace {

using vexa_core::CoreColorSlot;

TEST(CustomerPreviewTheme, IsMadeOnceWithTheSamplesSlotsOverTheLightMapping)
{
    const vexa_kit::ThemeData& theme = CustomerPreviewTheme::light();
    // Equal addresses show that one shared object is handed out, so code may hold a reference or
    // compare themes by identity.
    EXPECT_EQ(&theme, &CustomerPreviewTheme::light());
    const vexa_core::ResolvedColorScheme& scheme = theme.colorScheme();
    const struct {
        CoreColorSlot slot;
        quint32 argb;
    } replaced[] = {
            {CoreColorSlot::surface, 0xFFFFFFFF}, {CoreColorSlot::surfaceContainerLow, 0xFFF9FAFA},
            {CoreColorSlot::surfaceContainer, 0xFFF4F5F6}, {CoreColorSlot::surfaceContainerHighest, 0xFFE4E6E7},
            {CoreColorSlot::outlineVariant, 0xFFCFD1D4}, {CoreColorSlot::onSurface, 0xFF1D2025},
            {CoreColorSlot::onSurfaceVariant, 0xFF545961}, {CoreColorSlot::disabledContent, 0xFFB1B5BA},
            {CoreColorSlot::error, 0xFFD81F23}, {CoreColorSlot::warning, 0xFFA3660C},
            {CoreColorSlot::success, 0xFF0E863E}, {CoreColorSlot::link, 0xFF0860B3},
            {CoreColorSlot::onErrorContainer, 0xFFB50D16}, {CoreColorSlot::onSuccessContainer, 0xFF096D31},
            {CoreColorSlot::onWarningContainer, 0xFF8A5108},
    };
    for (const auto& r : replaced)
        EXPECT_EQ(scheme.slot(r.slot).value(), r.argb) << int(r.slot);
    const vexa_core::ResolvedColorScheme& light = vexa_core::CoreThemePresets::lightColorScheme();
    // These slots must follow the core light scheme, so the expected values are read from it and
    // not written out.
    for (CoreColorSlot kept : {CoreColorSlot::primary, CoreColorSlot::onPrimary, CoreColorSlot::outline, CoreColorSlot::surfaceContainerHigh})
        EXPECT_EQ(scheme.slot(kept).value(), light.slot(kept).value()) << int(kept);
    EXPECT_EQ(theme.coreBrightness(), vexa_core::CoreBrightness::light);
    EXPECT_EQ(theme.scaling(), 1.0);
    EXPECT_EQ(theme.radiusScaling(), 1.0);
}

TEST(CustomerPreviewTheme, EveryRoleOfTheDefaultTypographyIsInPretendard)
{
    const vexa_core::CoreThemeData core = CustomerPreviewTheme::themeFor();
    const vexa_core::CoreTypography& defaults = vexa_core::CoreTypography::defaultScale();
    // The mapping serves only as a way to visit every role; styles are returned unchanged and the
    // mapped result is dropped. The count makes sure the font check ran for each role.
    int roles = 0;
    core.typography().map([&](const vexa_core::CoreTextStyle& style) {
        EXPECT_EQ(style.fontFamily, std::optional<QString>(QStringLiteral("packages/ui/Pretendard")));
        ++roles;
        return style;
    });
    EXPECT_EQ(roles, 22);
    // Only the family is replaced; the sizes still come from the default scale.
    EXPECT_EQ(core.typography().bodyMedium.fontSize, defaults.bodyMedium.fontSize);
    EXPECT_EQ(core.textScaling(), 1.0);
    EXPECT_EQ(core.sizeScaling(), 1.0);
    EXPECT_TRUE(core.tapSoundEnabled());
    EXPECT_FALSE(core.defaultSurface());
    EXPECT_EQ(core.surfaceGeometry(), vexa_core::CoreThemePresets::light().surfaceGeometry());
}

TEST(CustomerBasePreviewFit, TheBoxKeepsTheSpacesAspectAtTheDevicesWidth)
{
    // The scale is the space's width over the device's, and the box height is the space's height
    // over that scale: 417 / 834 gives 0.5, and 597 / 0.5 gives 1194. A space without width would
    // make the scale zero, so it yields scale 1 and a box of no height.
    const struct {
        double device;
        QSizeF space;
        CustomerBasePreviewFrame frame;
    } cases[] = {
            {393, {786, 1000}, {{393, 500}, 2}},
            {393, {393, 852}, {{393, 852}, 1}},
            {834, {417, 597}, {{834, 1194}, 0.5}},
            {1280, {640, 400}, {{1280, 800}, 0.5}},
            {393, {0, 300}, {{393, 0}, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(customerBasePreviewFit(c.device, c.space), c.frame) << c.device << " in " << c.space.width() << "x" << c.space.height();
}

} // namespace
} // namespace varnel::customer_app::testing
