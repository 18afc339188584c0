#include "vexa_core/mockup/core_mockup_device_layout.h"
#include "vexa_core/mockup/core_mockup_device_style.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

using Edge = CoreMockupDeviceEdge;

// What the kit's device resolver hands the layout for a device's default style; the rim thickness it
// fills in itself is 3.
CoreMockupDeviceLayoutInput defaultInput(CoreMockupDevice device, CoreMockupOrientation orientation, double bodyWidth)
{
    const CoreMockupDeviceStyle& d = CoreMockupDeviceStyle::defaultsFor(device);
    return CoreMockupDeviceLayoutInput{
            .device = device,
            .orientation = orientation,
            .bodyWidth = bodyWidth,
            .borderRadius = *d.borderRadius,
            .frameWidth = 3,
            .bezelWidth = *d.bezelWidth,
            .aspectA = *d.aspectA,
            .aspectB = *d.aspectB,
            .cameraPlacement = *d.cameraPlacement,
            .cameraWidth = *d.cameraWidth,
            .cameraHeight = *d.cameraHeight,
            .cameraOffset = *d.cameraOffset,
            .cameraRingSize = *d.cameraRingSize,
            .cameraRingInset = *d.cameraRingInset,
            .lensSize = *d.lensSize,
            .sideButtonLength = *d.sideButtonLength,
            .sideButtonPosition = *d.sideButtonPosition,
            .landscapeSideButtonLength = *d.landscapeSideButtonLength,
            .landscapeSideButtonPosition = *d.landscapeSideButtonPosition,
            .volumeButtonLength = *d.volumeButtonLength,
            .volumeButtonPosition = *d.volumeButtonPosition,
            .landscapeVolumeButtonLength = *d.landscapeVolumeButtonLength,
            .landscapeVolumeButtonPosition = *d.landscapeVolumeButtonPosition,
            .volumeButtonGap = *d.volumeButtonGap,
            .antennaBandWidth = *d.antennaBandWidth,
            .referenceWidth = *d.referenceWidth,
            .landscapeReferenceWidth = *d.landscapeReferenceWidth,
            .pointScale = *d.pointScale,
            .landscapePointScale = *d.landscapePointScale,
            .statusBarHeight = *d.statusBarHeight,
            .landscapeStatusBarHeight = *d.landscapeStatusBarHeight,
            .statusBarCenterY = *d.statusBarCenterY,
            .statusBarSideInset = *d.statusBarSideInset,
            .statusBarTrailingInset = *d.statusBarTrailingInset,
            .statusBarItemGap = *d.statusBarItemGap,
            .statusBarEarWidth = *d.statusBarEarWidth,
            .homeIndicatorWidth = *d.homeIndicatorWidth,
            .landscapeHomeIndicatorWidth = *d.landscapeHomeIndicatorWidth,
            .gestureAreaHeight = *d.gestureAreaHeight,
            .landscapeGestureAreaHeight = *d.landscapeGestureAreaHeight,
    };
}

CoreMockupDeviceLayoutInput phonePortrait(double bodyWidth = 160)
{
    return defaultInput(CoreMockupDevice::phone, CoreMockupOrientation::portrait, bodyWidth);
}

void expectRectNear(const MockupRect& actual, const MockupRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-9) << actual.toString().toStdString();
    EXPECT_NEAR(actual.top, expected.top, 1e-9) << actual.toString().toStdString();
    EXPECT_NEAR(actual.width, expected.width, 1e-9) << actual.toString().toStdString();
    EXPECT_NEAR(actual.height, expected.height, 1e-9) << actual.toString().toStdString();
}

constexpr double kPhoneScale = 0.3582089552238806;

TEST(CoreMockupDeviceLayoutTest, PhonePortraitBodyScreenAndHomeIndicator)
{
    const CoreMockupDeviceLayout layout = CoreMockupDeviceLayout::compute(phonePortrait());
    EXPECT_EQ(layout.width, 160);
    EXPECT_EQ(layout.height, 328);
    EXPECT_EQ(layout.screenRect, (MockupRect{8, 8, 144, 312}));
    EXPECT_EQ(layout.screenWidth, 144);
    EXPECT_EQ(layout.screenHeight, 312);
    EXPECT_EQ(layout.bezelRect, (MockupRect{3, 3, 154, 322}));
    EXPECT_EQ(layout.rimStrokeRect, (MockupRect{0, 0.4, 160, 327.2}));
    EXPECT_EQ(layout.sheenStrokeRect, (MockupRect{0, 0.8, 160, 326.8}));
    EXPECT_EQ(layout.bezelRadius, (CoreBorderRadius{21, 21, 21, 21}));
    EXPECT_EQ(layout.screenRadius, (CoreBorderRadius{16, 16, 16, 16}));

    const double indicatorWidth = 144 * kPhoneScale;
    expectRectNear(layout.homeIndicatorRect,
                   MockupRect{(144 - indicatorWidth) / 2, 312 - 13 * kPhoneScale, indicatorWidth, 5 * kPhoneScale});
    EXPECT_NEAR(layout.homeIndicatorRect.width, 51.58, 0.01);
    EXPECT_NEAR(312 - (layout.homeIndicatorRect.top + layout.homeIndicatorRect.height), 8 * kPhoneScale, 1e-9);
    EXPECT_DOUBLE_EQ(layout.homeIndicatorRadius, 2 * kPhoneScale);
    expectRectNear(layout.gestureAreaRect, MockupRect{0, 312 - 34 * kPhoneScale, 144, 34 * kPhoneScale});

    ASSERT_TRUE(layout.statusBar);
    EXPECT_EQ(*layout.statusBar, CoreMockupStatusBarLayout::compute(CoreMockupDevice::phone, 32.5, 59, 24, kPhoneScale, 144, 2, 6, 101));
}

TEST(CoreMockupDeviceLayoutTest, PhonePortraitCameraRingLensAndButtons)
{
    const CoreMockupDeviceLayout layout = CoreMockupDeviceLayout::compute(phonePortrait());
    EXPECT_EQ(layout.cameraPlacement, CoreMockupCameraPlacement::screen);
    EXPECT_EQ(layout.cameraEdge, Edge::top);
    EXPECT_EQ(layout.cameraRect, (MockupRect{49.5, 4, 45, 13}));
    ASSERT_TRUE(layout.cameraRingRect);
    // At the housing's right end, inset 3.25, centred across it.
    EXPECT_EQ(*layout.cameraRingRect, (MockupRect{84.75, 7.25, 6.5, 6.5}));
    expectRectNear(layout.lensRect, MockupRect{86.05, 8.55, 3.9, 3.9});
    expectRectNear(layout.lensGlintRect, MockupRect{86.05 + 0.52, 8.55 + 0.26, 1.04, 1.04});

    EXPECT_EQ(layout.sideButtonEdge, Edge::right);
    expectRectNear(layout.sideButtonRect, MockupRect{159.5, 0.3 * 328, 2, 40});
    EXPECT_EQ(layout.volumeButtonEdge, Edge::left);
    expectRectNear(layout.volumeButtonRect, MockupRect{-1.5, 0.2 * 328, 2, 26});
    ASSERT_TRUE(layout.secondVolumeButtonRect);
    expectRectNear(*layout.secondVolumeButtonRect, MockupRect{-1.5, 0.2 * 328 + 34, 2, 26});
}

TEST(CoreMockupDeviceLayoutTest, PhoneAntennaBandsInPortraitAndLandscape)
{
    const CoreMockupDeviceLayout portrait = CoreMockupDeviceLayout::compute(phonePortrait());
    const QList<CoreMockupAntennaBand> portraitBands{
            {Edge::top, {160 - 35.659 - 1.9, 0, 1.9, 3}},   {Edge::left, {0, 35.782, 3, 1.9}},
            {Edge::right, {157, 35.782, 3, 1.9}},           {Edge::left, {0, 328 - 35.745 - 1.9, 3, 1.9}},
            {Edge::right, {157, 328 - 35.745 - 1.9, 3, 1.9}}, {Edge::bottom, {31.549, 325, 1.9, 3}}};
    EXPECT_EQ(portrait.antennaBands, portraitBands);

    const CoreMockupDeviceLayout landscape =
            CoreMockupDeviceLayout::compute(defaultInput(CoreMockupDevice::phone, CoreMockupOrientation::landscape, 400));
    const double h = landscape.height;
    ASSERT_EQ(landscape.antennaBands.size(), 6);
    // top → right, left → top, right → bottom, bottom → left; far-end distances count on the new edge.
    const QList<CoreMockupAntennaBand> landscapeBands{
            {Edge::right, {397, h - 35.659 - 1.9, 3, 1.9}},      {Edge::top, {35.782, 0, 1.9, 3}},
            {Edge::bottom, {35.782, h - 3, 1.9, 3}},             {Edge::top, {400 - 35.745 - 1.9, 0, 1.9, 3}},
            {Edge::bottom, {400 - 35.745 - 1.9, h - 3, 1.9, 3}}, {Edge::left, {0, 31.549, 3, 1.9}}};
    EXPECT_EQ(landscape.antennaBands, landscapeBands);
}

TEST(CoreMockupDeviceLayoutTest, LandscapePhoneStandsTheHousingOnTheLeftWithoutStatusBar)
{
    const CoreMockupDeviceLayout layout =
            CoreMockupDeviceLayout::compute(defaultInput(CoreMockupDevice::phone, CoreMockupOrientation::landscape, 400));
    EXPECT_EQ(layout.screenWidth, 384);
    EXPECT_DOUBLE_EQ(layout.screenHeight, 384 * 9 / 19.5);
    EXPECT_EQ(layout.cameraEdge, Edge::left);
    expectRectNear(layout.cameraRect, MockupRect{4, (layout.screenHeight - 45) / 2, 13, 45});
    ASSERT_TRUE(layout.cameraRingRect);
    expectRectNear(*layout.cameraRingRect, MockupRect{7.25, layout.cameraRect.top + 3.25, 6.5, 6.5});
    EXPECT_FALSE(layout.statusBar);

    const MockupSafeInsets insets = layout.safeAreaInsets(true, false, true);
    EXPECT_EQ(insets.left, 4 + 13 + 4);
    EXPECT_EQ(insets.top, 0);
    EXPECT_EQ(insets.right, 0);
    EXPECT_EQ(insets.bottom, 0);

    // The side button moves from the right edge to the bottom, placed from the right end; the volume
    // buttons from the left edge to the top, placed from the left end.
    EXPECT_EQ(layout.sideButtonEdge, Edge::bottom);
    expectRectNear(layout.sideButtonRect, MockupRect{400 - 0.3 * 400 - 40, layout.height - 0.5, 40, 2});
    EXPECT_EQ(layout.volumeButtonEdge, Edge::top);
    expectRectNear(layout.volumeButtonRect, MockupRect{80, -1.5, 26, 2});
    ASSERT_TRUE(layout.secondVolumeButtonRect);
    expectRectNear(*layout.secondVolumeButtonRect, MockupRect{80 + 26 + 8, -1.5, 26, 2});
    EXPECT_DOUBLE_EQ(layout.homeIndicatorRect.width, 209 * (312.0 / 874.0));
}

TEST(CoreMockupDeviceLayoutTest, TabletDefaultsHaveOneVolumeButtonNoBandsAndNoRing)
{
    const CoreMockupDeviceLayout layout =
            CoreMockupDeviceLayout::compute(defaultInput(CoreMockupDevice::tablet, CoreMockupOrientation::portrait, 200));
    EXPECT_EQ(layout.screenWidth, 178);
    EXPECT_DOUBLE_EQ(layout.screenHeight, 178.0 * 433 / 299);
    EXPECT_FALSE(layout.secondVolumeButtonRect);
    EXPECT_TRUE(layout.antennaBands.isEmpty());
    EXPECT_FALSE(layout.cameraRingRect);
    // In the bezel: centred across the bezel rect's width.
    EXPECT_EQ(layout.cameraEdge, Edge::top);
    EXPECT_EQ(layout.cameraRect, (MockupRect{95, 2, 4, 4}));
    expectRectNear(layout.lensRect, MockupRect{95.8, 2.8, 2.4, 2.4});

    EXPECT_EQ(layout.sideButtonEdge, Edge::top);
    expectRectNear(layout.sideButtonRect, MockupRect{200 - 0.11673208722741432 * 200 - 45.433, -1.5, 45.433, 2});
    EXPECT_EQ(layout.volumeButtonEdge, Edge::left);

    // A bezel camera never pushes the content; only the status bar does.
    const MockupSafeInsets insets = layout.safeAreaInsets(true, true, true);
    EXPECT_DOUBLE_EQ(insets.top, 32 * kPhoneScale);
    EXPECT_DOUBLE_EQ(insets.bottom, 20 * kPhoneScale);
}

TEST(CoreMockupDeviceLayoutTest, DegenerateSizesNeverGoNegative)
{
    CoreMockupDeviceLayoutInput narrow = phonePortrait(10);
    const CoreMockupDeviceLayout tiny = CoreMockupDeviceLayout::compute(narrow);
    EXPECT_EQ(tiny.screenWidth, 0);
    EXPECT_EQ(tiny.screenHeight, 0);
    EXPECT_EQ(tiny.height, 16);
    EXPECT_EQ(tiny.bezelRect, (MockupRect{3, 3, 4, 10}));

    for (const CoreMockupOrientation orientation : {CoreMockupOrientation::portrait, CoreMockupOrientation::landscape}) {
        CoreMockupDeviceLayoutInput flat = defaultInput(CoreMockupDevice::phone, orientation, 160);
        flat.aspectA = 0;
        const CoreMockupDeviceLayout layout = CoreMockupDeviceLayout::compute(flat);
        EXPECT_EQ(layout.screenHeight, 0) << toString(orientation).toStdString();
        EXPECT_EQ(layout.height, 16);
    }
}

TEST(CoreMockupDeviceLayoutTest, WithoutAPointScaleTheScaledPartsCollapse)
{
    CoreMockupDeviceLayoutInput noReference = phonePortrait();
    noReference.referenceWidth = 0;
    CoreMockupDeviceLayoutInput negativeScale = phonePortrait();
    negativeScale.pointScale = -1;
    for (const CoreMockupDeviceLayoutInput& input : {noReference, negativeScale}) {
        const CoreMockupDeviceLayout layout = CoreMockupDeviceLayout::compute(input);
        EXPECT_EQ(layout.homeIndicatorRect, (MockupRect{72, 312, 0, 0}));
        EXPECT_EQ(layout.gestureAreaRect, (MockupRect{0, 312, 144, 0}));
        EXPECT_EQ(layout.homeIndicatorRadius, 0);
        ASSERT_TRUE(layout.statusBar);
        EXPECT_EQ(layout.statusBar->scale, 0);
        EXPECT_EQ(layout.statusBar->frame, (MockupRect{0, 0, 144, 0}));
    }
}

TEST(CoreMockupDeviceLayoutTest, SafeAreaInsetsFollowTheFlags)
{
    const CoreMockupDeviceLayout layout = CoreMockupDeviceLayout::compute(phonePortrait());
    EXPECT_EQ(layout.safeAreaInsets(false, false, false), (MockupSafeInsets{}));
    // Housing bottom 17 plus its gap of 4 above it.
    EXPECT_EQ(layout.safeAreaInsets(true, false, false), (MockupSafeInsets{.top = 21}));
    const MockupSafeInsets all = layout.safeAreaInsets(true, true, true);
    EXPECT_DOUBLE_EQ(all.top, 59 * kPhoneScale);
    EXPECT_DOUBLE_EQ(all.bottom, 34 * kPhoneScale);
    EXPECT_EQ(all.left, 0);
    EXPECT_EQ(all.right, 0);

    // A housing taller than the screen: top is held to the screen, and the bottom to what is left.
    CoreMockupDeviceLayoutInput deep = phonePortrait();
    deep.cameraHeight = 400;
    const MockupSafeInsets clamped = CoreMockupDeviceLayout::compute(deep).safeAreaInsets(true, true, false);
    EXPECT_EQ(clamped.top, 312);
    EXPECT_EQ(clamped.bottom, 0);
}

TEST(CoreMockupDeviceLayoutTest, DeflateBorderRadiusFloorsEachCornerAtZero)
{
    EXPECT_EQ(CoreMockupDeviceLayout::deflateBorderRadius(CoreBorderRadius{24, 2, 10, 0}, 3),
              (CoreBorderRadius{21, 0, 7, 0}));
    EXPECT_EQ(CoreMockupDeviceLayout::deflateBorderRadius(CoreBorderRadius{5, 5, 5, 5}, 50), (CoreBorderRadius{}));
}

TEST(CoreMockupDeviceLayoutTest, ButtonGradientsRunFromTheBodyAndAlongTheButton)
{
    struct Case {
        Edge edge;
        CoreAlignment depthBegin, depthEnd, lengthBegin, lengthEnd;
    };
    const Case cases[] = {{Edge::left, {1, 0}, {-1, 0}, {0, -1}, {0, 1}},
                          {Edge::right, {-1, 0}, {1, 0}, {0, -1}, {0, 1}},
                          {Edge::top, {0, 1}, {0, -1}, {-1, 0}, {1, 0}},
                          {Edge::bottom, {0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.edge).toStdString());
        const CoreGradient depth = CoreMockupDeviceLayout::buttonDepthGradient(c.edge);
        EXPECT_EQ(depth.type, CoreGradientType::linear);
        EXPECT_EQ(depth.colors, (CoreColors{CoreColor(0x59000000), CoreColor(0)}));
        EXPECT_EQ(depth.stops, (CoreGradientStops{0, 1}));
        EXPECT_EQ(depth.begin, c.depthBegin);
        EXPECT_EQ(depth.end, c.depthEnd);
        const CoreGradient length = CoreMockupDeviceLayout::buttonLengthGradient(c.edge);
        EXPECT_EQ(length.begin, c.lengthBegin);
        EXPECT_EQ(length.end, c.lengthEnd);
        EXPECT_EQ(length.stops, (CoreGradientStops{0, 0.05, 0.09, 0.15, 0.85, 0.91, 0.95, 1}));
        EXPECT_EQ(length.colors,
                  (CoreColors{CoreColor(0x00FFFFFF), CoreColor(0xADFFFFFF), CoreColor(0x80000000), CoreColor(0x00FFFFFF),
                              CoreColor(0x00FFFFFF), CoreColor(0x80000000), CoreColor(0x7AFFFFFF), CoreColor(0x00FFFFFF)}));
    }
}

} // namespace

namespace {

TEST(CoreMockupDeviceLayoutTest, EqualLayoutsHashAlikeAndPrintTheirFields)
{
    const CoreMockupDeviceLayout layout = CoreMockupDeviceLayout::compute(phonePortrait());
    EXPECT_EQ(layout, CoreMockupDeviceLayout::compute(phonePortrait()));
    EXPECT_EQ(qHash(layout), qHash(CoreMockupDeviceLayout::compute(phonePortrait())));
    EXPECT_NE(layout, CoreMockupDeviceLayout::compute(phonePortrait(161)));
    EXPECT_EQ((MockupSafeInsets{.top = 21}).toString(),
              QStringLiteral("MockupSafeInsets(bottom: 0.0, left: 0.0, right: 0.0, top: 21.0)"));
    EXPECT_EQ(layout.antennaBands.first().toString(),
              QStringLiteral("CoreMockupAntennaBand(edge: CoreMockupDeviceEdge.top, rect: MockupRect(left: 122.441, top: 0.0, "
                             "width: 1.9, height: 3.0))"));
    const QString text = layout.toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("CoreMockupDeviceLayout(width: 160.0, height: 328.0, ")));
    EXPECT_TRUE(text.contains(QStringLiteral("secondVolumeButtonRect: MockupRect(")));
}

} // namespace
