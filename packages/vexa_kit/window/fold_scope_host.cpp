/*
 * Sits between the media data above and the children below, republishing that data with a feed's
 * folds merged in. Setting a feed creates the publication, after which the host links to the data
 * above and subscribes to the feed. A change above and a new reading both end in the same
 * republish step, which rebuilds the outgoing data from the current link and the last reading.
 */
#include "vexa_kit/window/fold_scope_host.h"

#include <QGuiApplication>

namespace varnel::vexa_kit {

QList<DisplayFeature> FoldFeatureMerge::featuresOver(const MediaData& data, const FoldReading& reading)
{
    const QList<DisplayFeature>& base = data.displayFeatures;
    for (const DisplayFeature& feature : base)
        if (feature.type == DisplayFeature::Type::fold || feature.type == DisplayFeature::Type::hinge)
            return base; // the platform's own report wins
    // isSharedWith compares list storage, not elements, so the check is cheap. The cached copy
    // holds a reference to that storage, so its address cannot be reused by a different list while
    // the entry lives.
    if (cached_ && cached_->base.isSharedWith(base) && cached_->size == data.size && cached_->reading == reading)
        return cached_->merged;
    const QList<DisplayFeature> extra = reading.displayFeaturesFor(data.size);
    // With nothing to add, the merged list is the base itself, which republish() recognises as
    // shared and leaves in place.
    cached_ = Cached{base, data.size, reading, extra.isEmpty() ? base : base + extra};
    return cached_->merged;
}

FoldScopeHost::FoldScopeHost(QQuickItem* parent) : QQuickItem(parent) {}

FoldScopeHost::~FoldScopeHost()
{
    disconnect(aboveChanges_);
    unwatch();
}

void FoldScopeHost::componentComplete()
{
    QQuickItem::componentComplete();
    // Catches a feed that was set before the host had a parent, when there was nothing above to
    // link to yet.
    if (published_ && !above_)
        follow();
}

void FoldScopeHost::setFeed(FoldFeed* feed)
{
    if (feed == feed_)
        return;
    // Must run before the feed is swapped, or the old feed could still write its readings here.
    // Resetting the reading then removes the old feed's folds.
    unwatch();
    feed_ = feed;
    reading_ = FoldReading::unavailable();
    // Published from the first feed on, so readers that link while QML builds the children follow
    // this host; it then stays, passing the data through while no feed is attached, because
    // readers below never re-link past a publication that goes away.
    if (feed_ && !published_)
        published_ = std::make_unique<ScopePublication<MediaDataValue>>(this);
    if (published_ && !above_ && (isComponentComplete() || parentItem()))
        follow();
    else if (above_)
        watch();
    emit feedChanged();
}

void FoldScopeHost::follow()
{
    above_ = ScopeLink<MediaDataValue>::at(this);
    if (above_)
        aboveChanges_ = connect(above_, &ScopeLinkBase::changed, this, &FoldScopeHost::republish);
    watch();
}

void FoldScopeHost::watch()
{
    // Publishing comes first, so children have data before any reading arrives, and also when the
    // feed is null.
    republish();
    if (!feed_)
        return;
    QPointer<FoldScopeHost> self(this);
    // The feed may hold this function longer than the host lives, hence the guarded pointer.
    unwatch_ = feed_->watch([self](const FoldReading& reading) {
        if (!self || self->reading_ == reading)
            return;
        self->reading_ = reading;
        self->republish();
    });
    // The device may have been folded while the application was in the background, so the reading
    // is taken again on return.
    resumed_ = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && feed_)
            feed_->refresh();
    });
    // Comes after watch(), because a feed tells its watchers only of readings that arrive from
    // then on.
    feed_->refresh();
}

void FoldScopeHost::unwatch()
{
    disconnect(resumed_);
    if (unwatch_)
        unwatch_();
    // Cleared so that a second call, such as the destructor's after a feed was removed, does not
    // stop the same watch twice.
    unwatch_ = nullptr;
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
