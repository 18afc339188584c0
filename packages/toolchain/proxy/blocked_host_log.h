#pragma once
// The newest refusals of one or more egress proxies, for the screens that show what was blocked. Kept
// in memory only; once 512 are held, each new event drops the oldest.

#include "toolchain/proxy/blocked_host_event.h"

#include <QList>
#include <QObject>

namespace varnel::toolchain {

class BlockedHostLog final : public QObject {
    Q_OBJECT
public:
    static constexpr int capacity = 512;

    void record(const BlockedHostEvent& event);
    // Oldest first.
    QList<BlockedHostEvent> events() const { return events_; }

signals:
    // Each event recorded after the listener connected.
    void recorded(const varnel::toolchain::BlockedHostEvent& event);

private:
    QList<BlockedHostEvent> events_;
};

} // namespace varnel::toolchain
