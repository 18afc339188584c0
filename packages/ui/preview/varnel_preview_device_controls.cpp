#include "ui/preview/varnel_preview_device_controls.h"

#include <QVariantMap>

namespace varnel::ui {

namespace {

QString iconOf(VarnelPreviewFrameKind kind)
{
    switch (kind) {
    case VarnelPreviewFrameKind::phone: return QStringLiteral("assets/preview/smartphone.svg");
    case VarnelPreviewFrameKind::tablet:
    case VarnelPreviewFrameKind::foldable: return QStringLiteral("assets/preview/tablet.svg");
    case VarnelPreviewFrameKind::desktop:
    case VarnelPreviewFrameKind::plain: return QStringLiteral("assets/preview/monitor.svg");
    }
    return {};
}

} // namespace

QString previewDeviceSwitchLabel(const VarnelPreviewDevice& device)
{
    if (device.kind == VarnelPreviewFrameKind::phone && device.id == QLatin1String("phone"))
        return QStringLiteral("휴대폰");
    if (device.kind == VarnelPreviewFrameKind::tablet && device.id == QLatin1String("tablet"))
        return QStringLiteral("태블릿");
    if (device.kind == VarnelPreviewFrameKind::desktop || device.kind == VarnelPreviewFrameKind::plain)
        return QStringLiteral("데스크탑");
    return device.label;
}

QString previewDeviceSwitchValue(const VarnelPreviewDevice& device)
{
    return device.kind == VarnelPreviewFrameKind::plain ? QStringLiteral("desktop") : device.presetId();
}

std::optional<VarnelPreviewDevice> previewDeviceSwitchChoice(const VarnelPreviewDevice& device, const QString& id)
{
    if (id == previewDeviceSwitchValue(device))
        return std::nullopt;
    for (VarnelPreviewDevice option : VarnelPreviewDevice::presets()) {
        if (option.id == id) {
            option.safeArea = device.safeArea;
            return option;
        }
    }
    return std::nullopt;
}

bool previewDeviceRotates(const VarnelPreviewDevice& device)
{
    return device.kind == VarnelPreviewFrameKind::phone || device.kind == VarnelPreviewFrameKind::tablet
        || device.kind == VarnelPreviewFrameKind::foldable;
}

void VarnelPreviewDeviceLook::setDeviceId(const QString& id)
{
    const VarnelPreviewDevice device = VarnelPreviewDevice::presetById(id).value_or(VarnelPreviewDevice::desktop());
    if (device == device_)
        return;
    device_ = device;
    emit changed();
}

QVariantList VarnelPreviewDeviceLook::options() const
{
    QVariantList list;
    for (const VarnelPreviewDevice& device : VarnelPreviewDevice::presets())
        list.append(QVariantMap{{QStringLiteral("id"), device.id},
                                {QStringLiteral("label"), previewDeviceSwitchLabel(device)},
                                {QStringLiteral("icon"), iconOf(device.kind)}});
    return list;
}

QString VarnelPreviewDeviceLook::menuLabel() const
{
    return QStringLiteral("기종 선택 · ") + device_.label;
}

QString VarnelPreviewDeviceLook::choose(const QString& id) const
{
    const std::optional<VarnelPreviewDevice> chosen = previewDeviceSwitchChoice(device_, id);
    return chosen ? chosen->id : QString();
}

} // namespace varnel::ui
