/*
 * Keeps an optional device on a Qt Quick item and looks it up from items further down, announcing
 * a change only when the layout would differ.
 */
#include "ui/preview/varnel_preview_viewport.h"

#include "ui/preview/varnel_preview_scope.h"

namespace varnel::ui {

namespace {

bool sameLayout(const std::optional<VarnelPreviewDevice>& a, const std::optional<VarnelPreviewDevice>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Both sides agree on presence here, so an empty `a` means two empty devices, which match.
    return !a || (a->id == b->id && a->width == b->width && a->height == b->height && a->condition == b->condition);
}

} // namespace

VarnelPreviewViewport::VarnelPreviewViewport(QQuickItem* parent) : QQuickItem(parent) {}

void VarnelPreviewViewport::setDevice(std::optional<VarnelPreviewDevice> device)
{
    const bool notify = !sameLayout(device_, device);
    // Stored even without a signal, so device() returns the new label or profile too.
    device_ = std::move(device);
    if (notify)
        emit deviceChanged();
}

std::optional<VarnelPreviewDevice> VarnelPreviewViewport::maybeOf(const QQuickItem* item)
{
    const VarnelPreviewViewport* scope = nearestPreviewScope<VarnelPreviewViewport>(item);
    return scope ? scope->device() : std::nullopt;
}

} // namespace varnel::ui
