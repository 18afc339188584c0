/*
 * Rebuilds one metrics value from the scope above plus the simulated size and safe area, and
 * publishes it; setters and changes above both end in the same rebuild.
 */
#include "vexa_kit/mockup/mockup_screen_metrics.h"

namespace varnel::vexa_kit {

MockupScreenMetrics::MockupScreenMetrics(QQuickItem* parent) : QQuickItem(parent) {}

MockupScreenMetrics::~MockupScreenMetrics()
{
    // Cut before the members go, so a late change above cannot call republish on destroyed ones.
    disconnect(aboveChanges_);
}

void MockupScreenMetrics::componentComplete()
{
    QQuickItem::componentComplete();
    // Looked up only once complete; earlier setter calls publish over the defaults.
    above_ = ScopeLink<MediaDataValue>::at(this);
    if (above_)
        aboveChanges_ = connect(above_, &ScopeLinkBase::changed, this, &MockupScreenMetrics::republish);
    republish();
}

void MockupScreenMetrics::setScreenSize(const QSizeF& size)
{
    if (screenSize_ == size)
        return;
    screenSize_ = size;
    republish();
    emit screenChanged();
}

void MockupScreenMetrics::setSafeArea(const MediaPadding& padding)
{
    if (safeArea_ == padding)
        return;
    safeArea_ = padding;
    republish();
    emit screenChanged();
}

void MockupScreenMetrics::republish()
{
    MediaData data = above_ ? above_->value().value_or(MediaData{}) : MediaData{};
    data.size = screenSize_;
    data.padding = safeArea_;
    data.viewPadding = safeArea_;
    published_.set(data);
}

} // namespace varnel::vexa_kit
