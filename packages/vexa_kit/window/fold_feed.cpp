/*
 * Hands fold readings to registered watchers; the plugin feed gets each reading by asking the
 * router's channel, then tells them all.
 */
#include "vexa_kit/window/fold_feed.h"

#include "base/async.h"

#include <QPointer>

namespace varnel::vexa_kit {

std::function<void()> FoldFeed::watch(Watcher watcher)
{
    // Ids are not reused, so a stale unsubscribe cannot remove a later watcher.
    const int id = nextWatcher_++;
    watchers_.append({id, std::move(watcher)});
    QPointer<FoldFeed> feed(this);
    return [feed, id] {
        if (feed)
            feed->watchers_.removeIf([id](const auto& entry) { return entry.first == id; });
    };
}

void FoldFeed::tell(const FoldReading& reading)
{
    // A copy, as a watcher may unsubscribe during the round; one removed then still hears this
    // reading.
    const auto watchers = watchers_;
    for (const auto& entry : watchers)
        entry.second(reading);
}

PluginFoldFeed::PluginFoldFeed(ChannelRouter* router, QObject* parent) : FoldFeed(parent), router_(router) {}

void PluginFoldFeed::refresh()
{
    // Not awaited: the watchers hear the reading when it comes; an unexpected failure is logged.
    detach(read(), QStringLiteral("reading the fold feed"));
}

QCoro::Task<> PluginFoldFeed::read()
{
    // The feed may be destroyed during the await.
    QPointer<PluginFoldFeed> self(this);
    const QString method = QStringLiteral("read");
    const QVariant noArguments;
    QVariant message;
    try {
        message = co_await router_->invoke(channel, method, noArguments);
    } catch (const ChannelMissingHandler&) {
        // A missing handler becomes an empty message, so watchers are still told.
        message = QVariant();
    } catch (const ChannelPlatformError&) {
        message = QVariant();
    }
    if (self)
        self->tell(FoldReading::fromMessage(message));
}

} // namespace varnel::vexa_kit
