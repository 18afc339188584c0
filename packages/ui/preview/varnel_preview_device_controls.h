#pragma once
// The rules behind the device switch, menu and actions: which option is marked, what each is called,
// and which device a press sends. QML hands devices around by id; an id that is no preset reads as
// the desktop. Choosing what is already chosen sends nothing (an empty id).

#include "ui/preview/varnel_preview_device.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

// "휴대폰", "태블릿", "데스크탑", else the device's label.
QString previewDeviceSwitchLabel(const VarnelPreviewDevice& device);
// "desktop" for a plain device, else the preset id.
QString previewDeviceSwitchValue(const VarnelPreviewDevice& device);
// The device the switch sends for option `id`, or none when it is the marked one.
std::optional<VarnelPreviewDevice> previewDeviceSwitchChoice(const VarnelPreviewDevice& device, const QString& id);
// Phones, tablets and foldables turn; desktops do not.
bool previewDeviceRotates(const VarnelPreviewDevice& device);

class VarnelPreviewDeviceLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId NOTIFY changed)
    Q_PROPERTY(QString selectedValue READ selectedValue NOTIFY changed)
    // [{id, label, icon}] for the switch and the menu.
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    Q_PROPERTY(QString menuLabel READ menuLabel NOTIFY changed)
    Q_PROPERTY(bool rotates READ rotates NOTIFY changed)

public:
    using QObject::QObject;

    QString deviceId() const { return device_.id; }
    void setDeviceId(const QString& id);
    const VarnelPreviewDevice& device() const { return device_; }

    QString selectedValue() const { return previewDeviceSwitchValue(device_); }
    QVariantList options() const;
    QString menuLabel() const;
    bool rotates() const { return previewDeviceRotates(device_); }

    // The id to send for option `id`, or "" to send nothing.
    Q_INVOKABLE QString choose(const QString& id) const;
    // The menu sends any other preset than the current one, whatever its rotation.
    Q_INVOKABLE QString menuChoose(const QString& id) const { return id == device_.presetId() ? QString() : choose(id); }
    Q_INVOKABLE QString rotatedId() const { return device_.rotated().id; }

signals:
    void changed();

private:
    VarnelPreviewDevice device_ = VarnelPreviewDevice::desktop();
};

} // namespace varnel::ui
