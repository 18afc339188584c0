/*
 * Publishes screen metrics to the items below a scope and hands the nearest ones to QML through an
 * attached object. The single-value setters copy the current data, change one member and go
 * through setData(), so one comparison decides whether dataChanged is emitted.
 */
#include "vexa_kit/media/media_data_scope.h"

namespace varnel::vexa_kit {

MediaDataScope::MediaDataScope(QQuickItem* parent) : QQuickItem(parent) {}

void MediaDataScope::setData(const MediaData& data)
{
    if (published_.set(data))
        emit dataChanged();
}

void MediaDataScope::setSize(const QSizeF& size)
{
    MediaData next = data();
    next.size = size;
    setData(next);
}

void MediaDataScope::setDevicePixelRatio(double ratio)
{
    MediaData next = data();
    next.devicePixelRatio = ratio;
    setData(next);
}

std::optional<MediaData> MediaDataScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<MediaDataValue>::nearest(item);
    return publication ? publication->value() : std::nullopt;
}

MediaDataAttached* MediaDataAttached::qmlAttachedProperties(QObject* object)
{
    return new MediaDataAttached(object);
}

MediaDataAttached::MediaDataAttached(QObject* attachee)
    : QObject(attachee), link_(ScopeLink<MediaDataValue>::at(attachee))
{
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &MediaDataAttached::changed);
}

const std::optional<MediaData>& MediaDataAttached::data() const
{
    // The result is a reference, so the empty case needs an object that outlives the call.
    static const std::optional<MediaData> none;
    return link_ ? link_->value() : none;
}

} // namespace varnel::vexa_kit
