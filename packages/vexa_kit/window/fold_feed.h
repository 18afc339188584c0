#pragma once
// Where a fold scope host can take fold readings from when the platform reports no folds itself.
// PluginFoldFeed reads them with "read" on the kit's "vexa_kit/fold" channel; no handler on the
// channel (this platform has none) or a platform error reads as the unavailable reading.

#include "vexa_kit/window/channel_router.h"
#include "vexa_kit/window/fold_reading.h"

#include <QObject>
#include <functional>

namespace varnel::vexa_kit {

class FoldFeed : public QObject {
    Q_OBJECT

public:
    using Watcher = std::function<void(const FoldReading&)>;
    using QObject::QObject;

    // Tells `watcher` every reading from now on, until the returned function is called.
    std::function<void()> watch(Watcher watcher);
    // Starts a read; watchers hear its reading when it arrives.
    virtual void refresh() = 0;

protected:
    // Tells the watchers in the order they came, over a copy, so a watcher may stop watching.
    void tell(const FoldReading& reading);

private:
    QList<std::pair<int, Watcher>> watchers_;
    int nextWatcher_ = 0;
};

class PluginFoldFeed : public FoldFeed {
    Q_OBJECT

public:
    static inline const QString channel = QStringLiteral("vexa_kit/fold");

    // `router` must outlive the feed.
    explicit PluginFoldFeed(ChannelRouter* router, QObject* parent = nullptr);

    void refresh() override;
    QCoro::Task<> read();

private:
    ChannelRouter* router_;
};

} // namespace varnel::vexa_kit
