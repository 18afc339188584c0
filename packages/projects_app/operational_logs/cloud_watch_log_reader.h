#pragma once
// Reads one log group's recent events through the cloud's own command-line client `aws`, so that
// the person's configured profile signs every call and no key passes through the program. First the
// caller identity proves the profile belongs to the log group's account; then up to ten pages of the
// log service's filter call. Every answer is checked strictly; the whole read has one time budget.
// A reader serves one read at a time; close() kills every child still running.
#include "base/clock.h"
#include "core/contract/process_launcher.h"
#include "projects_app/operational_logs/operational_log_batch.h"

#include <QCoroTask>
#include <chrono>
#include <functional>
#include <memory>

namespace varnel::projects_app {

class CloudWatchLogReader {
public:
    static constexpr std::chrono::seconds kBudget{30};
    static constexpr int kMaxPages = 10;
    static constexpr int kPageEvents = 200;
    static constexpr int kMaxEvents = 2000;
    static constexpr qsizetype kOutputLimit = 2097152;
    static constexpr qsizetype kDiagnosticsLimit = 65536;

    // Completes while the read may go on (online work allowed, project registered and trusted);
    // throws to stop it. Asked before and after every call of the tool and once more at the end.
    using Gate = std::function<QCoro::Task<void>()>;

    CloudWatchLogReader(OperationalLogConnection connection, std::shared_ptr<core::ProcessLauncher> launcher, Gate gate,
                        OperationalLogEndpointDomains domains = {}, Clock& clock = SystemClock::instance(),
                        TimerSource& timers = RealTimerSource::instance());
    ~CloudWatchLogReader();
    CloudWatchLogReader(const CloudWatchLogReader&) = delete;
    CloudWatchLogReader& operator=(const CloudWatchLogReader&) = delete;

    // Fails with an OperationalLogFailure: `cancelled` when closed or already reading, `denied` for
    // an identity of another account or partition, `invalid` for any answer or event that breaks a
    // rule, and the tool's own endings as `denied`, `authentication` or `unavailable`.
    QCoro::Task<OperationalLogBatch> read(OperationalLogQuery query);
    // Final; kills every live child. A read in flight fails `cancelled`.
    void close();

    // Shared with the read in flight, which may outlive the reader.
    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace varnel::projects_app
