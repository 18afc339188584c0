#include "vexa_core/color/core_contrast.h"

#include "vexa_core/color/core_primary_container_gap.h"
#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::InvalidArgumentError;
using varnel::StateError;

namespace {

const CoreColor kBlack(0xFF000000);
const CoreColor kWhite(0xFFFFFFFF);
const QString kOpaqueMessage = QStringLiteral(
        "must be opaque — a translucent colour has no contrast of its own until it is composited over what sits "
        "behind it");

// The first argument name the call rejects, or empty when it did not fail.
QString rejectedArgument(const std::function<void()>& call)
{
    try {
        call();
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.message(), kOpaqueMessage);
        return error.name();
    }
    return {};
}

// Grey shades whose ratio to white we can reason about.
CoreColor grey(int level) { return CoreColor::fromChannels(255, level, level, level); }

} // namespace

TEST(CoreContrast, RatioSpansOneToTwentyOne)
{
    EXPECT_DOUBLE_EQ(CoreContrast::ratio(kBlack, kWhite), 21);
    EXPECT_DOUBLE_EQ(CoreContrast::ratio(kWhite, kBlack), 21);
    EXPECT_DOUBLE_EQ(CoreContrast::ratio(CoreColor(0xFF336699), CoreColor(0xFF336699)), 1);
    EXPECT_NEAR(CoreContrast::relativeLuminance(CoreColor(0xFF808080)), 0.2158605, 1e-6);
}

TEST(CoreContrast, TranslucentForegroundIsCompositedFirst)
{
    const CoreColor halfBlack(0x80000000);
    EXPECT_EQ(CoreContrast::compositeOver(halfBlack, kWhite), CoreColor(0xFF7F7F7F));
    EXPECT_DOUBLE_EQ(CoreContrast::ratio(halfBlack, kWhite), CoreContrast::ratio(CoreColor(0xFF7F7F7F), kWhite));
    // An opaque foreground comes back as the very colour, token and all.
    const CoreColor token = CoreColor::fromToken(CoreColorToken("primary", 15), 0.5).resolvedTo(0xFF123456);
    EXPECT_EQ(CoreContrast::compositeOver(token, kWhite), token);
    EXPECT_TRUE(CoreContrast::meets(CoreColor(0xFF767676), kWhite, CoreContrastLevel::aaNormalText));
    EXPECT_FALSE(CoreContrast::meets(CoreColor(0xFF777777), kWhite, CoreContrastLevel::aaNormalText));
}

TEST(CoreContrast, RejectsTranslucentBackgroundsAndColours)
{
    const CoreColor almost(0xFEFFFFFF);
    EXPECT_EQ(rejectedArgument([&] { CoreContrast::compositeOver(kBlack, almost); }), QStringLiteral("background"));
    EXPECT_EQ(rejectedArgument([&] { CoreContrast::ratio(kBlack, almost); }), QStringLiteral("background"));
    EXPECT_EQ(rejectedArgument([&] { CoreContrast::meets(kBlack, almost, CoreContrastLevel::nonText); }),
              QStringLiteral("background"));
    EXPECT_EQ(rejectedArgument([&] { CoreContrast::relativeLuminance(almost); }), QStringLiteral("color"));
    try {
        CoreContrast::relativeLuminance(almost);
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.value(), QStringLiteral("#FEFFFFFF"));
    }
    EXPECT_THROW(CoreContrast::ratio(CoreColor::fromToken(CoreColorToken("primary", 15)), kWhite), StateError);
}

TEST(CoreContrast, LevelsKeepTheirPositionsAndRatios)
{
    EXPECT_EQ(int(CoreContrastLevel::aaNormalText), 0);
    EXPECT_EQ(int(CoreContrastLevel::nonText), 4);
    EXPECT_EQ(minRatio(CoreContrastLevel::aaNormalText), 4.5);
    EXPECT_EQ(minRatio(CoreContrastLevel::nonText), 3.0);
    EXPECT_EQ(toString(CoreContrastLevel::nonText), QStringLiteral("CoreContrastLevel.nonText"));
}

TEST(CorePrimaryContainerGap, GapDependsOnBrightness)
{
    // Find a grey whose ratio to white lies in [1.2, 1.4): it keeps the light gap only.
    int level = 255;
    while (CoreContrast::ratio(grey(level), kWhite) < 1.2)
        --level;
    ASSERT_LT(CoreContrast::ratio(grey(level), kWhite), 1.4);
    EXPECT_TRUE(CorePrimaryContainerGap::keepsGap(grey(level), kWhite, CoreBrightness::light));
    EXPECT_FALSE(CorePrimaryContainerGap::keepsGap(grey(level), kWhite, CoreBrightness::dark));
}

TEST(CorePrimaryContainerGap, PickPrefersFirstAndStopsAtTheFirstThatKeepsTheGap)
{
    const CoreColor surface = kWhite;
    const CoreColor nearSurface = grey(250);   // fails the gap
    const CoreColor darkGrey = grey(60);       // keeps the gap, black text is illegible on it
    const CoreColor midGrey = grey(200);       // keeps the gap, black text legible
    const CoreColor text = kBlack;
    const CoreColor nonText = kBlack;

    // First keeps the gap: chosen even though black text on it would be poor.
    EXPECT_EQ(CorePrimaryContainerGap::pick({darkGrey, midGrey}, CoreBrightness::light, text, nonText, surface), darkGrey);
    // Second keeps the gap but not the text: the first comes back, the third is never tried.
    EXPECT_EQ(CorePrimaryContainerGap::pick({nearSurface, darkGrey, midGrey}, CoreBrightness::light, text, nonText,
                                            surface),
              nearSurface);
    // Second fails the gap, third keeps gap and text.
    EXPECT_EQ(CorePrimaryContainerGap::pick({nearSurface, nearSurface, midGrey}, CoreBrightness::light, text, nonText,
                                            surface),
              midGrey);
    // A fourth candidate is never looked at.
    EXPECT_EQ(CorePrimaryContainerGap::pick({nearSurface, nearSurface, nearSurface, midGrey}, CoreBrightness::light,
                                            text, nonText, surface),
              nearSurface);
    EXPECT_EQ(CorePrimaryContainerGap::pick({nearSurface}, CoreBrightness::light, text, nonText, surface), nearSurface);
    EXPECT_THROW(CorePrimaryContainerGap::pick({}, CoreBrightness::light, text, nonText, surface), InvalidArgumentError);
}
