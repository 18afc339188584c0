#pragma once
// Removes stages older than seven days that prove to be the engine's own, before each download:
// sealed ones by their marker, unsealed ones (a download killed part-way) by being this user's own
// private stage directory, and so the work folders a killed check or extraction left beside them.
// Nothing is deleted except through the owned-stage deletions; what cannot be proved is left alone.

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
// The work folders a check and an extraction make in the staging parent, each named with this
// prefix and QTemporaryDir's six random characters.
inline const QString checkWorkFolderPrefix = QStringLiteral("desktop_updater_index_");
inline const QString extractionWorkFolderPrefix = QStringLiteral(".desktop_updater_extract_");

QCoro::Task<StagingDirectoryCleanupReport> cleanupStaleDesktopUpdaterStagingDirectories(QString root, varnel::Clock& clock,
                                                                                        QSet<QString> protectedPaths = {});

} // namespace varnel::desktop_updater
