#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/mockup/core_mockup_device_style.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using namespace std::chrono_literals;

namespace {

const CoreColor kCallerScreen(0xFF123456);

TEST(CoreMockupDeviceStyleTest, FlatOverEmptyThenCallerKeepsFlatValuesAndAddsTheCallerColour)
{
    const CoreMockupDeviceStyle caller{.screenColor = kCallerScreen};
    const CoreMockupDeviceStyle merged = CoreMockupDeviceStyle{}.merge(CoreMockupDeviceStyle::flat()).merge(caller);

    CoreMockupDeviceStyle expected = CoreMockupDeviceStyle::flat();
    expected.screenColor = kCallerScreen;
    EXPECT_EQ(merged, expected);
    EXPECT_EQ(merged.bodyColor, CoreColor::fromToken(CoreColorTokens::surfaceContainerHighest));
    EXPECT_EQ(merged.bodyBorderColor, CoreColor(0));
    EXPECT_EQ(merged.borderRadius, (CoreBorderRadius{32, 32, 32, 32}));
    EXPECT_EQ(merged.frameWidth, 0.0);
    EXPECT_EQ(merged.aspectB, 2.0);
    ASSERT_TRUE(merged.bodyStyle);
    ASSERT_TRUE(merged.bodyStyle->boxShadow);
    EXPECT_TRUE(merged.bodyStyle->boxShadow->isEmpty());
    EXPECT_FALSE(merged.bodyStyle->clearBackgroundGradient);
}

TEST(CoreMockupDeviceStyleTest, FlatMergedAfterTheCallerWinsEveryFieldItSetsAndKeepsTheRest)
{
    const CoreMockupDeviceStyle caller{.screenColor = kCallerScreen,
                                       .frameWidth = 5,
                                       .bezelWidth = 2,
                                       .antennaBandWidth = 3,
                                       .statusBarHeight = 40,
                                       .aspectA = 3};
    const CoreMockupDeviceStyle merged = caller.merge(CoreMockupDeviceStyle::flat());

    EXPECT_EQ(merged.screenColor, kCallerScreen);
    EXPECT_EQ(merged.statusBarHeight, 40.0);
    EXPECT_EQ(merged.frameWidth, 0.0);
    EXPECT_EQ(merged.bezelWidth, 8.0);
    EXPECT_EQ(merged.antennaBandWidth, 0.0);
    EXPECT_EQ(merged.aspectA, 1.0);
    // Merging flat once more changes nothing: every field flat sets already came from it.
    EXPECT_EQ(merged.merge(CoreMockupDeviceStyle::flat()), merged);
}

TEST(CoreMockupDeviceStyleTest, RealisticIsEmptyAndMergingItOrAbsentChangesNothing)
{
    EXPECT_EQ(CoreMockupDeviceStyle::realistic(), CoreMockupDeviceStyle{});
    EXPECT_EQ(&CoreMockupDeviceStyle::presetFor(CoreMockupDeviceFinish::realistic), &CoreMockupDeviceStyle::realistic());
    EXPECT_EQ(&CoreMockupDeviceStyle::presetFor(CoreMockupDeviceFinish::flat), &CoreMockupDeviceStyle::flat());
    const CoreMockupDeviceStyle& phone = CoreMockupDeviceStyle::phoneDefaults();
    EXPECT_EQ(phone.merge(CoreMockupDeviceStyle::realistic()), phone);
    EXPECT_EQ(phone.merge(std::nullopt), phone);
}

TEST(CoreMockupDeviceStyleTest, StatusBarTextStyleMergesDeeplyOverTheDefaults)
{
    const CoreMockupDeviceStyle caller{.statusBarTextStyle = CoreTextStyle{.fontFamily = QStringLiteral("D2Coding")}};
    const CoreMockupDeviceStyle merged = CoreMockupDeviceStyle::phoneDefaults().merge(caller);

    ASSERT_TRUE(merged.statusBarTextStyle);
    EXPECT_EQ(merged.statusBarTextStyle->role, CoreTextStyleToken::titleSmall);
    EXPECT_EQ(merged.statusBarTextStyle->color, CoreColor::fromToken(CoreColorTokens::onSurface));
    EXPECT_EQ(merged.statusBarTextStyle->fontFamily, QStringLiteral("D2Coding"));
    // Without a text style of its own the base takes the caller's whole.
    EXPECT_EQ(CoreMockupDeviceStyle{}.merge(caller).statusBarTextStyle, caller.statusBarTextStyle);
}

TEST(CoreMockupDeviceStyleTest, BodyStyleMergesDeeply)
{
    const CoreMockupDeviceStyle base{.bodyStyle = CoreOutlinedContainerStyle{.borderWidth = 2}};
    const CoreMockupDeviceStyle merged = base.merge(CoreMockupDeviceStyle::flat());
    ASSERT_TRUE(merged.bodyStyle);
    EXPECT_EQ(merged.bodyStyle->borderWidth, 2.0);
    ASSERT_TRUE(merged.bodyStyle->boxShadow);
    EXPECT_TRUE(merged.bodyStyle->boxShadow->isEmpty());
}

TEST(CoreMockupDeviceStyleTest, EqualityCoversEveryFieldAndEqualStylesHashAlike)
{
    const CoreMockupDeviceStyle plain = CoreMockupDeviceStyle::phoneDefaults();
    CoreMockupDeviceStyle stroked = plain;
    stroked.bezelStrokeWidth = 0.5;
    EXPECT_NE(plain, stroked);
    CoreMockupDeviceStyle lastField = plain;
    lastField.bodyStyle = CoreOutlinedContainerStyle{};
    EXPECT_NE(plain, lastField);

    const CoreMockupDeviceStyle copy = plain.merge(CoreMockupDeviceStyle{});
    EXPECT_EQ(copy, plain);
    EXPECT_EQ(qHash(copy), qHash(plain));
    EXPECT_EQ(qHash(copy, 7), qHash(plain, 7));
    EXPECT_NE(qHash(CoreMockupDeviceStyle::phoneDefaults()), qHash(CoreMockupDeviceStyle::tabletDefaults()));
}

TEST(CoreMockupDeviceStyleTest, DeviceDefaultsCarryTheMeasuredRows)
{
    const CoreMockupDeviceStyle& phone = CoreMockupDeviceStyle::defaultsFor(CoreMockupDevice::phone);
    const CoreMockupDeviceStyle& tablet = CoreMockupDeviceStyle::defaultsFor(CoreMockupDevice::tablet);
    EXPECT_EQ(&phone, &CoreMockupDeviceStyle::phoneDefaults());
    EXPECT_EQ(&tablet, &CoreMockupDeviceStyle::tabletDefaults());

    EXPECT_EQ(phone.pointScale, 144.0 / 402.0);
    EXPECT_EQ(phone.landscapePointScale, 312.0 / 874.0);
    EXPECT_EQ(phone.cameraPlacement, CoreMockupCameraPlacement::screen);
    EXPECT_EQ(phone.statusBarEarWidth, 101.0);
    EXPECT_EQ(phone.landscapeStatusBarHeight, 0.0);
    EXPECT_EQ(phone.frameWidth, std::nullopt);
    EXPECT_EQ(phone.screenColor, std::nullopt);

    EXPECT_EQ(tablet.statusBarTextStyle->role, CoreTextStyleToken::labelLarge);
    EXPECT_EQ(tablet.cameraPlacement, CoreMockupCameraPlacement::bezel);
    EXPECT_EQ(tablet.volumeButtonGap, 0.0);
    EXPECT_EQ(tablet.landscapePointScale, 144.0 / 402.0);
    EXPECT_EQ(tablet.referenceWidth, 834.7083333333334);
    EXPECT_EQ(tablet.aspectB, 433.0);
}

TEST(CoreMockupFoldableStyleTest, ASetDurationWinsEvenWhenZero)
{
    const CoreMockupFoldableStyle slow{.foldDuration = 700ms};
    const CoreMockupFoldableStyle off{.foldDuration = 0ms};
    EXPECT_EQ(slow.merge(off).foldDuration, std::chrono::microseconds(0));
    EXPECT_EQ(slow.merge(CoreMockupFoldableStyle{}).foldDuration, std::chrono::microseconds(700ms));
    EXPECT_EQ(CoreMockupFoldableStyle{}.merge(slow), slow);
    EXPECT_NE(slow, off);
    EXPECT_EQ(qHash(CoreMockupFoldableStyle{.foldDuration = 700ms}), qHash(slow));
}

TEST(CoreMockupBrowserStyleTest, EveryTwoRecordsAreEqual)
{
    const CoreMockupBrowserStyle a;
    const CoreMockupBrowserStyle b;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(a.merge(b), a);
    EXPECT_EQ(a.merge(std::nullopt), a);
}

TEST(CoreMockupStyleEnumsTest, TextFormsAndOrder)
{
    EXPECT_EQ(toString(CoreMockupDevice::tablet), QStringLiteral("CoreMockupDevice.tablet"));
    EXPECT_EQ(int(CoreMockupDeviceFinish::flat), 1);
    EXPECT_EQ(int(CoreMockupDeviceEdge::bottom), 3);
    EXPECT_EQ(toString(CoreMockupFoldScreen::cover), QStringLiteral("CoreMockupFoldScreen.cover"));
    EXPECT_EQ(toString(CoreMockupCameraPlacement::bezel), QStringLiteral("CoreMockupCameraPlacement.bezel"));
    EXPECT_EQ(toString(CoreMockupOrientation::landscape), QStringLiteral("CoreMockupOrientation.landscape"));
}

} // namespace
