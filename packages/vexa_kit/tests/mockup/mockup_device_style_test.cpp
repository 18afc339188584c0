// The phone and tablet look as a function of the theme, device, orientation, width and finish: the
// finish's switches and plain body, the frame colour, the default phone's screen, the landscape
// phone's insets, the tablet's single button and bare lens, the safe area and the theme's scaling.

#include "vexa_kit/mockup/mockup_device_style.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Checks resolveMockupDevice without building a scene: all but the last test pass it a theme,
// device, orientation and width, with options where needed, and read the fields of the result.
// Colours appear in two forms, the token a style keeps and the QColor that token gives in one
// theme's scheme; the helper here works out the second. Options use designated initialisers, so a
// field left out keeps its default. The last test leaves the resolver aside and checks equality
// and hashing of the stroke type. The tests share only a constant list of themes, so they can run
// in any order.
QColor deviceSchemeColour(const ThemeData& theme, const CoreColorToken& token)
{
    return QColor::fromRgba(theme.colorScheme().resolve(CoreColor::fromToken(token)).value());
}

// Pairs a theme with the label that failure messages print. The theme is held by reference, so it
// has to outlive the entry.
struct DeviceNamedTheme {
    const char* name;
    const ThemeData& theme;
};

const DeviceNamedTheme kDeviceThemes[] = {{"light", presetLightTheme()}, {"dark", presetDarkTheme()}};

// Only the finish is named in the options, so every extra found off here was switched off by the
// finish itself and not by a show switch. Both devices and both themes must agree, down to the
// same radius and the same inset.
TEST(MockupDeviceStyle, FlatFinishIsAPlainRoundedBodyWithEveryExtraOff)
{
    for (const DeviceNamedTheme& t : kDeviceThemes) {
        for (CoreMockupDevice device : {CoreMockupDevice::phone, CoreMockupDevice::tablet}) {
            SCOPED_TRACE(std::string(t.name) + (device == CoreMockupDevice::phone ? " phone" : " tablet"));
            const ResolvedMockupDevice r = resolveMockupDevice(t.theme, device, CoreMockupOrientation::portrait, 160,
                                                               {.finish = CoreMockupDeviceFinish::flat});
            EXPECT_FALSE(r.showCamera);
            EXPECT_FALSE(r.showStatusBar);
            EXPECT_FALSE(r.showGestureBar);
            EXPECT_FALSE(r.sideButton);
            EXPECT_FALSE(r.upperVolumeButton);
            EXPECT_FALSE(r.lowerVolumeButton);
            EXPECT_TRUE(r.antennaBands.isEmpty());
            EXPECT_FALSE(r.rimHighlight);
            EXPECT_FALSE(r.rimSheen);
            EXPECT_FALSE(r.bezelEdge);
            EXPECT_FALSE(r.bezelGlow);
            // The list must be present and empty: present says the style decides on shadows, empty
            // says it wants none. The ASSERT also guards the dereference that follows.
            ASSERT_TRUE(r.bodyStyle.shadowLayers());
            EXPECT_TRUE(r.bodyStyle.shadowLayers()->isEmpty());
            EXPECT_EQ(r.bodyStyle.borderRadius, (CoreBorderRadius{32, 32, 32, 32}));
            EXPECT_EQ(r.bodyStyle.borderWidth, 0.0);
            // No frame ring: the bezel is the whole body and the screen sits 8 in from it.
            EXPECT_EQ(r.bezelRect, QRectF(0, 0, 160, r.height));
            EXPECT_EQ(r.screenRect.topLeft(), QPointF(8, 8));
            // Checks the proportion and not a size, so the same line holds for the phone and the
            // tablet: a portrait flat screen is twice as tall as it is wide.
            EXPECT_DOUBLE_EQ(r.screenRect.height(), 2 * r.screenRect.width());
            const QColor highest = deviceSchemeColour(t.theme, CoreColorTokens::surfaceContainerHighest);
            EXPECT_EQ(r.bezelColor, highest);
            // The bezel holds the colour already resolved for this theme, while the body style
            // still holds the token, so the two lines compare different types for the same colour.
            EXPECT_EQ(r.bodyStyle.backgroundColor, CoreColor::fromToken(CoreColorTokens::surfaceContainerHighest));
            EXPECT_FALSE(r.bodyStyle.backgroundGradient);
            EXPECT_EQ(r.safeArea, QMarginsF());
        }
    }
}

// The frame colour goes to the body in both finishes. With the flat finish the bezel covers the
// whole body and has to take the colour too; with the realistic one the bezel stays black inside
// the coloured frame.
TEST(MockupDeviceStyle, FrameColourFillsTheBezelOnlyWithoutAFrameRing)
{
    const ThemeData& theme = presetLightTheme();
    const CoreColor red(0xFFCC2020);
    struct Case {
        CoreMockupDeviceFinish finish;
        QColor bezel;
    };
    const Case cases[] = {{CoreMockupDeviceFinish::flat, QColor::fromRgba(0xFFCC2020)},
                          {CoreMockupDeviceFinish::realistic, QColor::fromRgba(0xFF000000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.finish).toStdString());
        const ResolvedMockupDevice r = resolveMockupDevice(theme, CoreMockupDevice::phone,
                                                           CoreMockupOrientation::portrait, 160,
                                                           {.finish = c.finish, .frameColor = red});
        EXPECT_EQ(r.bezelColor, c.bezel);
        EXPECT_EQ(r.bodyStyle.backgroundColor, red);
        // A frame colour replaces the metallic gradient. The plain device after the loop shows
        // that the gradient is there when no colour is given.
        EXPECT_FALSE(r.bodyStyle.backgroundGradient);
        EXPECT_EQ(r.bodyStyle.surfaceOpacity, 1.0);
    }
    // Without one the realistic body keeps its metallic gradient and its two shadows.
    const ResolvedMockupDevice plain =
            resolveMockupDevice(theme, CoreMockupDevice::phone, CoreMockupOrientation::portrait, 160);
    ASSERT_TRUE(plain.bodyStyle.backgroundGradient);
    EXPECT_EQ(plain.bodyStyle.backgroundGradient->colors.size(), 4);
    ASSERT_TRUE(plain.bodyStyle.shadowLayers());
    EXPECT_EQ(plain.bodyStyle.shadowLayers()->size(), 2);
    EXPECT_EQ(plain.bezelColor, QColor::fromRgba(0xFF000000));
}

TEST(MockupDeviceStyle, DefaultPhoneHasTheModelledScreenAndEveryPart)
{
    const ResolvedMockupDevice r =
            resolveMockupDevice(presetLightTheme(), CoreMockupDevice::phone, CoreMockupOrientation::portrait, 160);
    EXPECT_TRUE(r.showCamera && r.showStatusBar && r.showGestureBar);
    EXPECT_EQ(r.width, 160);
    EXPECT_EQ(r.screenRect, QRectF(5, 5, 144, 312));
    // The blur is a scaled length: 0.4 at a theme scaling of 1, and 0.8 at 2 in the scaling test
    // below. The opacities beside it are plain ratios.
    EXPECT_DOUBLE_EQ(r.rimSheenBlur, 0.4);
    EXPECT_EQ(r.rimSheenOpacity, 0.5);
    EXPECT_EQ(r.antennaBandOpacity, 0.7);
    EXPECT_EQ(r.logicalWidth, 402);
    EXPECT_TRUE(r.sideButton && r.upperVolumeButton && r.lowerVolumeButton);
    EXPECT_FALSE(r.antennaBands.isEmpty());
    // These four are optional, so the ASSERT stops the test before the lines below read through an
    // empty one.
    ASSERT_TRUE(r.rimHighlight && r.rimSheen && r.bezelEdge && r.bezelGlow);
    EXPECT_DOUBLE_EQ(r.bezelEdge->width, 0.5);
    // The edge's rect starts at (0, 0) and has the bezel's size, so it is measured from the
    // bezel's own corner and not from the body's.
    EXPECT_EQ(r.bezelEdge->rect, QRectF(QPointF(0, 0), r.bezelRect.size()));
    EXPECT_TRUE(r.bezelGlow->inset);
    EXPECT_EQ(r.cameraPlacement, CoreMockupCameraPlacement::screen);
    EXPECT_EQ(r.islandRect.size(), QSizeF(45, 13));
    EXPECT_TRUE(r.lensHousingRect);
    EXPECT_EQ(r.lensGradient.stops.size(), 6);
    ASSERT_TRUE(r.statusBar);
    EXPECT_GT(r.safeArea.top(), 0);
    EXPECT_GT(r.safeArea.bottom(), 0);
    EXPECT_EQ(r.safeArea.left(), 0);
    EXPECT_EQ(r.screenColor, deviceSchemeColour(presetLightTheme(), CoreColorTokens::surface));
    EXPECT_EQ(r.screenColorToken, CoreColor::fromToken(CoreColorTokens::surface));
    // The side button's pill radius rounds every button.
    ASSERT_TRUE(r.sideButton);
    // Half the shorter side gives fully round ends: a button 3 wide and 20 long would get a radius
    // of 1.5 at each corner.
    const double half = std::min(r.sideButton->rect.width(), r.sideButton->rect.height()) / 2;
    EXPECT_EQ(r.buttonRadius, (CoreBorderRadius{half, half, half, half}));
}

TEST(MockupDeviceStyle, LandscapePhoneHasNoStatusBarAndTheIslandInsetsTheLeft)
{
    const ResolvedMockupDevice r =
            resolveMockupDevice(presetLightTheme(), CoreMockupDevice::phone, CoreMockupOrientation::landscape, 320);
    EXPECT_FALSE(r.statusBar);
    EXPECT_EQ(r.safeArea.top(), 0);
    EXPECT_GT(r.safeArea.left(), 0);
    // The logical width turns with the device: 402 in portrait, as the default phone test has it,
    // and 874 in landscape.
    EXPECT_EQ(r.logicalWidth, 874);
    // The island stands along the screen's left edge.
    EXPECT_LT(r.islandRect.center().x(), r.screenRect.width() / 4);
}

TEST(MockupDeviceStyle, TabletHasOneVolumeButtonAndABareLensInItsIsland)
{
    const ResolvedMockupDevice r =
            resolveMockupDevice(presetLightTheme(), CoreMockupDevice::tablet, CoreMockupOrientation::portrait, 480);
    EXPECT_TRUE(r.upperVolumeButton);
    EXPECT_FALSE(r.lowerVolumeButton);
    EXPECT_FALSE(r.lensHousingRect);
    EXPECT_EQ(r.cameraPlacement, CoreMockupCameraPlacement::bezel);
    EXPECT_EQ(r.islandRect.size(), QSizeF(4, 4));
    // Without a housing the lens is the whole camera, so it sits in the middle of the 4 × 4 island
    // and the housing radius falls back to the lens radius.
    EXPECT_EQ(r.lensRect.center(), r.islandRect.center());
    EXPECT_EQ(r.lensHousingRadius, r.lensRadius);
    ASSERT_TRUE(r.statusBar);
    QStringList texts;
    // Each status bar item is a variant. get_if yields null for the kinds that are not text, so
    // only texts are collected, from the leading group first and then the trailing one.
    for (const auto* group : {&r.statusBar->leading, &r.statusBar->trailing})
        for (const ResolvedMockupStatusBarItem& item : group->items)
            if (const auto* text = std::get_if<ResolvedMockupStatusBarText>(&item))
                texts << text->text;
    EXPECT_TRUE(texts.contains(QStringLiteral("9:41"))) << texts.join(u'|').toStdString();
}

TEST(MockupDeviceStyle, SafeAreaFollowsTheSwitchesAndNeverInsetsTheRight)
{
    const ThemeData& theme = presetLightTheme();
    for (CoreMockupDevice device : {CoreMockupDevice::phone, CoreMockupDevice::tablet}) {
        for (CoreMockupOrientation o : {CoreMockupOrientation::portrait, CoreMockupOrientation::landscape}) {
            // Each of the three low bits drives one switch: 1 the camera, 2 the status bar, 4 the
            // gesture bar. With bits at 5 the camera and gesture bar are on and the status bar is
            // off. The eight values cover every combination for each device and orientation.
            for (int bits = 0; bits < 8; ++bits) {
                SCOPED_TRACE(toString(device).toStdString() + " " + toString(o).toStdString() + " "
                             + std::to_string(bits));
                const ResolvedMockupDevice r = resolveMockupDevice(
                        theme, device, o, 200,
                        {.showCamera = bool(bits & 1), .showStatusBar = bool(bits & 2), .showGestureBar = bool(bits & 4)});
                EXPECT_EQ(r.safeArea.right(), 0);
                if (bits == 0)
                    EXPECT_EQ(r.safeArea, QMarginsF());
                // The bottom inset belongs to the gesture bar alone: with that bar off it must be
                // 0, whatever the camera and status bar do.
                if (!(bits & 4))
                    EXPECT_EQ(r.safeArea.bottom(), 0);
            }
        }
    }
}

// The same width of 160 goes in both times, so the argument is a size before scaling and the
// resolver applies the theme's factor: 160 comes out as 160 and as 320.
TEST(MockupDeviceStyle, ThemeScalingDoublesEveryRectButNotTheStatusBarText)
{
    const ThemeData& one = presetLightTheme();
    const ThemeData two = one.copyWith({.scaling = 2.0});
    for (CoreMockupDevice device : {CoreMockupDevice::phone, CoreMockupDevice::tablet}) {
        SCOPED_TRACE(toString(device).toStdString());
        const ResolvedMockupDevice a = resolveMockupDevice(one, device, CoreMockupOrientation::portrait, 160);
        const ResolvedMockupDevice b = resolveMockupDevice(two, device, CoreMockupOrientation::portrait, 160);
        // Doubles the position as well as the size: the phone's screen at (5, 5, 144, 312) becomes
        // (10, 10, 288, 624).
        const auto twice = [](const QRectF& r) { return QRectF(r.x() * 2, r.y() * 2, r.width() * 2, r.height() * 2); };
        EXPECT_EQ(b.width, 2 * a.width);
        EXPECT_EQ(b.height, 2 * a.height);
        EXPECT_EQ(b.bezelRect, twice(a.bezelRect));
        EXPECT_EQ(b.screenRect, twice(a.screenRect));
        EXPECT_EQ(b.islandRect, twice(a.islandRect));
        EXPECT_EQ(b.lensRect, twice(a.lensRect));
        EXPECT_EQ(b.gestureBarRect, twice(a.gestureBarRect));
        EXPECT_EQ(b.safeArea, a.safeArea * 2);
        EXPECT_DOUBLE_EQ(b.rimSheenBlur, 0.8);
        ASSERT_TRUE(a.upperVolumeButton && b.upperVolumeButton);
        EXPECT_EQ(b.upperVolumeButton->rect, twice(a.upperVolumeButton->rect));
        ASSERT_TRUE(a.bezelEdge && b.bezelEdge);
        EXPECT_DOUBLE_EQ(b.bezelEdge->width, 2 * a.bezelEdge->width);
        ASSERT_TRUE(a.statusBar && b.statusBar);
        EXPECT_EQ(b.statusBar->rect, twice(a.statusBar->rect));
        // Relies on the leading group starting with a text. std::get throws if the first item is
        // of another kind.
        const auto& textA = std::get<ResolvedMockupStatusBarText>(a.statusBar->leading.items.first());
        const auto& textB = std::get<ResolvedMockupStatusBarText>(b.statusBar->leading.items.first());
        ASSERT_TRUE(textA.textStyle.fontSize);
        EXPECT_EQ(textB.textStyle.fontSize, textA.textStyle.fontSize);
        EXPECT_LT(*textA.textStyle.fontSize, 14) << "the point scale shrinks the modelled device's text";
    }
}

// The flat finish alone puts the screen 8 in from the bezel; the caller's bezel width of 10 moves
// it to (10, 10). The screen colour is likewise taken from the caller in both its resolved and its
// token form.
TEST(MockupDeviceStyle, CallersStyleWinsOverTheDeviceRowAndTheFinish)
{
    const CoreMockupDeviceStyle style{.screenColor = CoreColor(0xFF112233), .bezelWidth = 10};
    const ResolvedMockupDevice r = resolveMockupDevice(presetLightTheme(), CoreMockupDevice::phone,
                                                       CoreMockupOrientation::portrait, 160,
                                                       {.finish = CoreMockupDeviceFinish::flat, .mockupDeviceStyle = style});
    EXPECT_EQ(r.screenColor, QColor::fromRgba(0xFF112233));
    EXPECT_EQ(r.screenColorToken, CoreColor(0xFF112233));
    EXPECT_EQ(r.screenRect.topLeft(), QPointF(10, 10));
}

TEST(MockupDeviceStyle, StrokesCompareAndHashByAllFiveFields)
{
    const ResolvedMockupStroke base{QRectF(1, 2, 30, 40), CoreBorderRadius{4, 4, 4, 4}, 0.5, QColor(Qt::white),
                                    std::nullopt};
    ToolkitGradient gradient;
    gradient.stops = {{0, QColor(Qt::white)}, {1, QColor(Qt::black)}};
    // Five copies of the base, each then changed in one field, so a failing index names the field
    // that was ignored. A field added to the stroke needs a copy of its own here.
    std::vector<ResolvedMockupStroke> others(5, base);
    others[0].rect = QRectF(1, 2, 30, 41);
    others[1].radius = CoreBorderRadius{4, 4, 4, 5};
    others[2].width = 0.6;
    others[3].color = QColor(Qt::black);
    others[4].gradient = gradient;
    ResolvedMockupStroke same = base;
    EXPECT_EQ(same, base);
    EXPECT_EQ(qHash(same), qHash(base));
    for (size_t i = 0; i < others.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(others[i], base);
        // Unequal values may share a hash in general. These five must not, because a field left
        // out of qHash would give its copy the base's hash.
        EXPECT_NE(qHash(others[i]), qHash(base));
    }
}

} // namespace
} // namespace varnel::vexa_kit
