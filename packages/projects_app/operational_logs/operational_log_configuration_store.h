#pragma once
// The project's `.varnel/editor/operational-logs.json`: read with its revision (the SHA-256 of its
// bytes) and written through the human-edit writer of the project folder. Saves of one project run
// one after another on a process-wide chain per canonical folder; reads are not serialised and find
// an interleaved write through the revision.
#include "projects_app/operational_logs/operational_log_configuration.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::projects_app {

inline constexpr char kOperationalLogsPath[] = ".varnel/editor/operational-logs.json";
inline constexpr qint64 kMaxOperationalLogsBytes = 32768;

class OperationalLogConfigurationStore {
public:
    explicit OperationalLogConfigurationStore(QString projectRoot);

    // None without a file. A missing project folder, a link or foreign entry on the way or an
    // oversize file fails `invalid`.
    std::optional<QString> revision() const;
    // None without a file; a file that changed during the read is `changed`, one that does not read
    // as a configuration `invalid`.
    QCoro::Task<std::optional<OperationalLogConfiguration>> load() const;
    // After the saves of this project queued before it: awaits `verify` (which throws to stop), then
    // writes when the file still has `expectedRevision` (none: still absent). A file changed before
    // or during the write fails `changed` and keeps the other writer's bytes; any other refused
    // write is `storage`.
    QCoro::Task<void> save(OperationalLogConfiguration configuration, std::function<QCoro::Task<void>()> verify,
                           std::optional<QString> expectedRevision) const;

    // Whether saves of the project at `projectRoot` are queued or running.
    static bool savesPending(const QString& projectRoot);

private:
    QString root_;
};

} // namespace varnel::projects_app
