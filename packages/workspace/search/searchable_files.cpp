#include "workspace/search/searchable_files.h"

namespace varnel::workspace {

QCoro::Task<QList<QString>> searchableFiles(std::shared_ptr<const WorkspaceScanner> scanner,
                                            std::shared_ptr<IgnoreMatcher> ignore)
{
    QList<QString> files;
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
            paths.append(entry.path);
            if (entry.isDirectory)
                directories.insert(entry.path);
        }
        const QSet<QString> ignored = co_await ignore->ignoredAmong(paths, directories);
        for (const ScannedEntry& entry : entries->entries) {
            if (ignored.contains(entry.path))
                continue;
            if (entry.isDirectory)
                stack.append(entry.path);
            else
                files.append(entry.path);
        }
    }
    co_return files;
}

} // namespace varnel::workspace
