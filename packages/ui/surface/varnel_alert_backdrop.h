#pragma once
// Paints the application alert's rounded box: either its tone gradient, run from the bottom centre
// to the top centre under the alert's gradient transform, or its 1-px tinted frame.

#include "ui/surface/varnel_alert_style.h"

#include "vexa_kit/surface/shown_painted_item.h"
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelAlertBackdrop : public varnel::vexa_kit::ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelAlertLook look READ look WRITE setLook NOTIFY lookChanged)
    // The frame instead of the fill.
    Q_PROPERTY(bool frame READ frame WRITE setFrame NOTIFY lookChanged)

public:
    explicit VarnelAlertBackdrop(QQuickItem* parent = nullptr);

    const VarnelAlertLook& look() const { return look_; }
    void setLook(const VarnelAlertLook& look);
    bool frame() const { return frame_; }
    void setFrame(bool frame);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    VarnelAlertLook look_;
    bool frame_ = false;
};

} // namespace varnel::ui
