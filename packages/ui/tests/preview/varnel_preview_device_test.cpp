/*
 * Pins down how a preview device carries its size, profile and held condition through rotation,
 * folding, the safe area flag and its string key. Devices are values: each operation returns a new
 * one, which the tests compare with an expected device or with what the profile resolves to. The
 * condition selects the display, fold angle and rotation, and the window resolved from it gives
 * the width and height. The closing tests send devices through keys and back, and check which
 * changes a viewport reports.
 */
#include "ui/preview/varnel_preview_device.h"
#include "ui/preview/varnel_preview_viewport.h"

#include "base/failures.h"
#include "vexa_core/mockup/mockup_profiles.h"

#include "preview_device_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using testing::catalogDevice;

using vexa_core::MockupDisplay;
using vexa_core::MockupProfiles;
using vexa_core::MockupRotation;

// The device under its profile's `rotation`, as a caller holding it that way would have stored it.
VarnelPreviewDevice heldAs(const VarnelPreviewDevice& device, MockupRotation rotation)
{
    // The device must have a profile, since profileId is dereferenced unchecked. It must not be
    // turned already, because the suffix is simply appended: "pixel-8" becomes "pixel-8-rotated".
    const vexa_core::MockupProfile& profile = MockupProfiles::byId(*device.profileId);
    return device._configured(profile, profile.defaultCondition.copyWith({.rotation = rotation}), device.id + QStringLiteral("-rotated"));
}

TEST(VarnelPreviewDevice, CatalogueHoldsOneDevicePerMeasuredProfileAfterTheThreePresets)
{
    struct Row {
        const char* id;
        const char* label;
        VarnelPreviewFrameKind kind;
    };
    const Row rows[] = {
        {"iphone-15-pro", "iPhone 15 Pro", VarnelPreviewFrameKind::phone},
        {"iphone-18-pro-max", "iPhone 18 Pro Max", VarnelPreviewFrameKind::phone},
        {"iphone-duo", "iPhone Duo", VarnelPreviewFrameKind::foldable},
        {"galaxy-z-fold7", "Galaxy Z Fold7", VarnelPreviewFrameKind::foldable},
        {"galaxy-z-flip7", "Galaxy Z Flip7", VarnelPreviewFrameKind::foldable},
        {"galaxy-z-flip8", "Galaxy Z Flip8", VarnelPreviewFrameKind::foldable},
        {"pixel-8", "Pixel 8", VarnelPreviewFrameKind::phone},
        {"galaxy-s24", "Galaxy S24", VarnelPreviewFrameKind::phone},
    };
    const QList<VarnelPreviewDevice>& catalog = VarnelPreviewDevice::catalog();
    // Stops the test on a size mismatch, because the loop indexes rows by catalogue position. The
    // order of the rows is therefore checked too.
    ASSERT_EQ(catalog.size(), std::size(rows));
    for (qsizetype i = 0; i < catalog.size(); ++i) {
        const VarnelPreviewDevice& device = catalog[i];
        EXPECT_EQ(device.id, QString::fromLatin1(rows[i].id));
        EXPECT_EQ(device.label, QString::fromLatin1(rows[i].label));
        EXPECT_EQ(device.kind, rows[i].kind) << rows[i].id;
        EXPECT_EQ(device.profileId, device.id);
        // Catalogue devices store no condition, which stands for the profile's default one.
        EXPECT_EQ(device.condition, std::nullopt);
        EXPECT_FALSE(device.safeArea);
        const vexa_core::MockupProfile& profile = MockupProfiles::byId(device.id);
        // The size is that of the window under the default condition. For the iPhone Duo, which
        // starts closed, that is the cover's window.
        const vexa_core::MockupRect window = vexa_core::MockupProfileSelection{profile, profile.defaultCondition}.resolve().window();
        EXPECT_EQ(std::pair(device.width, device.height), std::pair(window.width, window.height)) << rows[i].id;
    }
    // Compares addresses: each call must return the same list, so references handed out from it,
    // as catalogDevice does, stay usable.
    EXPECT_EQ(&VarnelPreviewDevice::catalog(), &catalog) << "built once";
    const QList<VarnelPreviewDevice>& presets = VarnelPreviewDevice::presets();
    EXPECT_EQ(presets.mid(0, 3), (QList{VarnelPreviewDevice::phone(), VarnelPreviewDevice::tablet(), VarnelPreviewDevice::desktop()}));
    EXPECT_EQ(presets.mid(3), catalog);
}

TEST(VarnelPreviewDevice, RotatingTogglesTheSuffixAndTurnsProfilesBetweenPortraitAndLandscapeLeft)
{
    const VarnelPreviewDevice pixel = catalogDevice(QStringLiteral("pixel-8"));
    struct Case {
        VarnelPreviewDevice device;
        QString id;
        double width;
        double height;
        std::optional<MockupRotation> rotation;
    };
    // Presets have no profile and just swap their sides. A device with a profile goes from
    // portrait to landscapeLeft, and from any other rotation back to portrait, so the upside-down
    // Pixel turns to portrait and not to a landscape. In both kinds the suffix flips each time.
    const Case cases[] = {
        {VarnelPreviewDevice::phone(), QStringLiteral("phone-rotated"), 852, 393, std::nullopt},
        {VarnelPreviewDevice::phone().rotated(), QStringLiteral("phone"), 393, 852, std::nullopt},
        {pixel, QStringLiteral("pixel-8-rotated"), pixel.height, pixel.width, MockupRotation::landscapeLeft},
        {heldAs(pixel, MockupRotation::landscapeRight), QStringLiteral("pixel-8"), pixel.width, pixel.height, MockupRotation::portrait},
        {heldAs(pixel, MockupRotation::portraitUpsideDown), QStringLiteral("pixel-8"), pixel.width, pixel.height, MockupRotation::portrait},
    };
    for (const Case& c : cases) {
        const VarnelPreviewDevice turned = c.device.rotated();
        EXPECT_EQ(turned.id, c.id) << c.device.toString().toStdString();
        EXPECT_EQ(turned.width, c.width) << c.device.toString().toStdString();
        EXPECT_EQ(turned.height, c.height) << c.device.toString().toStdString();
        EXPECT_EQ(turned.presetId(), c.device.presetId());
        EXPECT_EQ(turned.label, c.device.label);
        EXPECT_EQ(turned.profileId, c.device.profileId);
        // Presets must still have no condition after turning, so both sides are nullopt for them.
        EXPECT_EQ(turned.condition ? std::optional(turned.condition->rotation) : std::nullopt, c.rotation);
    }
    VarnelPreviewDevice guided = VarnelPreviewDevice::tablet().withSafeArea(true);
    EXPECT_TRUE(guided.rotated().safeArea);
    EXPECT_EQ(guided.rotated().profileId, std::nullopt);
}

TEST(VarnelPreviewDevice, SafeAreaFlagAndProfileSelection)
{
    const VarnelPreviewDevice pixel = catalogDevice(QStringLiteral("pixel-8"));
    EXPECT_EQ(pixel.withSafeArea(false), pixel);
    EXPECT_TRUE(pixel.withSafeArea(true).safeArea);
    EXPECT_EQ(pixel.withSafeArea(true).withSafeArea(true), pixel.withSafeArea(true));

    EXPECT_EQ(VarnelPreviewDevice::phone().profileSelection(), std::nullopt);
    const std::optional<vexa_core::MockupProfileSelection> selection = pixel.profileSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->profile.id, QStringLiteral("pixel-8"));
    // With no condition stored on the device, the selection falls back to the profile's default.
    EXPECT_EQ(selection->condition, MockupProfiles::pixel8().defaultCondition);
    EXPECT_TRUE(selection->preferMeasured);

    VarnelPreviewDevice unknown = pixel;
    unknown.profileId = QStringLiteral("nokia-3310");
    // A plain try block is used so that the message can be checked along with the type. FAIL is
    // reached only if nothing was thrown.
    try {
        unknown.foldAngle();
        FAIL() << "an unknown profile resolves";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("No element"));
    }
    EXPECT_THROW(unknown.rotated(), StateError);
    // toggledFold returns phones unchanged, so the kind has to be foldable for the unknown profile
    // to matter.
    unknown.kind = VarnelPreviewFrameKind::foldable;
    EXPECT_THROW(unknown.toggledFold(), StateError);
}

TEST(VarnelPreviewDevice, FoldCycleStepsThroughCoverOpenAndPartial)
{
    const VarnelPreviewDevice duo = catalogDevice(QStringLiteral("iphone-duo"));
    // Names the capture matching the device's resolved state, or "none" when there is none. The
    // device must have a profile, as the selection is dereferenced.
    const auto capture = [](const VarnelPreviewDevice& device) {
        const std::optional<vexa_core::MockupCapture> found = device.profileSelection()->resolve().capture();
        return found ? found->id : QStringLiteral("none");
    };
    EXPECT_TRUE(duo.isCover());
    EXPECT_EQ(duo.foldAngle(), 0);
    EXPECT_EQ(duo.nextFoldAngle(), 180);

    struct Step {
        double angle;
        MockupDisplay display;
        QString capture;
        double next;
    };
    // Each row is the state after one more toggle. The Duo starts closed at 0°, opens to 180°,
    // goes to 135° and closes again, and next must name the angle the following row reaches.
    const Step steps[] = {
        {180, MockupDisplay::inner, QStringLiteral("duo-reference-open"), 135},
        {135, MockupDisplay::inner, QStringLiteral("duo-reference-partial"), 0},
        {0, MockupDisplay::cover, QStringLiteral("duo-sim-closed"), 180},
    };
    VarnelPreviewDevice device = duo;
    for (const Step& step : steps) {
        device = device.toggledFold();
        EXPECT_EQ(device.id, duo.id);
        EXPECT_EQ(device.foldAngle(), step.angle);
        EXPECT_EQ(device.condition->display, step.display) << step.angle;
        EXPECT_EQ(capture(device), step.capture) << step.angle;
        EXPECT_EQ(device.nextFoldAngle(), step.next) << step.angle;
        // The size has to follow the display: toggling swaps the cover's window for the inner one,
        // so a width left from the step before would fail here.
        const vexa_core::MockupRect window = device.profileSelection()->resolve().window();
        EXPECT_EQ(std::pair(device.width, device.height), std::pair(window.width, window.height));
    }

    // Held sideways, the cycle comes back to the sideways capture of the cover.
    VarnelPreviewDevice sideways = duo.rotated();
    EXPECT_EQ(capture(sideways), QStringLiteral("duo-sim-closed-left"));
    // Three toggles make one full cycle, and the rotation must survive every step of it.
    for (int i = 0; i < 3; ++i)
        sideways = sideways.toggledFold();
    EXPECT_EQ(sideways.foldAngle(), 0);
    EXPECT_EQ(capture(sideways), QStringLiteral("duo-sim-closed-left"));
    EXPECT_EQ(sideways.id, QStringLiteral("iphone-duo-rotated"));

    // A cover reached at another angle than 0 still opens fully next.
    const vexa_core::MockupProfile& profile = MockupProfiles::iphoneDuo();
    // Only the angle changes, so the default cover display stays. The next stop therefore goes by
    // the display in use: at 20° on the cover it is 180°, not the partial angle.
    const VarnelPreviewDevice ajar = duo._configured(profile, profile.defaultCondition.copyWith({.foldAngle = 20}), duo.id);
    EXPECT_TRUE(ajar.isCover());
    EXPECT_EQ(ajar.nextFoldAngle(), 180);

    for (const QString& id : {QStringLiteral("galaxy-z-fold7"), QStringLiteral("galaxy-z-flip7")}) {
        // Display and angle are set together, because copyWith leaves every field not named as the
        // default condition has it.
        const VarnelPreviewDevice open = catalogDevice(id)._configured(
            MockupProfiles::byId(id), MockupProfiles::byId(id).defaultCondition.copyWith({.display = MockupDisplay::inner, .foldAngle = 180}), id);
        // Both Galaxy foldables stop at 144° on the way down, where the Duo stops at 135°.
        EXPECT_EQ(open.nextFoldAngle(), 144) << id.toStdString();
    }
}

TEST(VarnelPreviewDevice, FoldingLeavesAnythingButAMeasuredFoldableAlone)
{
    for (const VarnelPreviewDevice& device : {VarnelPreviewDevice::phone(), catalogDevice(QStringLiteral("pixel-8"))}) {
        EXPECT_EQ(device.toggledFold(), device);
        // A device that cannot fold reports 180°, the same as a foldable lying flat, and is never
        // on a cover.
        EXPECT_EQ(device.foldAngle(), 180);
        EXPECT_FALSE(device.isCover());
    }
    EXPECT_EQ(VarnelPreviewDevice::phone().nextFoldAngle(), 180);

    // The Flip7 opened at 180 folds part way on its inner display, where no capture was taken.
    const vexa_core::MockupProfile& flip = MockupProfiles::galaxyZFlip7();
    const VarnelPreviewDevice flip7 = catalogDevice(flip.id);
    const VarnelPreviewDevice open = flip7._configured(flip, resolvePreviewFold(*flip7.profileSelection(), 180).condition(), flip.id);
    ASSERT_EQ(open.condition->display, MockupDisplay::inner);
    const VarnelPreviewDevice partial = open.toggledFold();
    EXPECT_EQ(partial.condition->display, MockupDisplay::inner);
    EXPECT_EQ(partial.foldAngle(), 144);
    // The partial state keeps the build of the open one even though no capture exists for it to be
    // taken from.
    EXPECT_EQ(partial.condition->osBuild, open.condition->osBuild);
    EXPECT_FALSE(partial.profileSelection()->resolve().capture());
}

TEST(VarnelPreviewDevice, KeysNameEveryDeviceForQml)
{
    const VarnelPreviewDevice pixel = catalogDevice(QStringLiteral("pixel-8"));
    // A device equal to its preset or catalogue form, or a turned preset, needs no more than its
    // id as key.
    EXPECT_EQ(VarnelPreviewDevice::phone().rotated().key(), QStringLiteral("phone-rotated"));
    EXPECT_EQ(pixel.key(), QStringLiteral("pixel-8"));
    // Each of these holds something its id alone does not tell: a safe area flag or a stored
    // condition. Their keys must therefore lead back to the whole device.
    const VarnelPreviewDevice states[] = {pixel.withSafeArea(true), pixel.rotated(), catalogDevice(QStringLiteral("iphone-duo")).toggledFold()};
    for (const VarnelPreviewDevice& device : states) {
        EXPECT_EQ(VarnelPreviewDevice::fromKey(device.key()), device) << device.key().toStdString();
        // Asking twice must give the same key, not a new index for each call.
        EXPECT_EQ(device.key(), device.key()) << "named once";
    }
    // Named states are kept for the whole process, so the wrong-device key takes an index known to
    // hold a Pixel state rather than a fixed one that an earlier test may have given to a phone.
    const QString pixelKey = pixel.rotated().key();
    // Takes the part from "#" on and puts another id before it: if the Pixel's key ended in "#4",
    // this would be "phone#4", an index that exists but belongs to another device.
    const QString phoneAtPixelsIndex = QStringLiteral("phone") + pixelKey.mid(pixelKey.lastIndexOf(QLatin1Char('#')));
    // In order, these are an unknown id, an index past the end, an index held by a different
    // device, and an index that is not a number. Each must yield nullopt, not a wrong device.
    for (const QString& key : {QStringLiteral("nokia"), QStringLiteral("pixel-8#99999"), phoneAtPixelsIndex, QStringLiteral("pixel-8#x")})
        EXPECT_EQ(VarnelPreviewDevice::fromKey(key), std::nullopt) << key.toStdString();
}

TEST(VarnelPreviewViewport, TellsDependentsOnlyWhenTheLayoutChanges)
{
    VarnelPreviewViewport viewport;
    // A small counter with a size() method, read the way a signal spy would be.
    struct {
        int count = 0;
        int size() const { return count; }
    } spy;
    QObject::connect(&viewport, &VarnelPreviewViewport::deviceChanged, [&spy] { ++spy.count; });
    const VarnelPreviewDevice duo = catalogDevice(QStringLiteral("iphone-duo"));
    viewport.setDevice(duo);
    ASSERT_EQ(spy.size(), 1);
    VarnelPreviewDevice relabelled = duo.withSafeArea(true);
    relabelled.label = QStringLiteral("other");
    relabelled.kind = VarnelPreviewFrameKind::plain;
    viewport.setDevice(relabelled);
    EXPECT_EQ(spy.size(), 1) << "label, kind and safe area do not lay the page out";
    // The device is stored even when no signal goes out, so a reader asking later sees the new
    // label, kind and flag.
    EXPECT_EQ(viewport.device(), relabelled);
    VarnelPreviewDevice sameSizeOtherCondition = relabelled;
    // The catalogue device had no condition, so storing the default one explicitly changes the
    // field but not the size. That alone must signal.
    sameSizeOtherCondition.condition = MockupProfiles::iphoneDuo().defaultCondition;
    viewport.setDevice(sameSizeOtherCondition);
    EXPECT_EQ(spy.size(), 2);
    // Opening the Duo from its cover changes the condition again, and with it the window size, yet
    // brings just one more signal.
    viewport.setDevice(duo.toggledFold());
    EXPECT_EQ(spy.size(), 3);
}

TEST(VarnelPreviewFrameKind, TextForm)
{
    // The text form carries the type name before the value, not the bare value.
    EXPECT_EQ(toString(VarnelPreviewFrameKind::foldable), QStringLiteral("VarnelPreviewFrameKind.foldable"));
    EXPECT_EQ(toString(VarnelPreviewFrameKind::plain), QStringLiteral("VarnelPreviewFrameKind.plain"));
}

} // namespace
} // namespace varnel::ui
