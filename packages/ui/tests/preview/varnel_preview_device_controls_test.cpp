/*
 * Tests the controls that pick, turn and fold a preview device and toggle its safe area, first
 * through the plain functions behind them and then as QML items in a live scene. In the scene the
 * three controls share one device string on the root: each reads it as its deviceId, and each
 * change handler counts the change and writes the new key back, so a press on one control shows in
 * the others. The tests press items by object name, let the scene settle, and decode the root's
 * key to compare whole devices.
 */
#include "ui/preview/varnel_preview_device_controls.h"

#include "ui/icons/register_varnel_icons.h"
#include "vexa_core/mockup/mockup_profiles.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include "vexa_kit/button/button_style.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMouseEvent>
#include "preview_device_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using testing::catalogDevice;

// Aims at the item's centre in scene coordinates and sends the events to its window, so normal hit
// testing applies and an item covering that point would take the click. The item must already be
// in a window.
void click(QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(item->window(), &event);
    }
}

TEST(VarnelPreviewDevice, RotatingAPresetTogglesTheSuffixAndSwapsTheSides)
{
    // 393 × 852 becomes 852 × 393 and the id gains "-rotated". Turning twice gives back an equal
    // device, while presetId drops the suffix either way.
    const VarnelPreviewDevice turned = VarnelPreviewDevice::phone().rotated();
    EXPECT_EQ(turned.id, QStringLiteral("phone-rotated"));
    EXPECT_EQ(turned.width, 852);
    EXPECT_EQ(turned.height, 393);
    EXPECT_EQ(turned.presetId(), QStringLiteral("phone"));
    EXPECT_EQ(turned.rotated(), VarnelPreviewDevice::phone());
    EXPECT_EQ(VarnelPreviewDevice::presetById(QStringLiteral("tablet-rotated")), VarnelPreviewDevice::tablet().rotated());
    EXPECT_EQ(VarnelPreviewDevice::presetById(QStringLiteral("pixel-9")), std::nullopt);
}

TEST(VarnelPreviewDeviceSwitch, MarksThePresetAndSendsOnlyAnotherOneWithTheSafeAreaKept)
{
    VarnelPreviewDevice plain = VarnelPreviewDevice::desktop();
    // Only the frame kind differs from the desktop preset, and the switch must still mark desktop.
    plain.kind = VarnelPreviewFrameKind::plain;
    VarnelPreviewDevice guided = VarnelPreviewDevice::phone().rotated();
    guided.safeArea = true;
    struct Case {
        VarnelPreviewDevice device;
        QString marked;
        QString label;
    };
    const Case cases[] = {
        {VarnelPreviewDevice::phone(), QStringLiteral("phone"), QStringLiteral("휴대폰")},
        {guided, QStringLiteral("phone"), QStringLiteral("폰")},
        {VarnelPreviewDevice::tablet(), QStringLiteral("tablet"), QStringLiteral("태블릿")},
        {plain, QStringLiteral("desktop"), QStringLiteral("데스크탑")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previewDeviceSwitchValue(c.device), c.marked) << c.device.toString().toStdString();
        EXPECT_EQ(previewDeviceSwitchLabel(c.device), c.label) << c.device.toString().toStdString();
        // Choosing the value already marked yields nothing to send. For the turned phone that
        // value is "phone" although its id is "phone-rotated".
        EXPECT_EQ(previewDeviceSwitchChoice(c.device, c.marked), std::nullopt);
    }
    // The new device takes the preset's plain id, without the old rotation, and only the safe area
    // flag carries over.
    const std::optional<VarnelPreviewDevice> desktop = previewDeviceSwitchChoice(guided, QStringLiteral("desktop"));
    ASSERT_TRUE(desktop);
    EXPECT_EQ(desktop->id, QStringLiteral("desktop"));
    EXPECT_TRUE(desktop->safeArea);
    EXPECT_FALSE(previewDeviceRotates(VarnelPreviewDevice::desktop()));
    EXPECT_TRUE(previewDeviceRotates(VarnelPreviewDevice::tablet()));
}

// The foldable opened flat on its inner display.
VarnelPreviewDevice openFlat(const QString& id)
{
    const vexa_core::MockupProfile& profile = vexa_core::MockupProfiles::byId(id);
    const VarnelPreviewDevice device = catalogDevice(id);
    // Resolves the fold at 180° from the device's own selection and stores the resulting condition
    // under the unchanged id. The id must belong to a catalogue device, since catalogDevice throws
    // otherwise and the selection is dereferenced unchecked.
    return device._configured(profile, resolvePreviewFold(*device.profileSelection(), 180).condition(), id);
}

TEST(VarnelPreviewDeviceActions, FoldLabelNamesTheStateAndTheNextStop)
{
    const VarnelPreviewDevice open = openFlat(QStringLiteral("galaxy-z-fold7"));
    const VarnelPreviewDevice partial = open.toggledFold();
    const vexa_core::MockupProfile& fold = vexa_core::MockupProfiles::galaxyZFold7();
    // Changes only the angle of the open condition, so the display stays the inner one. The half
    // degree shows the label rounding 144.5 to 145.
    const VarnelPreviewDevice ajar = open._configured(fold, open.condition->copyWith({.foldAngle = 144.5}), open.id);
    struct Case {
        VarnelPreviewDevice device;
        QString label;
        QString icon;
    };
    // The first three rows walk one cycle: 180° offers 144°, 144° offers the cover, and 0° offers
    // the inner display. The ajar row shows that a partial angle off the usual stop still closes
    // next. The iPhone Duo has its own partial stop at 135°.
    const Case cases[] = {
        {open, QStringLiteral("현재 완전히 펼침 180° · 부분 접기 · 144°"), QStringLiteral("panel-left")},
        {partial, QStringLiteral("현재 부분 펼침 144° · 완전히 접기 · 커버 화면"), QStringLiteral("book-open")},
        {partial.toggledFold(), QStringLiteral("현재 완전히 접힘 0° · 완전히 펼치기 · 내부 화면"), QStringLiteral("smartphone")},
        {ajar, QStringLiteral("현재 부분 펼침 145° · 완전히 접기 · 커버 화면"), QStringLiteral("book-open")},
        {openFlat(QStringLiteral("iphone-duo")), QStringLiteral("현재 완전히 펼침 180° · 부분 접기 · 135°"), QStringLiteral("panel-left")},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(previewDeviceFolds(c.device));
        EXPECT_EQ(previewDeviceFoldLabel(c.device), c.label) << c.device.toString().toStdString();
        EXPECT_EQ(previewDeviceFoldIcon(c.device), c.icon) << c.device.toString().toStdString();
    }
    VarnelPreviewDevice unmeasured = VarnelPreviewDevice::phone();
    unmeasured.kind = VarnelPreviewFrameKind::foldable;
    EXPECT_FALSE(previewDeviceFolds(unmeasured)) << "a foldable without a profile has nothing to fold";
    EXPECT_FALSE(previewDeviceFolds(catalogDevice(QStringLiteral("pixel-8"))));
}

TEST(VarnelPreviewDeviceMenu, SendsAnotherCatalogueModelWithTheSafeAreaKept)
{
    // The current model is matched without its rotation suffix or safe area flag, so picking
    // "pixel-8" from "pixel-8-rotated" sends nothing.
    const VarnelPreviewDevice guided = catalogDevice(QStringLiteral("pixel-8")).rotated().withSafeArea(true);
    EXPECT_EQ(previewDeviceMenuChoice(guided, QStringLiteral("pixel-8")), std::nullopt) << "the current model, turned or not";
    const std::optional<VarnelPreviewDevice> fold = previewDeviceMenuChoice(guided, QStringLiteral("galaxy-z-fold7"));
    ASSERT_TRUE(fold);
    // The picked model arrives as the catalogue holds it, unturned, with only the safe area flag
    // added.
    EXPECT_EQ(*fold, catalogDevice(QStringLiteral("galaxy-z-fold7")).withSafeArea(true));
    EXPECT_EQ(previewDeviceMenuChoice(guided, QStringLiteral("phone")), std::nullopt) << "the menu lists only the catalogue";
}

struct ControlsScene {
    // The handlers stand in for a host that accepts every change at once. Without the write back
    // to device, the controls would go on showing the old one.
    vexa_kit::KitScene scene{R"(
        Column {
            property string device: "phone"
            property int sent: 0
            property bool showAll: false
            spacing: 8
            VarnelPreviewDeviceSwitch { showAll: parent.showAll; width: parent.showAll ? 360 : implicitWidth
                                        deviceId: parent.device; onChanged: (id) => { parent.sent += 1; parent.device = id } }
            VarnelPreviewDeviceMenu { deviceId: parent.device; onChanged: (id) => { parent.sent += 1; parent.device = id } }
            VarnelPreviewDeviceActions { deviceId: parent.device; onChanged: (id) => { parent.sent += 1; parent.device = id } }
        })", {QStringLiteral("varnel.ui")}, {400, 460}};
    QQuickItem* root = nullptr;

    ControlsScene()
    {
        if (!scene.ok())
            return;
        // The icon resolver is reached through this scene's engine, so the icons are registered
        // anew for each scene.
        registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        scene.setDark(true);
        // The column has no object name, so the root is found as the parent of the switch.
        root = scene.item(QStringLiteral("varnel.preview.device.switch"))->parentItem();
        settle();
    }
    // Steps the scene three times, 150 ms in total, drawing a frame after each step, and then
    // delivers the events Qt still has queued. Call it after changing a root property and before
    // reading what the controls show.
    void settle()
    {
        for (int ms : {0, 150, 0}) {
            scene.step(std::chrono::milliseconds(ms));
            scene.grab();
        }
        QCoreApplication::sendPostedEvents();
    }
    void press(const QString& key)
    {
        QQuickItem* item = scene.item(key);
        // A fatal assertion returns only from this helper, not from the calling test, so after a
        // missing item the test runs on with the device unchanged.
        ASSERT_NE(item, nullptr) << key.toStdString();
        click(item);
        settle();
    }
    // Dereferences the decoded key unchecked, so the root must hold a key that fromKey knows.
    VarnelPreviewDevice device() const { return *VarnelPreviewDevice::fromKey(root->property("device").toString()); }
    int sent() const { return root->property("sent").toInt(); }
    // Visibility is read from the button's parent, which is what hides an action the device lacks.
    // A button that does not exist counts as not shown.
    bool shows(const char* action) const
    {
        QQuickItem* button = scene.item(QStringLiteral("varnel.preview.device.") + QLatin1String(action));
        return button && button->parentItem()->isVisible();
    }
    QString selected() const
    {
        return scene.item(QStringLiteral("varnel.vexa_kit.filter.toggleGroup"))->property("value").toString();
    }
};

TEST(VarnelPreviewDeviceControls, SwitchAndMenuSendOnlyAnotherDeviceKeepingTheSafeArea)
{
    ControlsScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    EXPECT_EQ(s.selected(), QStringLiteral("phone"));
    // The first change only sets the flag. Every later device in this test must keep it, although
    // the choices replace the rest.
    s.press(QStringLiteral("varnel.preview.device.safe-area"));
    ASSERT_EQ(s.sent(), 1);
    EXPECT_TRUE(s.device().safeArea);
    QAccessibleInterface* safeArea = QAccessible::queryAccessibleInterface(s.scene.item(QStringLiteral("varnel.preview.device.safe-area")));
    ASSERT_TRUE(safeArea);
    EXPECT_EQ(safeArea->text(QAccessible::Name), QStringLiteral("SafeArea 표시"));
    EXPECT_TRUE(safeArea->state().checkable);
    EXPECT_TRUE(safeArea->state().checked) << "announced as toggled on while the guides show";

    s.press(QStringLiteral("varnel.preview.device.rotate"));
    EXPECT_EQ(s.device().id, QStringLiteral("phone-rotated"));
    EXPECT_EQ(s.selected(), QStringLiteral("phone")) << "a turned phone is still the phone";
    // Rotation was the second change, so a count still at 2 proves that this press sent nothing.
    s.press(QStringLiteral("varnel.preview.device.phone"));
    EXPECT_EQ(s.sent(), 2) << "the marked kind sends nothing";

    s.press(QStringLiteral("varnel.preview.device.tablet"));
    EXPECT_EQ(s.sent(), 3);
    EXPECT_EQ(s.device(), VarnelPreviewDevice::tablet().withSafeArea(true));

    s.press(QStringLiteral("varnel.preview.device.more"));
    // Gives the menu a further 150 ms beyond the settle inside press before its rows are looked
    // up.
    s.settle();
    s.press(QStringLiteral("varnel.preview.device.galaxy-z-fold7"));
    EXPECT_EQ(s.sent(), 4);
    EXPECT_EQ(s.device(), catalogDevice(QStringLiteral("galaxy-z-fold7")).withSafeArea(true));
    // With showAll off this row exists only while the menu is open, so not finding it means the
    // menu has closed.
    EXPECT_EQ(s.scene.item(QStringLiteral("varnel.preview.device.galaxy-s24")), nullptr) << "picking closes the menu";
    QAccessibleInterface* trigger = QAccessible::queryAccessibleInterface(s.scene.item(QStringLiteral("varnel.preview.device.more")));
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->text(QAccessible::Name), QStringLiteral("기종 선택 · Galaxy Z Fold7"));

    s.press(QStringLiteral("varnel.preview.device.more"));
    s.settle();
    QQuickItem* current = s.scene.item(QStringLiteral("varnel.preview.device.galaxy-z-fold7"));
    ASSERT_NE(current, nullptr);
    // The button variant is how a row shows its state: Secondary for the current model, Ghost for
    // the others.
    EXPECT_EQ(current->property("variant").toInt(), int(vexa_kit::ButtonStyle::Secondary)) << "the current model";
    EXPECT_EQ(s.scene.item(QStringLiteral("varnel.preview.device.pixel-8"))->property("variant").toInt(), int(vexa_kit::ButtonStyle::Ghost));
    s.press(QStringLiteral("varnel.preview.device.galaxy-z-fold7"));
    s.settle();
    EXPECT_EQ(s.sent(), 4) << "the current model sends nothing";
    EXPECT_EQ(s.scene.item(QStringLiteral("varnel.preview.device.galaxy-s24")), nullptr) << "and the menu still closes";
}

TEST(VarnelPreviewDeviceControls, ActionsOfferWhatTheDeviceCanDo)
{
    ControlsScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    struct Case {
        QString device;
        bool fold;
        bool rotate;
    };
    // The last row needs a full key, not an id, because the open condition is not part of the id
    // "galaxy-z-fold7". It must stay last, since the checks after the loop work on that device.
    const Case cases[] = {
        {VarnelPreviewDevice::phone().key(), false, true},
        {catalogDevice(QStringLiteral("pixel-8")).key(), false, true},
        {VarnelPreviewDevice::desktop().key(), false, false},
        {openFlat(QStringLiteral("galaxy-z-fold7")).key(), true, true},
    };
    for (const Case& c : cases) {
        // Writes the property directly, past the change handlers, so the sent count does not move.
        s.root->setProperty("device", c.device);
        s.settle();
        EXPECT_EQ(s.shows("fold"), c.fold) << c.device.toStdString();
        EXPECT_EQ(s.shows("rotate"), c.rotate) << c.device.toStdString();
        EXPECT_TRUE(s.shows("safe-area")) << c.device.toStdString();
    }
    QAccessibleInterface* fold = QAccessible::queryAccessibleInterface(s.scene.item(QStringLiteral("varnel.preview.device.fold")));
    ASSERT_TRUE(fold);
    EXPECT_EQ(fold->text(QAccessible::Name), QStringLiteral("현재 완전히 펼침 180° · 부분 접기 · 144°"));
    QAccessibleInterface* safeArea = QAccessible::queryAccessibleInterface(s.scene.item(QStringLiteral("varnel.preview.device.safe-area")));
    EXPECT_FALSE(safeArea->state().checked);
    s.scene.saveScreenshots(QStringLiteral("preview-device-actions-foldable"));
    // From fully open the next stop is partial, 180° to 144°, and folding leaves the id as it was.
    s.press(QStringLiteral("varnel.preview.device.fold"));
    EXPECT_EQ(s.device().foldAngle(), 144);
    EXPECT_EQ(s.device().id, QStringLiteral("galaxy-z-fold7"));
}

TEST(VarnelPreviewDeviceControls, SwitchWithEveryDeviceScrollsAndMenuListsTheCatalogue)
{
    ControlsScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.root->setProperty("showAll", true);
    s.settle();
    QQuickItem* scroll = s.scene.item(QStringLiteral("varnel.preview.device.switch.scroll"));
    EXPECT_EQ(scroll->height(), 32);
    // The three presets and the eight catalogue devices make eleven. The content must be wider
    // than the view for the row to scroll.
    EXPECT_GT(scroll->property("contentWidth").toDouble(), scroll->width()) << "eleven devices do not fit in 360";
    // The menu is still closed here, so this item belongs to the switch.
    EXPECT_NE(s.scene.item(QStringLiteral("varnel.preview.device.galaxy-z-flip8")), nullptr);
    s.scene.saveScreenshots(QStringLiteral("preview-device-switch-all"));
    s.press(QStringLiteral("varnel.preview.device.more"));
    s.settle();
    for (const VarnelPreviewDevice& device : VarnelPreviewDevice::catalog())
        EXPECT_NE(s.scene.item(QStringLiteral("varnel.preview.device.") + device.id), nullptr) << device.id.toStdString();
    s.scene.saveScreenshots(QStringLiteral("preview-device-menu"));
}

} // namespace
} // namespace varnel::ui
