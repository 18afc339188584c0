/*
 * Deletes directory trees in two forms that differ only in what a failure does: one throws, the
 * other drops it.
 */
#include "desktop_updater/work/file_tree.h"

#include "base/failures.h"

#include <QFile>
#include <filesystem>

namespace varnel::desktop_updater::files {

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

void removeTree(const QString& root)
{
    std::error_code error;
    // A root that does not exist counts as success, because remove_all reports no error for it.
    std::filesystem::remove_all(std::filesystem::path(nativePath(root).toStdString()), error);
    if (error)
        throw varnel::FileSystemError(QStringLiteral("Deletion failed: ") + QString::fromStdString(error.message()), root);
}

void removeTreeQuietly(const QString& root) noexcept
{
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(nativePath(root).toStdString()), ignored);
}

} // namespace varnel::desktop_updater::files
