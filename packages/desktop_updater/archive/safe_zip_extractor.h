#pragma once
// Unpacks a ZIP artifact of a non-macOS release into a destination: preflight with links refused, a
// second check of the decoded entry list, extraction into a private temporary folder beside the
// destination with every write bounded, permission bits applied, then a merge into the destination.
// Nothing is written outside the temporary folder until the merge, and that folder is always removed.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <utility>

namespace varnel::desktop_updater {

class SafeZipExtractor {
public:
    static constexpr qint64 maxEntries = 100000;
    static constexpr qint64 defaultMaxTotalBytes = 8589934592LL;
    static constexpr qint64 defaultMaxEntryBytes = 4294967296LL;

    SafeZipExtractor() = default;
    // Smaller limits, for tests that cannot write gigabytes.
    SafeZipExtractor(qint64 maxTotalBytes, qint64 maxEntryBytes) : maxTotalBytes_(maxTotalBytes), maxEntryBytes_(maxEntryBytes) {}

    QCoro::Task<void> preflight(QString file, bool rejectSymlinks = false) const;
    // An empty platform counts as "macos", which is refused: macOS zips need the system's ditto.
    QCoro::Task<void> extract(QString file, QString destination, QString platform) const;
    void extractNow(const QString& file, const QString& destination, QString platform) const;

private:
    qint64 maxTotalBytes_ = defaultMaxTotalBytes;
    qint64 maxEntryBytes_ = defaultMaxEntryBytes;
};

namespace archive {

// Permission bits to the files that get them, in extraction order; and folders to their bits.
struct PermissionPlan {
    QList<std::pair<int, QStringList>> fileModes;
    QList<std::pair<QString, int>> directoryModes;

    void recordFile(const QString& path, int mode);
    void recordDirectory(const QString& path, int mode);
};

// Applies the plan: files by bits value, then folders longest path first. Group and other write bits
// are never given. Nothing on "windows".
void applyUnixPermissions(const PermissionPlan& plan, const QString& platform);

// Moves the source tree into the destination: new folders by rename, existing folders merged, files
// replaced; a folder replaces a non-folder. A link fails.
void mergeDirectory(const QString& source, const QString& destination);

} // namespace archive
} // namespace varnel::desktop_updater
