/*
 * Keeps each icon set as a JSON text file named after its prefix. The prefix goes into the path as
 * it comes, so callers parse ids first.
 */
#include "vexa_kit/icons/disk_cache_io.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace varnel::vexa_kit {

QString IconDiskCache::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("vexa_icons_cache"));
}

QString IconDiskCache::pathOf(const QString& prefix) const
{
    return QDir(folder_).filePath(prefix + QStringLiteral(".json"));
}

std::optional<QString> IconDiskCache::readCacheFile(const QString& prefix) const
{
    QFile file(pathOf(prefix));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A failed readAll can still return some bytes, so the error state decides whether they count.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

void IconDiskCache::writeCacheFile(const QString& prefix, const QString& text) const
{
    if (!QDir().mkpath(folder_))
        return;
    QSaveFile file(pathOf(prefix));
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The result needs no check here: after a write error commit discards the temporary file and
    // the old one stays.
    file.write(text.toUtf8());
    file.commit();
}

} // namespace varnel::vexa_kit
