/*
 * Compresses contents and files them under the hash of their uncompressed bytes, so equal contents
 * share one object. `write` flushes the data itself, while `stage` leaves flushing to a batch;
 * both go through `writeObject`, which fills a staging file and renames it into place. A staged
 * hash waits in `known_->staged` until `confirmStaged` moves it to `known_->objects`, so the
 * caller must flush the batch between the two calls. `read` decompresses an object and hashes it
 * again before handing it out.
 */
#include "workspace/history/blob_store.h"

#include "base/iso_time.h"
#include "base/posix_file.h"
#include "workspace/gate/sync_batch.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace varnel::workspace {

namespace posix = varnel::posix;

QString BlobIntegrityException::text() const
{
    return QStringLiteral("BlobIntegrityException: blob 내용이 주소와 다르다 (expected: %1, actual: %2)")
        .arg(expected_.encoded(), actual_.encoded());
}

QByteArray gzipCompress(const QByteArray& bytes)
{
    z_stream stream{};
    // Adding 16 to the window bits asks zlib for a gzip header and trailer instead of the zlib
    // wrapper; `gzipDecompress` has to use the same sum.
    if (deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw varnel::StateError(QStringLiteral("gzip 압축을 시작할 수 없다"));
    QByteArray out;
    // `deflateBound` gives the worst-case size for these settings, so a single `deflate` call with
    // `Z_FINISH` can complete without growing the buffer.
    out.resize(qsizetype(deflateBound(&stream, uLong(bytes.size()))));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    const qsizetype produced = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw varnel::StateError(QStringLiteral("gzip 압축이 끝나지 않았다"));
    out.resize(produced);
    return out;
}

QByteArray gzipDecompress(const QByteArray& compressed)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        throw varnel::StateError(QStringLiteral("gzip 해제를 시작할 수 없다"));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    QByteArray out;
    char buffer[65536];
    int status = Z_OK;
    // Each turn yields at most 64 KiB. Input that ends early makes `inflate` run out of progress
    // with `Z_BUF_ERROR`, which ends the loop and is raised below. The loop stops at the first
    // `Z_STREAM_END`, so bytes after the first gzip member are ignored.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw varnel::FormatError(QStringLiteral("gzip 스트림이 아니거나 잘렸다 (zlib %1)").arg(status));
    return out;
}

QString BlobStore::newStagingName(const QString& object)
{
    // The name stays in the object's own folder, which keeps the later rename within one file
    // system. Time and a random number together keep two writers of the same object from sharing a
    // staging file.
    return object + QStringLiteral(".tmp-") + QString::number(varnel::epochMicros(varnel::nowTimestamp()), 16) + QLatin1Char('-')
        + QString::number(random_.bounded(1u << 30), 16);
}

void BlobStore::writeObject(const QString& object, const QByteArray& bytes, bool sync, QList<QString>* createdIn)
{
    const QString folder = QFileInfo(object).path();
    if (!known_->folders.contains(folder)) {
        posix::createDirectories(folder, createdIn);
        known_->folders.insert(folder);
    }
    const QString staging = newStagingName(object);
    try {
        if (sync) {
            posix::writeFileSynced(staging, gzipCompress(bytes));
        } else {
            const int fd = ::open(QFile::encodeName(staging).constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
            if (fd < 0)
                throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot open file"), staging, errno);
            try {
                posix::writeAll(fd, gzipCompress(bytes), staging);
            } catch (...) {
                ::close(fd);
                throw;
            }
            ::close(fd);
        }
        posix::renamePath(staging, object);
    } catch (...) {
        // A failure to remove the staging file is swallowed so that the caller gets the error that
        // stopped the write.
        try {
            posix::removeFile(staging);
        } catch (const varnel::FileSystemError&) {
        }
        throw;
    }
}

bool BlobStore::isWholeObject(const core::ContentHash& hash, const QString& object) const
{
    try {
        // Only a `FormatError` means a damaged object here; an error while reading the file is
        // passed on, not taken as a reason to rewrite it.
        return core::ContentHash::ofBytes(gzipDecompress(posix::readFile(object))) == hash;
    } catch (const varnel::FormatError&) {
        return false;
    }
}

QCoro::Task<core::ContentHash> BlobStore::write(QByteArray bytes)
{
    const core::ContentHash hash = core::ContentHash::ofBytes(bytes);
    const QString object = layout_.objectFile(hash);
    if (known_->objects.contains(hash) || posix::statNoFollow(object).exists())
        co_return hash;
    writeObject(object, bytes, true, nullptr);
    co_return hash;
}

core::ContentHash BlobStore::stage(const QByteArray& bytes, SyncBatch& batch, int barrier, bool* added)
{
    const core::ContentHash hash = core::ContentHash::ofBytes(bytes);
    // This is also true for an object already on disk but not yet confirmed, because its file and
    // folder still join the batch.
    if (added)
        *added = !known_->objects.contains(hash);
    if (known_->objects.contains(hash))
        return hash;
    const QString object = layout_.objectFile(hash);
    // An object that exists but fails the check falls through and is replaced by a fresh copy
    // through the rename.
    if (posix::statNoFollow(object).exists() && isWholeObject(hash, object)) {
        // Checked whole, but perhaps never flushed by the process that wrote it.
        batch.addData(object, barrier);
        batch.addFolder(QFileInfo(object).path(), barrier);
        known_->staged.append(hash);
        return hash;
    }
    QList<QString> createdIn;
    writeObject(object, bytes, false, &createdIn);
    batch.addData(object, barrier);
    batch.addFolder(QFileInfo(object).path(), barrier);
    // Each newly made folder is an entry in its parent, so the folders that gained entries must be
    // flushed too, or the object could become unreachable after a power cut.
    for (const QString& folder : createdIn)
        batch.addFolder(folder, barrier);
    // The hash does not go to `objects` yet: until the flush is confirmed, staging the same bytes
    // again checks the file and queues it again.
    known_->staged.append(hash);
    return hash;
}

void BlobStore::confirmStaged()
{
    for (const core::ContentHash& hash : std::exchange(known_->staged, {}))
        known_->objects.insert(hash);
}

QCoro::Task<QByteArray> BlobStore::read(core::ContentHash hash)
{
    const QString object = layout_.objectFile(hash);
    if (!posix::statNoFollow(object).exists())
        throw varnel::FileSystemError(QStringLiteral("blob 이 없다: ") + hash.encoded(), object);
    QByteArray bytes = gzipDecompress(posix::readFile(object));
    const core::ContentHash actual = core::ContentHash::ofBytes(bytes);
    if (actual != hash)
        throw BlobIntegrityException(hash, actual);
    co_return bytes;
}

} // namespace varnel::workspace
