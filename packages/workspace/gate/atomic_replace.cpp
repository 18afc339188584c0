#include "workspace/gate/atomic_replace.h"

#include "base/failures.h"
#include "base/iso_time.h"
#include "base/posix_file.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <sys/stat.h>

namespace varnel::workspace {

namespace posix = varnel::posix;

namespace {

QRandomGenerator& temporaryNames()
{
    static QRandomGenerator random(QRandomGenerator::system()->generate());
    return random;
}

QString temporarySibling(const QString& file)
{
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + temporarySiblingName(info.fileName());
}

void removeQuietly(const QString& path)
{
    try {
        posix::removeFile(path);
    } catch (const varnel::FileSystemError&) {
    }
}

} // namespace

QString temporarySiblingName(const QString& fileName)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".varnel-tmp-")
        + QString::number(varnel::epochMicros(varnel::nowTimestamp()), 16) + QLatin1Char('-')
        + QString::number(temporaryNames().bounded(1u << 30), 16);
}

bool isOwnerWritable(const QString& file)
{
    return (posix::statFollow(file).mode & S_IWUSR) != 0;
}

void replaceFileAtomicallyNow(const QString& file, const QByteArray& bytes)
{
    const QString folder = QFileInfo(file).path();
    posix::createDirectories(folder);
    const QString temporary = temporarySibling(file);
    try {
        // Keeping an owner-writable target's mode is what a copy of the target would give; a
        // read-only or absent target gets the default mode, which the kernel narrows by the umask
        // (reading the umask would mean setting it, racing every thread that creates files).
        const posix::FileStatus target = posix::statFollow(file);
        const bool keepMode = target.type == posix::EntryType::file && (target.mode & S_IWUSR);
        posix::writeFileSynced(temporary, bytes, 0666);
        if (keepMode)
            posix::setMode(temporary, target.mode);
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
