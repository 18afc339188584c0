#pragma once
// Hands the previewed device down to the live surface under it, which lays the page out at the
// device's width. Without a viewport above it, a surface previews at the page's own size.

#include "ui/preview/varnel_preview_device.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::ui {

class VarnelPreviewViewport : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The device as QML names it (VarnelPreviewDevice::key); empty for none.
    Q_PROPERTY(QString deviceKey READ deviceKey WRITE setDeviceKey NOTIFY deviceChanged)

public:
    explicit VarnelPreviewViewport(QQuickItem* parent = nullptr);

    const std::optional<VarnelPreviewDevice>& device() const { return device_; }
    // Tells the dependents only when the id, the size or the condition differ: the label, kind,
    // profile and safe-area flag do not change the page's layout.
    void setDevice(std::optional<VarnelPreviewDevice> device);
    QString deviceKey() const { return device_ ? device_->key() : QString(); }
    // A key that names no device clears it.
    void setDeviceKey(const QString& key) { setDevice(VarnelPreviewDevice::fromKey(key)); }

    // The device of the nearest viewport above `item`, or none.
    static std::optional<VarnelPreviewDevice> maybeOf(const QQuickItem* item);

signals:
    void deviceChanged();

private:
    std::optional<VarnelPreviewDevice> device_;
};

} // namespace varnel::ui
