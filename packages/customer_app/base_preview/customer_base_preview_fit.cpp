/*
 * Keeps a layout size and a scale factor in step with the item's own size and the device of the
 * nearest viewport above it. Completion and a new parent look the viewport up again; a resize or a
 * device change only recomputes the frame. Each path ends in refit, which signals only when the
 * frame differs.
 */
#include "customer_app/base_preview/customer_base_preview_fit.h"

#include "ui/preview/varnel_preview_scope.h"
#include "ui/preview/varnel_preview_viewport.h"

namespace varnel::customer_app {

// With a device width of 390 and a space of 780 by 1000, the layout is 390 by 500 and the scale 2,
// which fills the space exactly. The early return avoids dividing by a zero width.
CustomerBasePreviewFrame customerBasePreviewFit(double deviceWidth, QSizeF space)
{
    if (space.width() <= 0)
        return {QSizeF(deviceWidth, 0), 1};
    return {QSizeF(deviceWidth, deviceWidth * space.height() / space.width()), space.width() / deviceWidth};
}

CustomerBasePreviewFit::CustomerBasePreviewFit(QQuickItem* parent) : QQuickItem(parent)
{
    frame_ = customerBasePreviewFit(device_.width, {});
}

void CustomerBasePreviewFit::componentComplete()
{
    QQuickItem::componentComplete();
    findViewport();
}

void CustomerBasePreviewFit::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // Parent changes during creation are skipped, since componentComplete does the first lookup.
    if (change == ItemParentHasChanged && isComponentComplete())
        findViewport();
}

void CustomerBasePreviewFit::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        refit();
}

void CustomerBasePreviewFit::findViewport()
{
    // Dropped first, so a viewport that is no longer the nearest cannot trigger a refit.
    disconnect(deviceConnection_);
    viewport_ = ui::nearestPreviewScope<ui::VarnelPreviewViewport>(this);
    if (viewport_)
        deviceConnection_ = connect(viewport_, &ui::VarnelPreviewViewport::deviceChanged, this, &CustomerBasePreviewFit::refit);
    refit();
}

void CustomerBasePreviewFit::refit()
{
    // Both a missing viewport and a viewport without a device lead to the phone preset.
    const std::optional<ui::VarnelPreviewDevice> handed = viewport_ ? viewport_->device() : std::nullopt;
    device_ = handed.value_or(ui::VarnelPreviewDevice::phone());
    const CustomerBasePreviewFrame next = customerBasePreviewFit(device_.width, size());
    if (next == frame_)
        return;
    frame_ = next;
    emit fitChanged();
}

} // namespace varnel::customer_app
