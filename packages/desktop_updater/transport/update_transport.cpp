/*
 * Holds the error texts of a download and the file steps around it. Bytes gather in a partial file
 * beside the destination, whose folder has to exist before that file can be created. Once the
 * transfer is complete, a rename gives the partial its final name. File-system failures are thrown
 * as FileSystemError with the path concerned.
 */
#include "desktop_updater/transport/update_transport.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace varnel::desktop_updater {

UpdateDownloadSizeLimitException::UpdateDownloadSizeLimitException(QUrl uri, qint64 maximumBytes, qint64 actualBytes)
    : uri_(std::move(uri)), maximumBytes_(maximumBytes), actualBytes_(actualBytes)
{
}

QString UpdateDownloadSizeLimitException::text() const
{
    return QStringLiteral("Update download from %1 exceeds the %2-byte limit (%3 bytes).")
        .arg(uri_.toString(QUrl::FullyEncoded))
        .arg(maximumBytes_)
        .arg(actualBytes_);
}

UpdateHttpError::UpdateHttpError(QString message, QUrl uri) : message_(std::move(message)), uri_(std::move(uri)) {}

UpdateNetworkError::UpdateNetworkError(QString reason, QUrl uri) : reason_(std::move(reason)), uri_(std::move(uri)) {}

QString UpdateNetworkError::text() const
{
    // Both values go in through one arg call, so an encoded sequence such as %20 in the URL is not
    // taken for a place marker.
    return QStringLiteral("UpdateNetworkError: %1 (%2)").arg(reason_, uri_.toString(QUrl::FullyEncoded));
}

namespace transport {

void checkMaximumBytes(qint64 maximumBytes)
{
    if (maximumBytes < 0)
        throw varnel::InvalidArgumentError(QStringLiteral("maximumBytes"), QString::number(maximumBytes),
                                           QStringLiteral("Must be 0 or more"));
}

QString partialPathOf(const QString& destination)
{
    // The suffix follows the whole name, so app.zip becomes app.zip.part in the same folder; a
    // rename cannot cross file systems.
    return destination + QStringLiteral(".part");
}

void removeIfExists(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // Deleting without an existence check first leaves no gap in which the file could vanish and
    // turn into an error.
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot delete file"), path, errno);
}

void createParentOf(const QString& path)
{
    const QString parent = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(parent))
        throw varnel::FileSystemError(QStringLiteral("Creation failed"), parent);
}

void promotePartial(const QString& partial, const QString& destination)
{
    removeIfExists(destination);
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(destination).constData()) != 0)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot rename file"), partial, errno);
}

} // namespace transport
} // namespace varnel::desktop_updater
