/*
 * Copies a local file into a partial file and moves it to the destination once it is complete, so
 * a half-written copy never appears under the final name. The size is tested up front from the
 * file's metadata and again while copying, because the source can grow in between. A size failure
 * during the download removes both files, while other copy failures remove the partial file alone.
 */
#include "desktop_updater/transport/file_update_transport.h"

#include "desktop_updater/feed/update_errors.h"

#include <QFile>
#include <QFileInfo>

namespace varnel::desktop_updater {

namespace {

constexpr qint64 chunkSize = 64 * 1024;

// Copies the source into the partial file, testing the bound before each chunk is written.
void copyBounded(const QUrl& uri, const QString& source, const QString& partial, qint64 maximumBytes, qint64 sourceLength,
                 const UpdateProgress& onProgress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw varnel::FileSystemError(QStringLiteral("Cannot open file"), source);
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw varnel::FileSystemError(QStringLiteral("Cannot open file"), partial);
    qint64 received = 0;
    while (true) {
        const QByteArray chunk = in.read(chunkSize);
        // An empty read means either the end of the file or an error; only error() tells them
        // apart.
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                throw varnel::FileSystemError(QStringLiteral("Read failed"), source);
            break;
        }
        received += chunk.size();
        // Reaching the bound exactly is allowed. With a limit of 100000, the first chunk of 65536
        // bytes is written, and a second full one makes 131072 and throws before its write.
        if (received > maximumBytes)
            throw UpdateDownloadSizeLimitException(uri, maximumBytes, received);
        if (out.write(chunk) != chunk.size())
            throw varnel::FileSystemError(QStringLiteral("Write failed"), partial);
        if (onProgress)
            onProgress(received, sourceLength);
    }
    // QFile buffers its writes, so a full disk may show only here. It must be noticed before the
    // partial file is promoted.
    if (!out.flush())
        throw varnel::FileSystemError(QStringLiteral("Write failed"), partial);
}

} // namespace

QCoro::Task<void> FileUpdateTransport::downloadBounded(QUrl uri, QString destination, qint64 maximumBytes, UpdateProgress onProgress)
{
    transport::checkMaximumBytes(maximumBytes);
    if (uri.scheme() != u"file")
        throw UnsupportedOperationError(QStringLiteral("File transport cannot fetch %1.").arg(uri.scheme()));
    const QString source = uri.toLocalFile();
    const QFileInfo info(source);
    if (!info.exists())
        throw varnel::FileSystemError(QStringLiteral("Update file not found"), source);
    const QString partial = transport::partialPathOf(destination);
    // Refuses before anything is copied, and also deletes what an earlier download left at the
    // destination.
    if (info.size() > maximumBytes) {
        transport::removeIfExists(destination);
        transport::removeIfExists(partial);
        throw UpdateDownloadSizeLimitException(uri, maximumBytes, info.size());
    }
    transport::createParentOf(destination);
    // A local copy does not resume, so leftovers of an earlier run are dropped.
    transport::removeIfExists(partial);
    try {
        copyBounded(uri, source, partial, maximumBytes, info.size(), onProgress);
        transport::promotePartial(partial, destination);
    } catch (const UpdateDownloadSizeLimitException&) {
        // Both QFile objects in copyBounded are closed by unwinding before this runs, which
        // matters where an open file can't be deleted.
        transport::removeIfExists(partial);
        transport::removeIfExists(destination);
        throw;
    } catch (...) {
        // The destination is left alone here, so an earlier download survives a read or write
        // failure.
        transport::removeIfExists(partial);
        throw;
    }
    // With no co_await in the body, this is what makes the function a coroutine, so the exceptions
    // above travel through the task.
    co_return;
}

} // namespace varnel::desktop_updater
