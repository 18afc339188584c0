/*
 * Holds the pane's state and signals only real changes. Reports from the page are matched against
 * the current address, and a new address discards what the former page reported.
 */
#include "ui/preview/varnel_preview_pane_state.h"

#include <utility>

namespace varnel::ui {

VarnelPreviewPaneState::VarnelPreviewPaneState(QObject* parent) : QObject(parent) {}

void VarnelPreviewPaneState::setDeviceKey(const QString& key)
{
    const std::optional<VarnelPreviewDevice> device = VarnelPreviewDevice::fromKey(key);
    if (!device || *device == device_)
        return;
    device_ = *device;
    emit deviceChanged();
    // The frame depends on the device as well as on the room, so both setters emit this signal.
    emit frameChanged();
}

void VarnelPreviewPaneState::setUrl(const QString& url)
{
    if (url == url_)
        return;
    url_ = url;
    // A colour and a failure belong to the page that reported them.
    const bool hadSample = sampled_.isValid();
    // All fields are reset before the first signal goes out, so a slot on urlChanged never sees
    // the new address with the old page's colour or failure.
    sampled_ = QColor();
    const bool wasRecovering = std::exchange(recovering_, false);
    emit urlChanged();
    if (hadSample)
        emit screenColorChanged();
    if (wasRecovering)
        emit recoveringChanged();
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
    // A value that cannot become a colour turns into an invalid QColor, which clears the
    // background.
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
    // A late report from a page already left is dropped, as is any report while the address is
    // empty.
    if (url_.isEmpty() || url != url_ || colour == sampled_)
        return;
    // An invalid colour is stored too, and sends screenColor back to the background or white.
    sampled_ = colour;
    emit screenColorChanged();
}

void VarnelPreviewPaneState::takeRecovery(const QString& url, bool failed)
{
    if (url_.isEmpty() || url != url_ || failed == recovering_)
        return;
    recovering_ = failed;
    emit recoveringChanged();
}

} // namespace varnel::ui
