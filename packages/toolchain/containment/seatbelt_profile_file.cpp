/*
 * Puts a profile's text on disk under owner-only permissions and takes it away again. Preparation
 * secures the folder first, then creates the file, fixes its mode and only then writes the text,
 * checking the resulting bits at both levels. The returned handle removes the file on release, and
 * the sweep deletes old files that were never released.
 */
#include "toolchain/containment/seatbelt_profile_file.h"

#include "base/failures.h"
#include "base/posix_file.h"

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>

namespace varnel::toolchain {

namespace posix = varnel::posix;

namespace {

// The mask drops the file type and special bits, so a folder's mode 040700 prints as "700".
QString octal(mode_t mode) { return QString::number(mode & 0777, 8); }

void changeMode(const QString& path, mode_t mode)
{
    try {
        posix::setMode(path, mode);
    } catch (const varnel::FileSystemError& error) {
        throw varnel::FileSystemError(QStringLiteral("chmod %1 실패: ").arg(octal(mode)) +
                                        (error.osError() ? error.osError()->message : error.message()),
                                    path, error.osError());
    }
}

QString randomName()
{
    // Eight random bytes become sixteen hex digits.
    quint8 bytes[8];
    QRandomGenerator::system()->generate(std::begin(bytes), std::end(bytes));
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex();
}

} // namespace

QString SeatbeltProfileFile::createPrivateDirectory()
{
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, which
    // afterwards holds the real name.
    QByteArray pattern = QDir(QDir::tempPath()).filePath(QStringLiteral("varnel-containment-XXXXXX")).toLocal8Bit();
    if (!::mkdtemp(pattern.data()))
        throw varnel::FileSystemError::fromErrno(QStringLiteral("격리 프로파일 디렉터리를 만들 수 없다"), QString::fromLocal8Bit(pattern),
                                               errno);
    return QString::fromLocal8Bit(pattern);
}

SeatbeltProfileFile SeatbeltProfileFile::prepare(const QString& folder, const QString& text)
{
    if (!posix::statFollow(folder).exists())
        posix::createDirectories(folder);
    if ((posix::statFollow(folder).mode & 0777) != 0700) {
        changeMode(folder, 0700);
        // The mode is read again because a chmod that reports success may still not have taken
        // effect on some file systems.
        const mode_t bits = posix::statFollow(folder).mode & 0777;
        if (bits != 0700)
            throw varnel::FileSystemError(QStringLiteral("프로파일 디렉터리 권한이 0700 이 아니다 (0%1)").arg(octal(bits)), folder);
    }
    SeatbeltProfileFile file(folder + QLatin1Char('/') + randomName() + QStringLiteral(".sb"));
    // Creation stays outside the try block: if it fails because the name exists, the file belongs
    // to someone else and must not be removed.
    posix::createExclusive(file.path_, 0600);
    try {
        // Sets the exact mode before any profile text is in the file, whatever the umask did at
        // creation.
        changeMode(file.path_, 0600);
        posix::writeFileSynced(file.path_, text.toUtf8(), 0600);
        const mode_t bits = posix::statNoFollow(file.path_).mode & 0777;
        if (bits != 0600)
            throw varnel::FileSystemError(QStringLiteral("프로파일 파일 권한이 0600 이 아니다 (0%1)").arg(octal(bits)), file.path_);
    } catch (...) {
        file.release();
        throw;
    }
    return file;
}

void SeatbeltProfileFile::release() const
{
    // The flag is set before the removal, so a removal that fails is not tried again by this
    // handle or its copies.
    if (*released_)
        return;
    *released_ = true;
    try {
        posix::removeFile(path_);
    } catch (const varnel::FileSystemError&) {
        // Already gone, or its folder is: nothing is left to protect.
    }
}

void SeatbeltProfileFile::sweep(const QString& folder, varnel::Timestamp now)
{
    QList<QString> names;
    try {
        if (!posix::statFollow(folder).exists())
            return;
        names = posix::listNames(folder);
    } catch (const varnel::FileSystemError&) {
        return;
    }
    // With now at 100000 seconds the cutoff is 13600: a file modified at 13599 goes, one modified
    // at exactly 13600 stays.
    const varnel::Timestamp cutoff = now - sweepAge;
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        // Caught per entry, so one file that cannot be examined or removed does not stop the rest.
        try {
            const auto status = posix::statNoFollow(path);
            if (name.endsWith(QLatin1String(".sb")) && status.type == posix::EntryType::file && status.modified < cutoff)
                posix::removeFile(path);
        } catch (const varnel::FileSystemError&) {
            // The next sweep tries again.
        }
    }
}

} // namespace varnel::toolchain
