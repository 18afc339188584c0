#pragma once
// The preview stage's own state: the device override that picks and device actions leave, and the
// frame box that follows from it, the owner's index and the stage's size. QML hands devices around
// by key (VarnelPreviewDevice::key).

#include "customer_app/preview/customer_preview_stage_layout.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerPreviewStageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int deviceIndex READ deviceIndex WRITE setDeviceIndex NOTIFY changed)
    Q_PROPERTY(QSizeF room READ room WRITE setRoom NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY changed)
    Q_PROPERTY(QString deviceKey READ deviceKey NOTIFY changed)
    Q_PROPERTY(QString deviceId READ deviceId NOTIFY changed)
    Q_PROPERTY(QSizeF box READ box NOTIFY changed)
    Q_PROPERTY(double nominalWidth READ nominalWidth NOTIFY changed)
    Q_PROPERTY(bool landscape READ landscape NOTIFY changed)
    // The device has a measured profile: its frame is the measured one.
    Q_PROPERTY(bool measured READ measured NOTIFY changed)
    // The drawn frame is a tablet (else a phone) when it is a device mock-up at all.
    Q_PROPERTY(bool tablet READ tablet NOTIFY changed)
    Q_PROPERTY(bool browser READ browser NOTIFY changed)
    Q_PROPERTY(bool safeArea READ safeArea NOTIFY changed)
    // The frame box's animation, none under reduced motion.
    Q_PROPERTY(int frameDuration READ frameDuration NOTIFY changed)

public:
    using QObject::QObject;

    int deviceIndex() const { return deviceIndex_; }
    void setDeviceIndex(int index);
    QSizeF room() const { return room_; }
    void setRoom(QSizeF room);
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool reduced);

    const ui::VarnelPreviewDevice& device() const { return device_; }
    const CustomerStageFrame& frame() const { return frame_; }
    QString deviceKey() const { return device_.key(); }
    QString deviceId() const { return device_.id; }
    QSizeF box() const { return frame_.box; }
    double nominalWidth() const { return frame_.nominalWidth; }
    bool landscape() const { return frame_.landscape; }
    bool measured() const { return device_.profileId.has_value(); }
    bool tablet() const { return device_.kind == ui::VarnelPreviewFrameKind::tablet; }
    bool browser() const;
    bool safeArea() const { return device_.safeArea; }
    int frameDuration() const;

    // A pick in the picker: the preset at `index` with the shown device's safe-area flag.
    Q_INVOKABLE void pick(int index);
    // A device action's device, by key; a key that names no device changes nothing.
    Q_INVOKABLE void applyDevice(const QString& key);

signals:
    void changed();

private:
    void setOverride(std::optional<ui::VarnelPreviewDevice> device);
    void refresh();

    int deviceIndex_ = 0;
    QSizeF room_;
    bool reducedMotion_ = false;
    std::optional<ui::VarnelPreviewDevice> override_;
    ui::VarnelPreviewDevice device_ = ui::VarnelPreviewDevice::phone();
    CustomerStageFrame frame_;
};

// The presets as the picker names them: the key of the preset at an index, and the index of the
// preset a key names (turned or not, with or without guides); -1 for none.
class CustomerPreviewPresets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static QString keyAt(int index);
    Q_INVOKABLE static int indexOf(const QString& key);
    // The frame a device is drawn in: "measured" (it has a profile), "phone", "tablet" or "browser".
    Q_INVOKABLE static QString frameOf(const QString& key);
    Q_INVOKABLE static bool safeAreaOf(const QString& key);
    // The stage's light screen for a MockupDeviceStyle.
    Q_INVOKABLE static void applyStageStyle(QObject* look);
    // The drawn phone (or with `tablet` the tablet) resolved at `width` with the stage's style.
    Q_INVOKABLE static QSizeF mockupSize(bool tablet, double width, bool landscape);
};

} // namespace varnel::customer_app
