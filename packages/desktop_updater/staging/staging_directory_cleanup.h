#pragma once
// Removes stages older than seven days that prove to be the engine's own, before each download:
// sealed ones by their marker, unsealed ones (a download killed part-way) by being this user's own
// private stage directory. Nothing is deleted except through the owned-stage deletions; what cannot
// be proved is left alone.

#include "base/clock.h"

#include <QCoroTask>
#include <QSet>
#include <QStringList>

namespace varnel::desktop_updater {

struct StagingDirectoryCleanupReport {
    int deletedCount = 0;
    // Listed paths whose inspection or removal failed with a file-system error.
    QStringList failedPaths;
    bool operator==(const StagingDirectoryCleanupReport&) const = default;
};

inline constexpr std::chrono::seconds staleStageAge{604800};

QCoro::Task<StagingDirectoryCleanupReport> cleanupStaleDesktopUpdaterStagingDirectories(QString root, varnel::Clock& clock,
                                                                                        QSet<QString> protectedPaths = {});

} // namespace varnel::desktop_updater
