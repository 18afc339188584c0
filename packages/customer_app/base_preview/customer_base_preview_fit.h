#pragma once
// Lays the sample app out at the logical width of the preview device around it (the phone preset
// when there is none) and scales that box uniformly to the space it is given: the box keeps the
// space's aspect ratio, so one factor fills the space exactly.

#include "ui/preview/varnel_preview_device.h"

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {
class VarnelPreviewViewport;
}

namespace varnel::customer_app {

struct CustomerBasePreviewFrame {
    QSizeF layout;
    double scale = 1;
    bool operator==(const CustomerBasePreviewFrame&) const = default;
};

// A space without width gets the device's width and no height.
CustomerBasePreviewFrame customerBasePreviewFit(double deviceWidth, QSizeF space);

class CustomerBasePreviewFit : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double layoutWidth READ layoutWidth NOTIFY fitChanged)
    Q_PROPERTY(double layoutHeight READ layoutHeight NOTIFY fitChanged)
    Q_PROPERTY(double factor READ factor NOTIFY fitChanged)

public:
    explicit CustomerBasePreviewFit(QQuickItem* parent = nullptr);

    // The device of the nearest preview viewport above, else the phone preset.
    const ui::VarnelPreviewDevice& device() const { return device_; }
    double layoutWidth() const { return frame_.layout.width(); }
    double layoutHeight() const { return frame_.layout.height(); }
    double factor() const { return frame_.scale; }

signals:
    void fitChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void findViewport();
    void refit();

    QPointer<ui::VarnelPreviewViewport> viewport_;
    QMetaObject::Connection deviceConnection_;
    ui::VarnelPreviewDevice device_ = ui::VarnelPreviewDevice::phone();
    CustomerBasePreviewFrame frame_;
};

} // namespace varnel::customer_app
