#include "workspace/gate/atomic_replace.h"

#include "base/failures.h"
#include "base/iso_time.h"
#include "base/posix_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::workspace {

namespace posix = varnel::posix;

namespace {

QRandomGenerator& temporaryNames()
{
    static QRandomGenerator random(QRandomGenerator::system()->generate());
    return random;
}

QString temporarySibling(const QString& file, const QString& stagingName)
{
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + (stagingName.isEmpty() ? temporarySiblingName(info.fileName()) : stagingName);
}

void removeQuietly(const QString& path)
{
    try {
        posix::removeFile(path);
    } catch (const varnel::FileSystemError&) {
    }
}

} // namespace

QString newStagingId()
{
    return QString::number(varnel::epochMicros(varnel::nowTimestamp()), 16) + QLatin1Char('-')
        + QString::number(temporaryNames().bounded(1u << 30), 16);
}

QString temporarySiblingName(const QString& fileName, const QString& id)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".varnel-tmp-") + (id.isEmpty() ? newStagingId() : id);
}

bool isOwnerWritable(const QString& file)
{
    return (posix::statFollow(file).mode & S_IWUSR) != 0;
}

void replaceFileAtomicallyNow(const QString& file, const QByteArray& bytes, const QString& stagingName)
{
    const QString folder = QFileInfo(file).path();
    posix::createDirectories(folder);
    const QString temporary = temporarySibling(file, stagingName);
    // Keeping an owner-writable target's mode is what a copy of the target would give; a read-only
    // or absent target gets the default mode, which the kernel narrows by the umask (reading the
    // umask would mean setting it, racing every thread that creates files).
    const posix::FileStatus target = posix::statFollow(file);
    const bool keepMode = target.type == posix::EntryType::file && (target.mode & S_IWUSR);
    // Made new, never through a link: whatever already has the name is left to whoever put it there.
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot open file"), temporary, errno);
    try {
        if (keepMode && ::fchmod(fd, target.mode) != 0) {
            const int code = errno;
            ::close(fd);
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot change mode"), temporary, code);
        }
        posix::writeAllSyncedAndClose(fd, bytes, temporary);
        posix::renamePath(temporary, file);
    } catch (...) {
        removeQuietly(temporary);
        throw;
    }
    if (posix::statNoFollow(temporary).exists())
        removeQuietly(temporary);
    // The new name lasts only once its folder is flushed too.
    posix::syncFolder(folder);
}

QCoro::Task<void> replaceFileAtomically(QString file, QByteArray bytes)
{
    replaceFileAtomicallyNow(file, bytes);
    co_return;
}

} // namespace varnel::workspace
