#include "vexa_kit/window/fold_scope_host.h"

#include <QGuiApplication>

namespace varnel::vexa_kit {

QList<DisplayFeature> FoldFeatureMerge::featuresOver(const MediaData& data, const FoldReading& reading)
{
    const QList<DisplayFeature>& base = data.displayFeatures;
    for (const DisplayFeature& feature : base)
        if (feature.type == DisplayFeature::Type::fold || feature.type == DisplayFeature::Type::hinge)
            return base; // the platform's own report wins
    if (cached_ && cached_->base.isSharedWith(base) && cached_->size == data.size && cached_->reading == reading)
        return cached_->merged;
    const QList<DisplayFeature> extra = reading.displayFeaturesFor(data.size);
    cached_ = Cached{base, data.size, reading, extra.isEmpty() ? base : base + extra};
    return cached_->merged;
}

FoldScopeHost::FoldScopeHost(QQuickItem* parent) : QQuickItem(parent) {}

FoldScopeHost::~FoldScopeHost()
{
    detach();
}

void FoldScopeHost::componentComplete()
{
    QQuickItem::componentComplete();
    if (feed_ && !unwatch_)
        attach();
}

void FoldScopeHost::setFeed(FoldFeed* feed)
{
    if (feed == feed_)
        return;
    detach();
    feed_ = feed;
    // Published from the moment a feed is given, so readers that link while QML builds the
    // children already follow this host.
    if (feed_)
        published_ = std::make_unique<ScopePublication<MediaDataValue>>(this);
    if (feed_ && (isComponentComplete() || parentItem()))
        attach();
    emit feedChanged();
}

void FoldScopeHost::attach()
{
    above_ = ScopeLink<MediaDataValue>::at(this);
    if (above_)
        aboveChanges_ = connect(above_, &ScopeLinkBase::changed, this, &FoldScopeHost::republish);
    QPointer<FoldScopeHost> self(this);
    unwatch_ = feed_->watch([self](const FoldReading& reading) {
        if (!self || self->reading_ == reading)
            return;
        self->reading_ = reading;
        self->republish();
    });
    resumed_ = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && feed_)
            feed_->refresh();
    });
    republish();
    feed_->refresh();
}

void FoldScopeHost::detach()
{
    disconnect(aboveChanges_);
    disconnect(resumed_);
    if (unwatch_)
        unwatch_();
    unwatch_ = nullptr;
    above_ = nullptr;
    published_.reset();
}

void FoldScopeHost::republish()
{
    std::optional<MediaData> data = above_ ? above_->value() : std::nullopt;
    if (data) {
        QList<DisplayFeature> features = merge_.featuresOver(*data, reading_);
        if (!features.isSharedWith(data->displayFeatures))
            data->displayFeatures = std::move(features);
    }
    published_->set(std::move(data));
}

} // namespace varnel::vexa_kit
