/*
 * Tests how a preview device is sized, coloured and framed, working up from plain functions to a
 * live QML surface. The first tests call the chrome, target, frame and foldable helpers with the
 * light theme's resolvers, then resolve the result again to compare it with what would be drawn.
 * The later ones load QML into a KitScene and drive the state through setDevice, moving time on
 * with step. A scene must be asserted ok before its state is used, because the pointer stays null
 * when loading fails.
 */
#include "ui/preview/varnel_preview_framed_surface.h"

#include "preview_device_fixtures.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include <cmath>

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using namespace std::chrono_literals;
using vexa_kit::presetLightTheme;

// The theme's resolvers, counting the phone and tablet resolutions and keeping the last width.
struct CountingResolvers {
    // Kept unwrapped so that the counting callback has something to forward to, and so that a test
    // can resolve a width without changing the count.
    PreviewMockupResolvers real = PreviewMockupResolvers::of(presetLightTheme());
    int devices = 0;
    double lastWidth = -1;
    PreviewMockupResolvers resolvers()
    {
        PreviewMockupResolvers out = real;
        // The callback captures this, so the struct has to stay alive and in place for as long as
        // the returned resolvers are used.
        out.device = [this](vexa_core::CoreMockupDevice d, vexa_core::CoreMockupOrientation o, double w, const vexa_core::CoreMockupDeviceStyle& s) {
            ++devices;
            lastWidth = w;
            return real.device(d, o, w, s);
        };
        return out;
    }
};

// The four pages pin the switch between dark and light glyphs: among the greys, CCCCCC still takes
// dark ones while 777777 already takes light ones, so the change lies somewhere between them.
TEST(VarnelPreviewFramedSurface, TheChromeTakesThePageColourWithGlyphsThatStandOutOnIt)
{
    struct Case {
        QColor background;
        quint32 glyphs;
    };
    for (const Case& c : {Case{Qt::white, 0xFF111111}, Case{QColor(0xFFCCCCCC), 0xFF111111}, Case{QColor(0xFF101820), 0xFFF8F8F8},
                          Case{QColor(0xFF777777), 0xFFF8F8F8}}) {
        // The scale is the drawn width over the logical width, here 196.5 / 393 = 0.5, and both
        // orientations get the same value.
        const vexa_core::CoreMockupDeviceStyle style = previewChrome(c.background, 196.5, 393);
        EXPECT_EQ(style.screenColor, vexa_core::CoreColor(c.background.rgba()));
        for (const auto& colour : {style.statusBarColor, style.homeIndicatorColor, style.statusBarBatteryOutlineColor, style.statusBarBatteryTipColor})
            EXPECT_EQ(colour, vexa_core::CoreColor(c.glyphs)) << c.background.name().toStdString();
        ASSERT_TRUE(style.statusBarTextStyle);
        EXPECT_EQ(style.statusBarTextStyle->fontSize, 17);
        EXPECT_EQ(style.statusBarTextStyle->fontWeight, 600);
        EXPECT_EQ(style.statusBarTextStyle->color, vexa_core::CoreColor(c.glyphs));
        EXPECT_EQ(style.pointScale, 0.5);
        EXPECT_EQ(style.landscapePointScale, 0.5);
    }
    // 900 / 393 is about 2.29, so without the upper limit the status bar would be drawn larger
    // than its logical size.
    EXPECT_EQ(previewChrome(Qt::white, 900, 393).pointScale, 1.0) << "held to one";
}

// The resolvers are watched rather than only the returned size, because the last width resolved is
// the one the search settled on.
TEST(VarnelPreviewFramedSurface, ThePhoneTargetIsTheWidestMockUpThatFitsTheRoomUnderTheCap)
{
    struct Case {
        const char* name;
        QSizeF room;
        std::optional<double> cap;
        double modelWidth;
    };
    const VarnelPreviewDevice& phone = VarnelPreviewDevice::phone();
    const double logical = phone.width;
    const Case cases[] = {
        {"a very narrow room holds 24", {10, 2000}, std::nullopt, 24},
        {"a wide, tall room grows to the logical width", {4000, 4000}, std::nullopt, logical},
        {"never past the cap", {4000, 4000}, 0.5, logical / 2},
    };
    for (const Case& c : cases) {
        // A fresh counter for each case, so the count below covers a single call.
        CountingResolvers counting;
        PreviewFrameInputs in;
        in.maxDeviceScale = c.cap;
        const QSizeF target = previewDeviceTarget(phone, c.room, in, counting.resolvers());
        // The same count for all three rooms shows that the search does a fixed amount of work,
        // whether it ends at the floor, the logical width or the cap.
        EXPECT_EQ(counting.devices, 18) << c.name;
        // The tolerance is relative because a bisection closes in on its bound without having to
        // land on it: for 24 it allows 0.0024.
        EXPECT_NEAR(counting.lastWidth, c.modelWidth, c.modelWidth * 1e-4) << c.name;
        EXPECT_GT(target.width(), 0) << c.name;
        EXPECT_GE(target.height(), 0) << c.name;
    }

    // A short room: the bisection stops at the widest body that fits its height.
    CountingResolvers counting;
    const QSizeF shortRoom(10, 30);
    // The room is as narrow as in the first case but only 30 high, so here the height decides and
    // the width may drop below the 24 that a tall room keeps.
    previewDeviceTarget(phone, shortRoom, {}, counting.resolvers());
    const double fitted = counting.lastWidth;
    EXPECT_LT(fitted, 24);
    // Goes through the unwrapped resolver, so these probes leave lastWidth alone.
    const auto bodyAt = [&](double width) {
        return counting.real.device(vexa_core::CoreMockupDevice::phone, vexa_core::CoreMockupOrientation::portrait, width,
                                    vexa_core::CoreMockupDeviceStyle{.aspectA = phone.width, .aspectB = phone.height})
                .height;
    };
    EXPECT_LE(bodyAt(fitted), shortRoom.height());
    // Together with the line above this brackets the answer: the fitted body still fits, and one
    // 0.01 wider is already too high.
    EXPECT_GT(bodyAt(fitted + 0.01), shortRoom.height());
}

// Works backwards from the surface: the frame is chosen so that its screen, once the bars are
// taken off, leaves the requested size. The 300 by 600 surface must come back as a screen about
// 300 wide with about 600 between the top and bottom safe areas.
TEST(VarnelPreviewFramedSurface, ThePhoneFrameComesOutWithTheSurfaceAsItsScreen)
{
    const PreviewMockupResolvers r = PreviewMockupResolvers::of(presetLightTheme());
    PreviewFrameInputs in;
    vexa_core::CoreMockupDeviceStyle caller;
    caller.bodyColor = vexa_core::CoreColor(0xFF336699);
    in.mockupStyle = caller;
    struct Case {
        VarnelPreviewDevice device;
        QSizeF size;
        vexa_core::CoreMockupOrientation orientation;
    };
    // The bars are measured in the device's own orientation: the turned phone for a wide surface.
    const VarnelPreviewDevice phone = VarnelPreviewDevice::phone();
    for (const Case& c : {Case{phone, {300, 600}, vexa_core::CoreMockupOrientation::portrait},
                          Case{phone.rotated(), {900, 300}, vexa_core::CoreMockupOrientation::landscape}}) {
        const PreviewDeviceFrame frame = previewDeviceFrame(c.device, c.size, in, r);
        EXPECT_EQ(frame.orientation, c.orientation) << c.size.width();
        EXPECT_EQ(frame.style.bodyColor, caller.bodyColor) << "the caller's style over the chrome";
        // Resolved only from what the frame reports, which proves that its device, orientation,
        // width and style are enough to draw the same body.
        const vexa_kit::ResolvedMockupDevice drawn = r.device(frame.device, frame.orientation, frame.modelWidth, frame.style);
        EXPECT_NEAR(drawn.screenRect.width(), c.size.width(), 1.0) << "the screen is the surface's width";
        EXPECT_NEAR(drawn.screenRect.height() - drawn.safeArea.top() - drawn.safeArea.bottom(), c.size.height(), 2.0)
            << "and, less its bars, its height";
        EXPECT_EQ(frame.body, QSizeF(drawn.width, drawn.height));
    }
}

// Follows the round trip from room to screen, from screen to foldable width, and from that width
// back to a resolved foldable. A wide, a tall and a nearly square room make different sides the
// tight one.
TEST(VarnelPreviewFramedSurface, TheFoldableScreenAndWidthFitBothSides)
{
    const PreviewMockupResolvers r = PreviewMockupResolvers::of(presetLightTheme());
    for (const QSizeF room : {QSizeF(1200, 400), QSizeF(400, 1200), QSizeF(900, 700)}) {
        const QSizeF screen = previewFoldableScreen(room, 1, r);
        EXPECT_GT(screen.width(), 0);
        const double width = previewFoldableWidthFor(screen, r);
        const vexa_kit::ResolvedMockupFoldable f = r.foldable(width);
        EXPECT_LE(f.width, room.width() + 1e-6) << room.width() << "×" << room.height();
        EXPECT_LE(f.height, room.height() + 1e-6) << room.width() << "×" << room.height();
        EXPECT_LE(f.innerScreenRect.width(), screen.width() + 1e-9);
        EXPECT_LE(f.innerScreenRect.height(), screen.height() + 1e-9);
        // The checks above would also pass for a foldable that is far too small; this one requires
        // the inner screen to fill the given width to within a thousandth.
        EXPECT_NEAR(f.innerScreenRect.width(), screen.width(), screen.width() * 1e-3) << "as wide as the screen allows";
    }
}

// The state on the scene's clock and frames.
struct FramedStateScene {
    explicit FramedStateScene(bool reduced = false)
        : scene(QStringLiteral(R"(
            ReducedMotionScope {
                anchors.fill: parent
                reduced: %1
                VarnelPreviewFramedSurfaceState { objectName: "state"; room: Qt.size(1200, 700) }
            })")
                        .arg(reduced ? QStringLiteral("true") : QStringLiteral("false")),
                {QStringLiteral("varnel.ui")}, {1200, 700})
    {
        if (scene.ok())
            state = scene.find<VarnelPreviewFramedSurfaceState>(QStringLiteral("state"));
    }
    // Declared before the pointer, so the scene is built and the pointer set to null before the
    // constructor body looks the state up.
    vexa_kit::KitScene scene;
    VarnelPreviewFramedSurfaceState* state = nullptr;
};

TEST(VarnelPreviewFramedSurface, GrowingSidesAnimateOver300MsWhileShrinkingOnesJump)
{
    FramedStateScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.state->setDevice(VarnelPreviewDevice::phone());
    const QSizeF phone = s.state->size();
    ASSERT_EQ(phone, s.state->target()) << "the first device shows at once";
    s.state->setDevice(VarnelPreviewDevice::desktop());
    const QSizeF desktop = s.state->target();
    ASSERT_GT(desktop.width(), phone.width());
    ASSERT_GT(desktop.height(), phone.height());
    EXPECT_EQ(s.state->size(), phone) << "both sides grow from where they were";
    QSizeF last = phone;
    // Four steps of 70 ms reach 280 ms, still short of the end, so the width must be strictly
    // between the two devices each time. The 30 ms step after the loop passes 300 ms.
    for (int i = 0; i < 4; ++i) {
        s.scene.step(70ms);
        const QSizeF now = s.state->size();
        EXPECT_GT(now.width(), last.width()) << i;
        EXPECT_LT(now.width(), desktop.width()) << i;
        EXPECT_GT(now.height(), last.height()) << i;
        last = now;
    }
    s.scene.step(30ms);
    EXPECT_EQ(s.state->size(), desktop);
    EXPECT_FALSE(s.state->animating());

    // Back to the phone: both sides shrink, so both take their new lengths at once.
    s.state->setDevice(VarnelPreviewDevice::phone());
    EXPECT_EQ(s.state->size(), phone);
    // A further step shows that no leftover animation moves the size after the jump.
    s.scene.step(70ms);
    EXPECT_EQ(s.state->size(), phone);

    FramedStateScene reduced(true);
    ASSERT_TRUE(reduced.scene.ok()) << reduced.scene.errors();
    // The phone goes first because a first device shows at once anyway; only the growth to the
    // desktop would animate without reduced motion.
    reduced.state->setDevice(VarnelPreviewDevice::phone());
    reduced.state->setDevice(VarnelPreviewDevice::desktop());
    EXPECT_EQ(reduced.state->size(), reduced.state->target()) << "both sides at once";
    EXPECT_FALSE(reduced.state->animating());
}

TEST(VarnelPreviewFramedSurface, AProfileDeviceGoesToTheMeasuredFrameWithoutTheBisections)
{
    FramedStateScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // A catalogue device switches the state to measured mode, where the target stays empty; the
    // generic phone below must switch it back and bring the target and the guides with it.
    s.state->setDevice(testing::catalogDevice(QStringLiteral("iphone-15-pro")).withSafeArea(true));
    EXPECT_TRUE(s.state->measured());
    EXPECT_TRUE(s.state->target().isEmpty());
    EXPECT_FALSE(s.state->safeAreaGuide()) << "the measured frame draws its own guides";
    s.state->setDevice(VarnelPreviewDevice::phone().withSafeArea(true));
    EXPECT_TRUE(s.state->safeAreaGuide());
    EXPECT_FALSE(s.state->target().isEmpty());
}

TEST(VarnelPreviewFramedSurface, AMeasuredDeviceLaysOutWithTheScalingThatCameWithIt)
{
    // The preview tab hands a phone its own scaling together with the device: the measured frame's
    // geometry must follow the scaled theme that arrives after the device did.
    vexa_kit::KitScene scene{R"(
        Item {
            id: host
            objectName: "host"
            anchors.fill: parent
            property string device: "desktop"
            property var scaling: [1, 1, 1]
            function choose(device, factor) { host.scaling = [factor, factor, factor]; host.device = device }
            VarnelPreviewFramedSurface {
                anchors.fill: parent
                deviceKey: host.device
                scaling: host.scaling
                surface: Rectangle { anchors.fill: parent; color: "#3a6ea5" }
            }
        })", {QStringLiteral("varnel.ui")}, {900, 700}};
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* host = scene.item(QStringLiteral("host"));
    // Lays the desktop out at a scaling of one first, so that the switch below has an earlier
    // geometry to replace.
    scene.grab();
    // Parameters of an untyped QML function are passed as QVariant. Both properties change inside
    // this one call, so no step or grab comes between them.
    QMetaObject::invokeMethod(host, "choose", Q_ARG(QVariant, testing::catalogDevice(QStringLiteral("pixel-8")).key()), Q_ARG(QVariant, 1.2696));
    for (int i = 0; i < 3; ++i)
        scene.step(60ms);
    scene.grab();
    QQuickItem* device = scene.item(QStringLiteral("varnel.preview.frame.device"));
    ASSERT_NE(device, nullptr);
    // The implicit width is what the mock-up asks for under its theme and the width is what the
    // frame gave it, so they differ if the two used different scalings.
    EXPECT_NEAR(device->implicitWidth(), device->width(), 1e-6) << "the body the frame fitted is the body the mock-up draws";
}

} // namespace
} // namespace varnel::ui
