#include "workspace/search/searchable_files.h"

namespace varnel::workspace {

namespace {

// A repository's own store is no file of the workspace, and git's ignore rules never name it. Its
// hundreds of object folders each cost the walk a git exchange, which made the first search of a
// repository wait for half a minute and more.
bool isRepositoryStore(const ScannedEntry& entry)
{
    return entry.path == QLatin1String(".git") || entry.path.endsWith(QLatin1String("/.git"));
}

} // namespace

QCoro::Task<void> feedSearchableFiles(std::shared_ptr<const WorkspaceScanner> scanner, std::shared_ptr<IgnoreMatcher> ignore,
                                      std::function<bool(QList<QString>)> feed)
{
    QList<QString> stack{QStringLiteral(".")};
    while (!stack.isEmpty()) {
        const QString folder = stack.takeLast();
        const DirectoryListing listing = co_await scanner->children(folder);
        const auto* entries = std::get_if<DirectoryEntries>(&listing);
        if (!entries)
            continue;
        QList<QString> paths;
        QSet<QString> directories;
        for (const ScannedEntry& entry : entries->entries) {
            if (isRepositoryStore(entry))
                continue;
            paths.append(entry.path);
            if (entry.isDirectory)
                directories.insert(entry.path);
        }
        const QSet<QString> ignored = co_await ignore->ignoredAmong(paths, directories);
        QList<QString> files;
        for (const ScannedEntry& entry : entries->entries) {
            if (ignored.contains(entry.path) || isRepositoryStore(entry))
                continue;
            if (entry.isDirectory)
                stack.append(entry.path);
            else
                files.append(entry.path);
        }
        if (!files.isEmpty() && !feed(std::move(files)))
            co_return;
    }
}

QCoro::Task<QList<QString>> searchableFiles(std::shared_ptr<const WorkspaceScanner> scanner,
                                            std::shared_ptr<IgnoreMatcher> ignore)
{
    QList<QString> files;
    co_await feedSearchableFiles(std::move(scanner), std::move(ignore), [&files](QList<QString> found) {
        files.append(found);
        return true;
    });
    co_return files;
}

} // namespace varnel::workspace
