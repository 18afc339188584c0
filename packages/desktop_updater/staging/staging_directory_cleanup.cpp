/*
 * Sweeps one folder for old stages and work folders that earlier runs left behind, and reports how
 * many were deleted and which failed. Candidates are picked by name, then dropped if they are
 * links, protected or too recent. Work folders and stages without a marker are deleted on proof of
 * owner and mode, sealed stages only after their marker and inventory verify. The deleting
 * functions do the proving and throw when it fails, so the loop turns a format error into a silent
 * skip and a file-system error into an entry in the report.
 */
#include "desktop_updater/staging/staging_directory_cleanup.h"

#include "base/failures.h"
#include "desktop_updater/staging/owned_staging_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace varnel::desktop_updater {

namespace {

// The path with its links resolved; nothing when that fails.
std::optional<QString> resolved(const QString& path)
{
    char buffer[PATH_MAX];
    // realpath needs the path to exist, so a folder that is already gone gives nothing.
    if (!::realpath(QFile::encodeName(path).constData(), buffer))
        return std::nullopt;
    return QDir::cleanPath(QFile::decodeName(buffer));
}

bool isWorkFolderName(const QString& name)
{
    // The prefixes are escaped so that they match literally. The six letters or digits after them
    // keep a longer name that merely shares a prefix from being swept.
    static const QRegularExpression pattern(QStringLiteral("^(%1|%2)[A-Za-z0-9]{6}$")
                                                .arg(QRegularExpression::escape(checkWorkFolderPrefix),
                                                     QRegularExpression::escape(extractionWorkFolderPrefix)));
    return pattern.match(name).hasMatch();
}

varnel::Timestamp modifiedOf(const struct stat& info)
{
    // Widened to 64 bits before multiplying; nanoseconds are cut down to microseconds, so 2 s and
    // 1500 ns give 2000001.
    return varnel::timestampFromEpochMicros(qint64(info.st_mtim.tv_sec) * 1000000 + qint64(info.st_mtim.tv_nsec / 1000));
}

} // namespace

QCoro::Task<StagingDirectoryCleanupReport> cleanupStaleDesktopUpdaterStagingDirectories(QString root, varnel::Clock& clock,
                                                                                        QSet<QString> protectedPaths)
{
    StagingDirectoryCleanupReport report;
    struct stat rootInfo {};
    // A root that cannot be read has nothing to clean up, so the report is empty and no error is
    // thrown.
    if (::stat(QFile::encodeName(root).constData(), &rootInfo) != 0)
        co_return report;
    // Taken once, so the whole sweep is judged against the same moment however long the deletions
    // last.
    const varnel::Timestamp cutoff = clock.now() - staleStageAge;
    QSet<QString> protectedCanonical;
    // Protected paths are resolved like the candidates, or one reached through a link would not
    // match. A path that does not exist is kept in cleaned absolute form.
    for (const QString& path : protectedPaths)
        protectedCanonical.insert(resolved(path).value_or(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));

    QDir dir(root);
    // stat above also succeeds on a plain file; that case ends here.
    if (!dir.exists())
        throw varnel::FileSystemError(QStringLiteral("Directory listing failed"), root);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        const bool workFolder = isWorkFolderName(name);
        if (!workFolder && !name.startsWith(ownedStagePrefix))
            continue;
        const QString listed = dir.filePath(name);
        struct stat info {};
        // Looks again without following links, as the entry may have been replaced or removed
        // since the listing.
        if (::lstat(QFile::encodeName(listed).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        const std::optional<QString> canonical = resolved(listed);
        if (!canonical || protectedCanonical.contains(*canonical))
            continue;
        if (workFolder) {
            // Nothing ever seals these: they go as the unsealed stages do, by proof of creation.
            if (!(modifiedOf(info) < cutoff))
                continue;
            try {
                deleteOwnPrivateTree(*canonical);
                ++report.deletedCount;
            } catch (const varnel::FormatError&) {
            } catch (const varnel::FileSystemError&) {
                report.failedPaths.append(listed);
            }
            continue;
        }
        // The handlers sit inside the loop, so one stage that cannot be deleted does not stop the
        // sweep.
        try {
            struct stat times {};
            if (::stat(QFile::encodeName(*canonical).constData(), &times) != 0)
                throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot read the modification time"), listed, errno);
            if (!(modifiedOf(times) < cutoff))
                continue;
            const QString leaf = QFileInfo(*canonical).fileName();
            if (!leaf.startsWith(ownedStagePrefix))
                continue;
            // Not validated yet: for a name ending in "foo" the checks in the functions below
            // throw a format error, and the folder stays.
            const QString nonce = leaf.mid(ownedStagePrefix.size());
            // A download killed before it sealed its stage left no marker to prove it by.
            if (!hasStageProvenanceMarker(*canonical)) {
                co_await deleteUnsealedOwnedStagingDirectory(nonce, root, *canonical);
                ++report.deletedCount;
                continue;
            }
            StagedUpdateProvenanceState state;
            state = co_await readStagedUpdateProvenance(*canonical);
            if (state.provenance.nonce != nonce)
                continue;
            const QString stage = *canonical;
            // Missing entries are not allowed here, so a sealed stage that has lost a file fails
            // verification and is left in place. The count rises only once the deletion has
            // returned.
            co_await deleteOwnedStagingDirectory(nonce, root, stage);
            ++report.deletedCount;
        } catch (const varnel::FormatError&) {
            // Not provably the engine's own: left alone, silently.
        } catch (const varnel::FileSystemError&) {
            report.failedPaths.append(listed);
        }
    }
    co_return report;
}

} // namespace varnel::desktop_updater
