#pragma once
// Histories waiting for the surface that next opens their document, for at most ten seconds: a move
// files one for any surface, a rename one for the same surface under the new path, and a surface's own
// entry wins over one for any surface.

#include "base/clock.h"
#include "editor/webeditor/varnel_monaco_history.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <map>
#include <optional>

namespace varnel::editor {

class VarnelMonacoHistoryMailbox {
public:
    explicit VarnelMonacoHistoryMailbox(const varnel::Clock& clock = varnel::SystemClock::instance()) : clock_(&clock) {}

    static constexpr std::chrono::seconds kMaximumAge{10};

    std::optional<VarnelMonacoHistory> take(std::optional<qint64> scope, const QString& path);
    void putForAnySurface(const QString& path, VarnelMonacoHistory history);
    void dropForAnySurface(const QString& path);
    void putForSurface(std::optional<qint64> scope, const QString& path, VarnelMonacoHistory history);

private:
    struct Entry {
        VarnelMonacoHistory history;
        varnel::Timestamp filed;
    };

    const varnel::Clock* clock_;
    std::map<QString, Entry> forAnySurface_;
    std::map<std::pair<std::optional<qint64>, QString>, Entry> forSurface_;
};

} // namespace varnel::editor
