/*
 * Lists one folder of a workspace per call and returns refusals as values. A request passes a
 * check of its text, then an existence check, then a check of its real path against the real root,
 * since text alone cannot reveal where a link leads. The entries are then keyed relative to the
 * workspace, filtered through the hide rule and sorted.
 */
#include "workspace/scan/workspace_scanner.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "workspace/layout/path_key.h"

#include <QDir>
#include <algorithm>
#include <cerrno>

namespace varnel::workspace {

namespace posix = varnel::posix;

namespace {

DirectoryUnreadable outside(const QString& message)
{
    return {DirectoryScanRefusal::outsideWorkspace, message};
}

DirectoryScanRefusal refusalOf(const std::optional<varnel::OsError>& os)
{
    if (!os)
        return DirectoryScanRefusal::ioFailure;
    // Only these codes have a refusal of their own; other codes, like a missing one, count as an
    // I/O failure.
    switch (os->code) {
    case EPERM:
    case EACCES:
        return DirectoryScanRefusal::notPermitted;
    case ENOENT:
        return DirectoryScanRefusal::notFound;
    default:
        return DirectoryScanRefusal::ioFailure;
    }
}

DirectoryUnreadable unreadable(const varnel::FileSystemError& error)
{
    return {refusalOf(error.osError()), error.osError() ? error.osError()->message : error.message()};
}

bool isInside(const QString& path, const QString& root)
{
    // The added slash keeps "/w2" from counting as inside "/w"; a root of "/" already ends in one.
    return path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

} // namespace

bool hideVarnelMetadata(const QString& pathKey)
{
    // The first segment, compared without cutting it out: this runs for every entry of every listing.
    static const QLatin1String metadata(".varnel");
    // Hides ".varnel" and ".varnel/x" but not ".varnelrc". The size comparison comes first so that
    // the character after the prefix is read only when there is one.
    return pathKey.startsWith(metadata) && (pathKey.size() == metadata.size() || pathKey.at(metadata.size()) == u'/');
}

// The root is fixed against the working directory at construction, but its links are resolved anew
// at each listing.
WorkspaceScanner::WorkspaceScanner(const QString& rootDirectory)
    : root_(QDir::cleanPath(QDir(rootDirectory).absolutePath())), hide_(hideVarnelMetadata)
{
}

QCoro::Task<DirectoryListing> WorkspaceScanner::children(QString relativePath) const
{
    if (QDir::isAbsolutePath(relativePath))
        co_return outside(QStringLiteral("워크스페이스 상대 경로여야 합니다"));
    QString normalized = relativePath.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(relativePath);
    // Cleaning has already folded "a/../b" to "b", so a ".." still present climbs above the root:
    // "a/../../b" becomes "../b" and is refused.
    if (normalized.split(u'/').contains(QStringLiteral("..")))
        co_return outside(QStringLiteral("경로에 `..` 를 쓸 수 없습니다"));
    const bool isRoot = normalized == QLatin1String(".");
    const QString target = isRoot ? root_ : root_ + u'/' + normalized;

    if (posix::statFollow(target).type != posix::EntryType::directory) {
        const QString name = isRoot ? QStringLiteral("워크스페이스 루트") : normalized;
        co_return DirectoryUnreadable{DirectoryScanRefusal::notFound, name + QStringLiteral(" 가 없습니다")};
    }
    try {
        const QString targetReal = posix::realPath(target);
        const QString rootReal =
            posix::statFollow(root_).type == posix::EntryType::directory ? posix::realPath(root_) : root_;
        // A link "docs" to "/etc" passes the text checks, but its real path lies outside the root
        // and is refused here. Both sides must be real paths, or a root reached through a link
        // would reject its own children.
        if (!isInside(targetReal, rootReal))
            co_return outside(QStringLiteral("워크스페이스 밖을 가리킵니다"));
    } catch (const varnel::FileSystemError& error) {
        co_return unreadable(error);
    }

    // Each entry with its lower-cased key, made once rather than at every comparison of the sort.
    QList<std::pair<ScannedEntry, QString>> keyed;
    try {
        for (const posix::NamedEntry& entry : posix::listEntries(target)) {
            // Children of the root are keyed by bare name, without a "./" prefix that the hide
            // rule would not recognise.
            const QString key = toRelativePathKey(isRoot ? entry.name : normalized + u'/' + entry.name);
            if (hide_(key))
                continue;
            keyed.append({{key, entry.type == posix::EntryType::directory}, key.toLower()});
        }
    } catch (const varnel::FileSystemError& error) {
        co_return unreadable(error);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Kind decides before name, so folder "z" comes before file "a".
        if (a.first.isDirectory != b.first.isDirectory)
            return a.first.isDirectory;
        return a.second < b.second;
    });
    QList<ScannedEntry> entries;
    entries.reserve(keyed.size());
    for (auto& [entry, lower] : keyed)
        entries.append(std::move(entry));
    co_return DirectoryEntries{std::move(entries)};
}

} // namespace varnel::workspace
