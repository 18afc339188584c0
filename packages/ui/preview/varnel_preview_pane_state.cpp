#include "ui/preview/varnel_preview_pane_state.h"

#include "ui/preview/varnel_preview_zoom.h"

#include <algorithm>

namespace varnel::ui {

QSizeF previewFrameSize(const VarnelPreviewDevice& device, QSizeF room)
{
    if (!(room.width() > 0 && room.height() > 0 && device.width > 0 && device.height > 0))
        return {0, 0};
    const double across = VarnelPreviewZoom::fit(room, false, device.width).scale;
    const double down = VarnelPreviewZoom::fit(room.transposed(), false, device.height).scale;
    const double scale = std::min(across, down);
    return {device.width * scale, device.height * scale};
}

VarnelPreviewPaneState::VarnelPreviewPaneState(QObject* parent) : QObject(parent) {}

void VarnelPreviewPaneState::setDeviceKey(const QString& key)
{
    const std::optional<VarnelPreviewDevice> device = VarnelPreviewDevice::fromKey(key);
    if (!device || *device == device_)
        return;
    device_ = *device;
    emit deviceChanged();
    emit frameChanged();
}

void VarnelPreviewPaneState::setUrl(const QString& url)
{
    if (url == url_)
        return;
    url_ = url;
    // A colour belongs to the page that reported it.
    const bool hadSample = sampled_.isValid();
    sampled_ = QColor();
    emit urlChanged();
    if (hadSample)
        emit screenColorChanged();
}

void VarnelPreviewPaneState::setBackground(const QColor& colour)
{
    if (colour == background_)
        return;
    background_ = colour;
    emit screenColorChanged();
}

void VarnelPreviewPaneState::setBackgroundValue(const QVariant& value)
{
    setBackground(value.canConvert<QColor>() && value.isValid() ? value.value<QColor>() : QColor());
}

QColor VarnelPreviewPaneState::screenColor() const
{
    if (sampled_.isValid())
        return sampled_;
    return background_.isValid() ? background_ : QColor(Qt::white);
}

void VarnelPreviewPaneState::setRoom(QSizeF room)
{
    if (room == room_)
        return;
    room_ = room;
    emit frameChanged();
}

void VarnelPreviewPaneState::takeBackground(const QString& url, const QColor& colour)
{
    if (url_.isEmpty() || url != url_ || colour == sampled_)
        return;
    sampled_ = colour;
    emit screenColorChanged();
}

} // namespace varnel::ui
