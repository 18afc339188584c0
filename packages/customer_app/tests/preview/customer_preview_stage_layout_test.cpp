/*
 * Checks how the preview stage turns a room, a preset index and a device into a frame, and how its
 * state object follows the owner. The layout part calls customerStageFrame and customerStageDevice
 * directly with fixed numbers. The state part feeds the same kind of input through setRoom,
 * setDeviceIndex, applyDevice and pick, where the owner's index decides the preset and an applied
 * device key can turn it or add guides. The last part checks the lookups between preset keys,
 * indexes and frame names.
 */
#include "customer_app/base_preview/customer_preview_theme.h"
#include "customer_app/preview/customer_preview_stage_layout.h"
#include "customer_app/preview/customer_preview_stage_state.h"
#include "vexa_kit/mockup/mockup_device_style.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

using ui::VarnelPreviewDevice;

vexa_kit::ResolvedMockupDevice drawnMockup(vexa_core::CoreMockupDevice kind, bool landscape, double width)
{
    return vexa_kit::resolveMockupDevice(CustomerPreviewTheme::light(), kind,
                                         landscape ? vexa_core::CoreMockupOrientation::landscape : vexa_core::CoreMockupOrientation::portrait,
                                         width, {.mockupDeviceStyle = customerStageDeviceStyle()});
}

// A device of the catalogue's kind: it carries a profile id, so the stage measures it.
VarnelPreviewDevice catalogueTestDevice()
{
    VarnelPreviewDevice device{.id = QStringLiteral("test-model"), .label = QStringLiteral("테스트 기기"), .width = 400, .height = 900};
    device.profileId = QStringLiteral("test-profile");
    return device;
}

TEST(CustomerPreviewStageFrame, FollowsTheLayoutRulesForEachKindOfDevice)
{
    // The expected numbers are the available width and height, the frame's height and width, and
    // the nominal width. The available room is the box less 48 across and 116 down, never below
    // zero: 300 by 400 leaves 252 by 284, and 20 by 50 leaves nothing.
    struct Case {
        const char* name;
        QSizeF box;
        int index;
        VarnelPreviewDevice device;
        double w, h, e, f, nominal;
    };
    const VarnelPreviewDevice rotatedPhone = VarnelPreviewDevice::phone().rotated();
    // The frame takes the available height up to a limit: a phone keeps 284 but is cut from 884 to
    // 573.868713, and a tablet from 784 to 680. The width follows from the height and the device's
    // proportions, but stays within the room: the turned phone would need about 1244 and gets 752.
    const Case cases[] = {
        {"basic phone", {300, 400}, 0, VarnelPreviewDevice::phone(), 252, 284, 284, 284 * 0.4878049066947478, 160},
        {"phone in a tall box", {800, 1000}, 0, VarnelPreviewDevice::phone(), 752, 884, 573.868713, 573.868713 * 0.4878049066947478, 160},
        {"turned phone", {800, 1000}, 0, rotatedPhone, 752, 884, 573.868713, std::min(573.868713 * 852 / 393, 752.0), 160},
        {"tablet", {1000, 900}, 1, VarnelPreviewDevice::tablet(), 952, 784, 680, 510, 510},
        {"desktop", {1000, 900}, 2, VarnelPreviewDevice::desktop(), 952, 784, 680, 952, 952},
        {"box smaller than the margins", {20, 50}, 0, VarnelPreviewDevice::phone(), 0, 0, 0, 0, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CustomerStageFrame frame = customerStageFrame(c.box, c.index, c.device, CustomerPreviewTheme::light());
        EXPECT_DOUBLE_EQ(frame.availableWidth, c.w);
        EXPECT_DOUBLE_EQ(frame.availableHeight, c.h);
        EXPECT_DOUBLE_EQ(frame.frameHeight, c.e);
        // The expected width is itself a product in some rows, so a tiny rounding difference is
        // allowed here.
        EXPECT_NEAR(frame.frameWidth, c.f, 1e-9);
        EXPECT_DOUBLE_EQ(frame.nominalWidth, c.nominal);
    }
}

TEST(CustomerPreviewStageFrame, TheDrawnPhoneKeepsItsMockupsProportionsInsideTheFrame)
{
    const CustomerStageFrame frame = customerStageFrame({300, 400}, 0, VarnelPreviewDevice::phone(), CustomerPreviewTheme::light());
    // The frame is 284 high, and 284 times 0.4878 is about 138.54, which lies within the
    // tolerance.
    EXPECT_NEAR(frame.frameWidth, 138.5, 0.05);
    const vexa_kit::ResolvedMockupDevice mockup = drawnMockup(vexa_core::CoreMockupDevice::phone, false, 160);
    // Stops the test before the height is used as a divisor.
    ASSERT_GT(mockup.height, 0);
    EXPECT_NEAR(frame.box.width() / frame.box.height(), mockup.width / mockup.height, 1e-9);
    EXPECT_LE(frame.box.width(), frame.frameWidth + 1e-9);
    EXPECT_LE(frame.box.height(), frame.frameHeight + 1e-9);
    EXPECT_TRUE(std::abs(frame.box.width() - frame.frameWidth) < 1e-9 || std::abs(frame.box.height() - frame.frameHeight) < 1e-9)
        << "the mockup fills the frame in one direction";
}

TEST(CustomerPreviewStageFrame, TheDesktopTakesItsAspectAndACatalogueDeviceTheWholeRoom)
{
    const CustomerStageFrame desktop = customerStageFrame({1000, 900}, 2, VarnelPreviewDevice::desktop(), CustomerPreviewTheme::light());
    // The width of 952 is the whole available width; the height of 595 gives a 16 to 10 shape and
    // stays below the 680 limit.
    EXPECT_EQ(desktop.box, QSizeF(952, 595));
    const CustomerStageFrame measured = customerStageFrame({1000, 900}, 3, catalogueTestDevice(), CustomerPreviewTheme::light());
    // The box is the whole 952 by 680 although the device is 400 by 900; the device's own shape is
    // reported through the aspect instead.
    EXPECT_EQ(measured.box, QSizeF(952, 680));
    EXPECT_DOUBLE_EQ(measured.nominalWidth, 0);
    EXPECT_NEAR(measured.aspect, 400.0 / 900, 1e-12) << "a catalogue device keeps its own proportions";
}

TEST(CustomerPreviewStageDevice, AnOverrideCountsOnlyForItsOwnPresetAndLendsItsGuidesToAnother)
{
    const VarnelPreviewDevice rotated = VarnelPreviewDevice::phone().rotated().withSafeArea(true);
    struct Case {
        const char* name;
        int index;
        std::optional<VarnelPreviewDevice> override;
        QString id;
        bool safeArea;
    };
    // The override is a turned phone with guides on. At index 0 it replaces the preset; at index 1
    // the tablet stays upright and takes over just the guides. Index 99 falls back to the phone.
    const Case cases[] = {
        {"no override", 0, std::nullopt, QStringLiteral("phone"), false},
        {"the phone's own turn", 0, rotated, QStringLiteral("phone-rotated"), true},
        {"another preset", 1, rotated, QStringLiteral("tablet"), true},
        {"an index outside the presets", 99, std::nullopt, QStringLiteral("phone"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VarnelPreviewDevice device = customerStageDevice(c.index, c.override);
        EXPECT_EQ(device.id, c.id);
        EXPECT_EQ(device.safeArea, c.safeArea);
    }
}

TEST(CustomerPreviewStageState, ATurnStaysWhileTheIndexDoesAndAPickKeepsTheGuides)
{
    CustomerPreviewStageState state;
    state.setRoom({800, 1000});
    const QSizeF upright = state.box();
    // A device travels as a key, which carries its turn and its guides along with the preset.
    state.applyDevice(state.device().rotated().key());
    EXPECT_EQ(state.deviceId(), u"phone-rotated");
    EXPECT_TRUE(state.landscape());
    EXPECT_EQ(state.device().width, 852);
    EXPECT_GT(state.box().width(), state.box().height());
    EXPECT_NE(state.box(), upright);

    state.setDeviceIndex(0);
    EXPECT_EQ(state.deviceId(), u"phone-rotated") << "the owner's same index keeps the turn";

    state.applyDevice(state.device().withSafeArea(true).key());
    // A pick drops the turn at once, but the index changes only when the owner calls
    // setDeviceIndex. Until then the upright phone is shown, not the tablet.
    state.pick(1);
    EXPECT_EQ(state.deviceId(), u"phone") << "the stage shows the owner's index until the owner stores the pick";
    state.setDeviceIndex(1);
    EXPECT_EQ(state.deviceId(), u"tablet");
    EXPECT_FALSE(state.landscape());
    EXPECT_TRUE(state.safeArea());
    EXPECT_TRUE(state.tablet());

    state.setDeviceIndex(2);
    EXPECT_EQ(state.deviceId(), u"desktop") << "a new index drops the override";
    EXPECT_TRUE(state.safeArea()) << "but keeps the guides";
    EXPECT_TRUE(state.browser());

    // An unknown key is ignored, so the device in use stays as it was.
    state.applyDevice(QStringLiteral("no such device"));
    EXPECT_EQ(state.deviceId(), u"desktop");
}

TEST(CustomerPreviewStageState, TheFrameMovesOver300MillisecondsUnlessMotionIsReduced)
{
    CustomerPreviewStageState state;
    EXPECT_EQ(state.frameDuration(), 300);
    state.setReducedMotion(true);
    EXPECT_EQ(state.frameDuration(), 0);
}

TEST(CustomerPreviewPresets, NamesEachPresetsIndexAndFrame)
{
    EXPECT_EQ(CustomerPreviewPresets::keyAt(1), u"tablet");
    EXPECT_EQ(CustomerPreviewPresets::keyAt(-1), u"");
    // The key of a turned phone with guides still leads back to index 0, since neither changes
    // which preset it belongs to. An unknown key gives -1, and an index out of range gives an
    // empty key.
    EXPECT_EQ(CustomerPreviewPresets::indexOf(VarnelPreviewDevice::phone().rotated().withSafeArea(true).key()), 0);
    EXPECT_EQ(CustomerPreviewPresets::indexOf(QStringLiteral("nothing")), -1);
    const QList<VarnelPreviewDevice>& presets = VarnelPreviewDevice::presets();
    // Guards the reads of presets[3] below, which must not go past the end of the list.
    ASSERT_GT(presets.size(), 3);
    EXPECT_EQ(CustomerPreviewPresets::indexOf(presets[3].key()), 3);
    EXPECT_EQ(CustomerPreviewPresets::frameOf(presets[0].key()), u"phone");
    EXPECT_EQ(CustomerPreviewPresets::frameOf(presets[1].key()), u"tablet");
    EXPECT_EQ(CustomerPreviewPresets::frameOf(presets[2].key()), u"browser");
    EXPECT_EQ(CustomerPreviewPresets::frameOf(presets[3].key()), u"measured");
}

} // namespace
} // namespace varnel::customer_app
