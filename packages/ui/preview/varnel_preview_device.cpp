#include "ui/preview/varnel_preview_device.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>
#include <utility>

namespace varnel::ui {

namespace {

VarnelPreviewDevice preset(const char* id, const QString& label, double width, double height, VarnelPreviewFrameKind kind)
{
    return VarnelPreviewDevice{.id = QString::fromLatin1(id), .label = label, .width = width, .height = height, .kind = kind};
}

} // namespace

const VarnelPreviewDevice& VarnelPreviewDevice::phone()
{
    static const VarnelPreviewDevice device = preset("phone", QStringLiteral("폰"), 393, 852, VarnelPreviewFrameKind::phone);
    return device;
}

const VarnelPreviewDevice& VarnelPreviewDevice::tablet()
{
    static const VarnelPreviewDevice device = preset("tablet", QStringLiteral("태블릿"), 834, 1194, VarnelPreviewFrameKind::tablet);
    return device;
}

const VarnelPreviewDevice& VarnelPreviewDevice::desktop()
{
    static const VarnelPreviewDevice device = preset("desktop", QStringLiteral("데스크탑"), 1280, 800, VarnelPreviewFrameKind::desktop);
    return device;
}

const QList<VarnelPreviewDevice>& VarnelPreviewDevice::presets()
{
    static const QList<VarnelPreviewDevice> all{phone(), tablet(), desktop()};
    return all;
}

std::optional<VarnelPreviewDevice> VarnelPreviewDevice::presetById(const QString& id)
{
    for (const VarnelPreviewDevice& device : presets()) {
        if (device.id == id)
            return device;
        if (device.rotated().id == id)
            return device.rotated();
    }
    return std::nullopt;
}

QString VarnelPreviewDevice::presetId() const
{
    static const QString suffix = QStringLiteral("-rotated");
    return id.endsWith(suffix) ? id.chopped(suffix.size()) : id;
}

VarnelPreviewDevice VarnelPreviewDevice::rotated() const
{
    VarnelPreviewDevice turned = *this;
    turned.id = id == presetId() ? id + QStringLiteral("-rotated") : presetId();
    std::swap(turned.width, turned.height);
    return turned;
}

QString VarnelPreviewDevice::toString() const
{
    return QStringLiteral("VarnelPreviewDevice(id: %1, label: %2, width: %3, height: %4, kind: %5, profileId: %6, safeArea: %7)")
        .arg(id, label, realText(width), realText(height), varnel::ui::toString(kind), profileId.value_or(QStringLiteral("null")),
             safeArea ? QStringLiteral("true") : QStringLiteral("false"));
}

size_t qHash(const VarnelPreviewDevice& device, size_t seed)
{
    return qHashMulti(seed, device.id, device.label, device.width, device.height, int(device.kind), device.profileId.value_or(QString()),
                      device.profileId.has_value(), device.safeArea);
}

void PrintTo(const VarnelPreviewDevice& device, std::ostream* out)
{
    *out << device.toString().toStdString();
}

} // namespace varnel::ui
