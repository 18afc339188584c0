#include "ui/preview/varnel_preview_device_controls.h"

#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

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
    const VarnelPreviewDevice turned = VarnelPreviewDevice::phone().rotated();
    EXPECT_EQ(turned.id, QStringLiteral("phone-rotated"));
    EXPECT_EQ(turned.width, 852);
    EXPECT_EQ(turned.height, 393);
    EXPECT_EQ(turned.presetId(), QStringLiteral("phone"));
    EXPECT_EQ(turned.rotated(), VarnelPreviewDevice::phone());
    EXPECT_EQ(VarnelPreviewDevice::presetById(QStringLiteral("tablet-rotated")), VarnelPreviewDevice::tablet().rotated());
    EXPECT_EQ(VarnelPreviewDevice::presetById(QStringLiteral("pixel-8")), std::nullopt);
}

TEST(VarnelPreviewDeviceSwitch, MarksThePresetAndSendsOnlyAnotherOneWithTheSafeAreaKept)
{
    VarnelPreviewDevice plain = VarnelPreviewDevice::desktop();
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
        EXPECT_EQ(previewDeviceSwitchChoice(c.device, c.marked), std::nullopt);
    }
    const std::optional<VarnelPreviewDevice> desktop = previewDeviceSwitchChoice(guided, QStringLiteral("desktop"));
    ASSERT_TRUE(desktop);
    EXPECT_EQ(desktop->id, QStringLiteral("desktop"));
    EXPECT_TRUE(desktop->safeArea);
    EXPECT_FALSE(previewDeviceRotates(VarnelPreviewDevice::desktop()));
    EXPECT_TRUE(previewDeviceRotates(VarnelPreviewDevice::tablet()));
}

TEST(VarnelPreviewDeviceControls, SwitchMenuAndRotateReportTheReplacementDevice)
{
    vexa_kit::KitScene scene(R"(
        Column {
            property string device: "phone"
            property int sent: 0
            VarnelPreviewDeviceSwitch { deviceId: parent.device; onChanged: (id) => { parent.sent += 1; parent.device = id } }
            VarnelPreviewDeviceMenu { deviceId: parent.device; onChanged: (id) => { parent.sent += 1; parent.device = id } }
            VarnelPreviewDeviceActions { deviceId: parent.device; onChanged: (id) => { parent.sent += 1; parent.device = id } }
        })", {QStringLiteral("varnel.ui")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    const auto settle = [&scene] {
        for (int ms : {0, 150, 0}) {
            scene.step(std::chrono::milliseconds(ms));
            scene.grab();
        }
        QCoreApplication::sendPostedEvents();
    };
    settle();
    QQuickItem* root = scene.item(QStringLiteral("varnel.preview.device.switch"))->parentItem();
    QQuickItem* rotate = scene.item(QStringLiteral("varnel.preview.device.rotate"));
    ASSERT_NE(rotate, nullptr);
    click(rotate);
    EXPECT_EQ(root->property("device").toString(), QStringLiteral("phone-rotated"));

    QQuickItem* more = scene.item(QStringLiteral("varnel.preview.device.more"));
    click(more);
    settle();
    settle();
    QQuickItem* phone = scene.item(QStringLiteral("varnel.preview.device.phone"));
    ASSERT_NE(phone, nullptr);
    click(phone);
    settle();
    EXPECT_EQ(root->property("sent").toInt(), 1) << "the current model sends nothing";

    click(scene.item(QStringLiteral("varnel.preview.device.more")));
    settle();
    click(scene.item(QStringLiteral("varnel.preview.device.desktop")));
    settle();
    EXPECT_EQ(root->property("device").toString(), QStringLiteral("desktop"));
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.preview.device.rotate"))->parentItem()->isVisible())
        << "a desktop does not turn";
    EXPECT_EQ(root->property("sent").toInt(), 2);
}

} // namespace
} // namespace varnel::ui
