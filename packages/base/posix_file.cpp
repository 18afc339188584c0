/*
 * Wraps POSIX calls on paths and open descriptors and turns their failures into FileSystemError.
 * Paths pass through one encoding helper, and failed calls through one throwing helper that
 * carries the error code. Whole-content writes share a single write loop; the synced variants add
 * a flush and a close around it. Flushing a file does not flush its name in the folder, so durable
 * creation also takes a folder flush, which is a separate call for the caller to make.
 */
#include "base/posix_file.h"

#include "base/failures.h"

#include <QFile>
#include <QList>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::posix {

namespace {

QByteArray encode(const QString& path) { return QFile::encodeName(path); }

// The code is a parameter, not read from errno here, so that a caller can save it before a cleanup
// call such as close overwrites it.
[[noreturn]] void fail(const char* message, const QString& path, int code)
{
    throw FileSystemError::fromErrno(QString::fromLatin1(message), path, code);
}

} // namespace

FileStatus toFileStatus(const struct ::stat& st)
{
    FileStatus out;
    if (S_ISREG(st.st_mode))
        out.type = EntryType::file;
    else if (S_ISDIR(st.st_mode))
        out.type = EntryType::directory;
    else if (S_ISLNK(st.st_mode))
        out.type = EntryType::link;
    else
        out.type = EntryType::other;
    // The mask keeps set-uid, set-gid and sticky along with the nine rwx bits, and drops the file
    // type.
    out.mode = st.st_mode & 07777;
    out.size = st.st_size;
    // Nanoseconds are cut to whole microseconds: 1 s and 500000999 ns give 1500000.
    out.modified = timestampFromEpochMicros(qint64(st.st_mtim.tv_sec) * 1000000 + st.st_mtim.tv_nsec / 1000);
    out.device = st.st_dev;
    out.inode = st.st_ino;
    return out;
}

namespace {

FileStatus statWith(int (*call)(const char*, struct stat*), const QString& path)
{
    struct stat st {};
    if (call(encode(path).constData(), &st) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist there.
        // Other codes, such as a denied search, still throw, so an absent result means the entry
        // was really not found.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        fail("Cannot get status of file", path, errno);
    }
    return toFileStatus(st);
}

// Takes over the descriptor: it is closed on success and on each failure path, so the caller must
// not close it again.
void writeAllSynced(int fd, const QByteArray& bytes, const QString& path)
{
    try {
        writeAll(fd, bytes, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::fsync(fd) != 0) {
        // Saved first, because close may set errno itself.
        const int code = errno;
        ::close(fd);
        fail("Cannot flush file", path, code);
    }
    // Some file systems report a delayed write error only at close, so its result counts as part
    // of the write.
    if (::close(fd) != 0)
        fail("Cannot close file", path, errno);
}

void writeWithFlags(const QString& path, const QByteArray& bytes, int flags, mode_t mode)
{
    // The mode matters only when the open creates the file, and the umask may take bits away from
    // it; an existing file keeps its own mode.
    const int fd = ::open(encode(path).constData(), flags | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        fail("Cannot open file", path, errno);
    writeAllSynced(fd, bytes, path);
}

} // namespace

void writeAll(int fd, const QByteArray& bytes, const QString& path)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // One write may accept fewer bytes than asked, for example 4096 of 10000; the pointer and
        // the remainder then move on and the loop writes the other 5904.
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR)
                continue;
            fail("Cannot write to file", path, errno);
        }
        data += n;
        left -= n;
    }
}

void syncFolder(const QString& path)
{
    // A folder can only be opened for reading, and that is enough for fsync.
    const int fd = ::open(encode(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail("Cannot open folder", path, errno);
    int code = 0;
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            code = errno;
            break;
        }
    }
    ::close(fd);
    if (code != 0)
        fail("Cannot flush folder", path, code);
}

FileStatus statNoFollow(const QString& path) { return statWith(::lstat, path); }
FileStatus statFollow(const QString& path) { return statWith(::stat, path); }

QString realPath(const QString& path)
{
    char buffer[PATH_MAX];
    if (!::realpath(encode(path).constData(), buffer))
        fail("Cannot resolve symbolic links", path, errno);
    return QFile::decodeName(buffer);
}

// Works from the top down by recursing into the parent first. For /a/b/c with only /a present, it
// makes /a/b and records /a, then makes /a/b/c and records /a/b. A folder that already exists
// records nothing.
void createDirectories(const QString& path, QList<QString>* createdIn)
{
    if (path.isEmpty())
        return;
    const FileStatus st = statFollow(path);
    if (st.type == EntryType::directory)
        return;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A slash at position 0 means the parent is the root, which ends the recursion.
    if (slash > 0)
        createDirectories(path.left(slash), createdIn);
    if (::mkdir(encode(path).constData(), 0777) == 0) {
        const QString parent = slash > 0 ? path.left(slash) : QStringLiteral("/");
        // Siblings share a parent, so the check keeps each folder in the list once, even across
        // calls with the same list.
        if (createdIn && !createdIn->contains(parent))
            createdIn->append(parent);
    } else if (errno != EEXIST) {
        fail("Creation failed", path, errno);
    }
}

namespace {

// Does nothing when the entry is missing, has another type or belongs to another user. The lstat
// call reports a link as a link, so a link never matches the wanted type and its target keeps its
// mode.
void narrowOwn(const QString& path, mode_t mode, int type)
{
    struct stat st {};
    if (::lstat(encode(path).constData(), &st) != 0 || (st.st_mode & S_IFMT) != mode_t(type) || st.st_uid != ::geteuid())
        return;
    if ((st.st_mode & 07777) != mode && ::chmod(encode(path).constData(), mode) != 0)
        fail("Cannot change mode", path, errno);
}

} // namespace

void createPrivateDirectories(const QString& path, const QString& ownFolder)
{
    if (path.isEmpty())
        return;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Missing levels are made private; existing parents (~/.local/share) are not ours to narrow,
    // unless they are the program's own folder or lie below it.
    const QString parent = slash > 0 ? path.left(slash) : QString();
    // The slash in the prefix matters: with own folder /x/varnel, the parent /x/varnel/a matches
    // but /x/varnel2 does not. Recursion stops above the own folder, because its parent no longer
    // matches.
    if (!ownFolder.isEmpty() && (parent == ownFolder || parent.startsWith(ownFolder + QLatin1Char('/'))))
        createPrivateDirectories(parent, ownFolder);
    if (!statFollow(path).exists()) {
        // Runs only for a missing parent and passes no own folder, so the climb ends at the first
        // level that exists and leaves that level's mode alone.
        if (!parent.isEmpty() && !statFollow(parent).exists())
            createPrivateDirectories(parent);
        // EEXIST is accepted because another process may create the folder after the check above;
        // the type test that follows still refuses anything but a folder.
        if (::mkdir(encode(path).constData(), 0700) != 0 && errno != EEXIST)
            fail("Creation failed", path, errno);
    }
    if (statFollow(path).type != EntryType::directory)
        fail("Creation failed", path, ENOTDIR);
    narrowOwn(path, 0700, S_IFDIR);
}

void narrowOwnFile(const QString& path, mode_t mode) { narrowOwn(path, mode, S_IFREG); }
void narrowOwnFolder(const QString& path) { narrowOwn(path, 0700, S_IFDIR); }

void createExclusive(const QString& path, mode_t mode)
{
    // With O_CREAT, O_EXCL makes the check and the creation one step, and it refuses a symbolic
    // link too, even a dangling one.
    const int fd = ::open(encode(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        fail("Cannot create file", path, errno);
    ::close(fd);
}

// An existing file at the target is replaced in one step, so readers see either the old file or
// the new one.
void renamePath(const QString& from, const QString& to)
{
    if (::rename(encode(from).constData(), encode(to).constData()) != 0)
        fail("Cannot rename file", to, errno);
}

void renameNoReplaceAt(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to, const QString& path)
{
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
        return;
    // EINVAL comes from a file system without the flag and ENOSYS from a kernel without the call;
    // only these lead to the fallback. An existing target gives EEXIST and fails here.
    if (errno != EINVAL && errno != ENOSYS)
        fail("Cannot rename file", path, errno);
    struct stat st {};
    if (::fstatat(fromFolder, from.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        fail("Cannot rename file", path, errno);
    // Folders cannot be hard-linked, so they take the other branch.
    if (!S_ISDIR(st.st_mode)) {
        // A hard link is never made over an existing name.
        if (::linkat(fromFolder, from.constData(), toFolder, to.constData(), 0) != 0)
            fail("Cannot rename file", path, errno);
        // Between the link and this call the file has both names, so an interruption leaves the
        // content reachable.
        if (::unlinkat(fromFolder, from.constData(), 0) != 0)
            fail("Cannot rename file", path, errno);
        return;
    }
    // A plain rename would silently replace an empty folder at the target, so the target is looked
    // up first.
    if (::fstatat(toFolder, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        fail("Cannot rename file", path, EEXIST);
    if (::renameat(fromFolder, from.constData(), toFolder, to.constData()) != 0)
        fail("Cannot rename file", path, errno);
}

void renameNoReplace(const QString& from, const QString& to)
{
    renameNoReplaceAt(AT_FDCWD, encode(from), AT_FDCWD, encode(to), to);
}

bool removeFile(const QString& path)
{
    if (::unlink(encode(path).constData()) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    fail("Cannot delete file", path, errno);
}

QByteArray readFile(const QString& path)
{
    const int fd = ::open(encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("Cannot open file", path, errno);
    return readAllAndClose(fd, path);
}

QByteArray readRegularFile(const QString& path)
{
    // O_NONBLOCK lets the open of a named pipe return without waiting for a writer, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(encode(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fail("Cannot open file", path, errno);
    struct stat st {};
    // Asks the open descriptor, not the path, so the type checked belongs to the very file that is
    // read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        fail("Cannot get status of file", path, code);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileSystemError(QStringLiteral("Not a regular file"), path);
    }
    return readAllAndClose(fd, path);
}

// Reads until a read returns 0 and does not rely on a reported size, so a file that grows while
// being read, or reports size 0, is still read to its end.
QByteArray readAllAndClose(int fd, const QString& path)
{
    QByteArray out;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            fail("Cannot read file", path, code);
        }
        if (n == 0)
            break;
        out.append(buffer, n);
    }
    ::close(fd);
    return out;
}

void writeAllSyncedAndClose(int fd, const QByteArray& bytes, const QString& path)
{
    writeAllSynced(fd, bytes, path);
}

void writeFileSynced(const QString& path, const QByteArray& bytes, mode_t mode)
{
    // The old content is gone once the open succeeds, before any new byte is written.
    writeWithFlags(path, bytes, O_CREAT | O_TRUNC, mode);
}

void appendFileSynced(const QString& path, const QByteArray& bytes, mode_t mode)
{
    // O_APPEND makes the kernel place each write at the current end of the file.
    writeWithFlags(path, bytes, O_CREAT | O_APPEND, mode);
}

void setMode(const QString& path, mode_t mode)
{
    if (::chmod(encode(path).constData(), mode) != 0)
        fail("Cannot change mode", path, errno);
}

namespace {

// Calls `onEntry(entry)` for each entry of the folder but "." and "..".
template <class OnEntry>
void forEachEntry(const QString& directory, OnEntry onEntry)
{
    DIR* dir = ::opendir(encode(directory).constData());
    if (!dir)
        fail("Directory listing failed", directory, errno);
    while (dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        // Matches exactly "." and ".."; names such as ".git" or "..." go through.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        onEntry(*entry);
    }
    ::closedir(dir);
}

EntryType typeOf(unsigned char listed)
{
    switch (listed) {
    case DT_REG:
        return EntryType::file;
    case DT_DIR:
        return EntryType::directory;
    case DT_LNK:
        return EntryType::link;
    // Here absent is a marker for a type the listing did not give; listEntries then asks for it
    // with a stat.
    case DT_UNKNOWN:
        return EntryType::absent;
    default:
        return EntryType::other;
    }
}

} // namespace

QList<QString> listNames(const QString& directory)
{
    QList<QString> names;
    forEachEntry(directory, [&](const dirent& entry) { names.append(QFile::decodeName(entry.d_name)); });
    return names;
}

QList<NamedEntry> listEntries(const QString& directory)
{
    QList<NamedEntry> entries;
    forEachEntry(directory, [&](const dirent& entry) {
        const QString name = QFile::decodeName(entry.d_name);
        EntryType type = typeOf(entry.d_type);
        // An entry deleted between the listing and this stat stays in the result with type absent.
        if (type == EntryType::absent)
            type = statNoFollow(directory + u'/' + name).type;
        entries.append({name, type});
    });
    return entries;
}

} // namespace varnel::posix
