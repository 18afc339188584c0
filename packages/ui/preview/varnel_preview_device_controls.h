#pragma once
// The rules behind the device switch, menu and actions: which option is marked, what each is called,
// and which device a press sends. QML hands devices around by id; an id that is no preset reads as
// the desktop. Choosing what is already chosen sends nothing (an empty id). Every device sent keeps
// the current safe-area flag unless the safe-area button itself is pressed.

#include "ui/preview/varnel_preview_device.h"

#include "vexa_core/component/contracts/filter/core_filter_style.h"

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
// The catalogue device the menu sends for `id`, or none when it is the current model.
std::optional<VarnelPreviewDevice> previewDeviceMenuChoice(const VarnelPreviewDevice& device, const QString& id);
// The switch's segmented look: a surface-container track with the selected segment raised.
vexa_core::CoreFilterStyle previewDeviceSwitchStyle();
// Phones, tablets and foldables turn; desktops do not.
bool previewDeviceRotates(const VarnelPreviewDevice& device);
// Only a foldable with a profile folds.
bool previewDeviceFolds(const VarnelPreviewDevice& device);
// "현재 <state> <angle>° · <next step>".
QString previewDeviceFoldLabel(const VarnelPreviewDevice& device);
// The lucide icon of the fold state: shut, fully open or partly open.
QString previewDeviceFoldIcon(const VarnelPreviewDevice& device);

class VarnelPreviewDeviceLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A device key (VarnelPreviewDevice::key); one that names no device reads as the desktop.
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId NOTIFY changed)
    // The switch offers every device of the presets, not only the three basic ones.
    Q_PROPERTY(bool showAll READ showAll WRITE setShowAll NOTIFY showAllChanged)
    Q_PROPERTY(QString selectedValue READ selectedValue NOTIFY changed)
    // [{id, label, icon}] for the switch.
    Q_PROPERTY(QVariantList options READ options NOTIFY showAllChanged)
    // [{id, label, current}] for the menu: the catalogue.
    Q_PROPERTY(QVariantList menuOptions READ menuOptions NOTIFY changed)
    Q_PROPERTY(QString menuLabel READ menuLabel NOTIFY changed)
    Q_PROPERTY(bool rotates READ rotates NOTIFY changed)
    Q_PROPERTY(bool folds READ folds NOTIFY changed)
    Q_PROPERTY(QString foldLabel READ foldLabel NOTIFY changed)
    Q_PROPERTY(QString foldIcon READ foldIcon NOTIFY changed)
    Q_PROPERTY(bool safeArea READ safeArea NOTIFY changed)

public:
    using QObject::QObject;

    QString deviceId() const { return key_; }
    void setDeviceId(const QString& key);
    const VarnelPreviewDevice& device() const { return device_; }
    bool showAll() const { return showAll_; }
    void setShowAll(bool showAll);

    QString selectedValue() const { return previewDeviceSwitchValue(device_); }
    QVariantList options() const;
    QVariantList menuOptions() const;
    QString menuLabel() const;
    bool rotates() const { return previewDeviceRotates(device_); }
    bool folds() const { return previewDeviceFolds(device_); }
    QString foldLabel() const { return folds() ? previewDeviceFoldLabel(device_) : QString(); }
    // Named even while the fold button is hidden, so that its icon always resolves.
    QString foldIcon() const { return previewDeviceFoldIcon(device_); }
    bool safeArea() const { return device_.safeArea; }

    // The key to send for option `id`, or "" to send nothing.
    Q_INVOKABLE QString choose(const QString& id) const;
    // The key to send for the menu's device `id`, or "" for the current model.
    Q_INVOKABLE QString menuChoose(const QString& id) const;
    Q_INVOKABLE QString rotatedId() const { return device_.rotated().key(); }
    Q_INVOKABLE QString foldedId() const { return device_.toggledFold().key(); }
    Q_INVOKABLE QString safeAreaToggledId() const { return device_.withSafeArea(!device_.safeArea).key(); }
    // Gives a kit Filter the switch's look.
    Q_INVOKABLE void styleFilter(QObject* filter) const;

signals:
    void changed();
    void showAllChanged();

private:
    QString key_ = VarnelPreviewDevice::desktop().id;
    VarnelPreviewDevice device_ = VarnelPreviewDevice::desktop();
    bool showAll_ = false;
};

} // namespace varnel::ui
