/*
 * Reads, lists, writes, renames and deletes entries named relative to one root folder, in one of
 * two ways fixed at construction. With openat2 each operation opens the parent folder without
 * following links and then acts on the last name through that descriptor, so a folder swapped for
 * a link midway is refused and cannot redirect the work. Otherwise the same operations go by
 * absolute path. Writing takes several steps in a set order: stage a hidden sibling, flush the
 * batch, commit the rename, then flush the folder. The coroutines at the end wrap single
 * operations in the replace retry.
 */
#include "workspace/gate/beneath_root.h"

#include "base/failures.h"
#include "workspace/gate/atomic_replace.h"
#include "workspace/journal/replace_retry.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace varnel::workspace {

namespace posix = varnel::posix;
using posix::EntryType;

namespace {

// Owns one descriptor and closes it when it goes out of scope, also while an exception unwinds; -1
// means it holds nothing.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    // Swapping hands the old descriptor to `other`, which closes it when it dies. The folder walk
    // relies on this: after each step the parent's descriptor is closed together with the loop's
    // local.
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Gives up ownership: the caller, or whatever it passes the number to, must close it from now
    // on.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

QByteArray encode(const QString& path) { return QFile::encodeName(path); }

[[noreturn]] void fail(const char* message, const QString& path, int code)
{
    throw varnel::FileSystemError::fromErrno(QString::fromLatin1(message), path, code);
}

// ENOTDIR counts as missing too: when a parent in the path is a plain file, nothing can exist
// below it. A refused link gives ELOOP, which is not in this set and so surfaces as an error.
bool isMissing(int code) { return code == ENOENT || code == ENOTDIR; }

// openat2 below `dirfd`, refusing every symbolic link and every escape; -1 with errno on failure.
int openBeneathRaw(int dirfd, const QString& relative, quint64 flags)
{
    // Zeroed because the kernel rejects a non-zero mode when no file is being created.
    open_how how{};
    how.flags = flags | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    // openat2 does not accept an empty path here, so the folder behind `dirfd` itself is asked for
    // as ".".
    const QByteArray path = relative.isEmpty() ? QByteArray(".") : encode(relative);
    // An interrupted call is always repeated, while EAGAIN is given up once 16 tries have passed,
    // so steady renaming elsewhere cannot keep the loop going forever.
    for (int tries = 0;; ++tries) {
        const long fd = ::syscall(SYS_openat2, dirfd, path.constData(), &how, sizeof how);
        if (fd >= 0)
            return int(fd);
        // EAGAIN: the kernel saw a concurrent rename or mount and could not vouch for the walk.
        if (errno == EINTR || (errno == EAGAIN && tries < 16))
            continue;
        return -1;
    }
}

// "a/b/c.txt" gives "a/b" and "c.txt"; "c.txt" gives an empty parent, meaning the root; an empty
// path gives two empty parts, which `status` reads as the root itself.
std::pair<QString, QString> splitParent(const QString& relative)
{
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QString(), relative};
    return {relative.left(slash), relative.mid(slash + 1)};
}

QString joinRelative(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

} // namespace

// Tries the call once per process and remembers the answer. Any failure counts as unavailable, be
// it an old kernel or a sandbox that forbids the call.
bool BeneathRoot::openat2Available()
{
    static const bool available = [] {
        open_how how{};
        how.flags = O_PATH | O_CLOEXEC;
        const long fd = ::syscall(SYS_openat2, AT_FDCWD, "/", &how, sizeof how);
        if (fd < 0)
            return false;
        ::close(int(fd));
        return true;
    }();
    return available;
}

BeneathRoot::BeneathRoot(QString realRoot, Mode mode)
    : root_(std::move(realRoot)), descriptors_(mode == Mode::automatic && openat2Available())
{
}

// A root of "/" already ends in a slash, so none is added: "/" and "a" give "/a", "/w" and "a"
// give "/w/a".
QString BeneathRoot::absoluteOf(const QString& relative) const
{
    if (relative.isEmpty())
        return root_;
    return root_.endsWith(QLatin1Char('/')) ? root_ + relative : root_ + QLatin1Char('/') + relative;
}

namespace {

// The descriptor-based half of the operations. It only refers to the root object, so it must not
// outlive it; the descriptors it returns are independent of it.
struct Descriptors {
    const BeneathRoot& root;

    Fd openRoot() const
    {
        // O_PATH needs no read permission on the folder and serves only as a starting point for
        // the *at calls. The link refusal covers what lies below the root, not the root's own
        // path.
        const int fd = ::open(encode(root.root()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            fail("Cannot open workspace root", root.root(), errno);
        return Fd(fd);
    }

    // -1 with errno when it cannot be opened.
    Fd tryOpen(const QString& relative, quint64 flags) const
    {
        // A root that cannot be opened raises at once; only a failure below it comes back as -1.
        // The root descriptor may close on return, since the opened one stands by itself.
        const Fd rootFd = openRoot();
        return Fd(openBeneathRaw(rootFd.get(), relative, flags));
    }

    Fd open(const QString& relative, quint64 flags, const char* message) const
    {
        Fd fd = tryOpen(relative, flags);
        if (fd.get() < 0)
            fail(message, root.absoluteOf(relative), errno);
        return fd;
    }

    Fd folder(const QString& relative) const { return open(relative, O_PATH | O_DIRECTORY, "Cannot open folder"); }

    // Walks down one segment at a time, making each folder if needed and opening it before the
    // next, and returns the deepest one. `createdIn` collects the parents whose listing changed,
    // because those need a flush: for "a/b/c" with only "a" present it gets "a" and "a/b". An
    // empty path creates nothing and returns the root.
    Fd creatingFolders(const QString& relative, QList<QString>* createdIn = nullptr) const
    {
        Fd current = openRoot();
        QString done;
        for (const QString& segment : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            const QString parent = done;
            done = joinRelative(done, segment);
            if (::mkdirat(current.get(), encode(segment).constData(), 0777) == 0) {
                if (createdIn && !createdIn->contains(parent))
                    createdIn->append(parent);
            } else if (errno != EEXIST) {
                fail("Creation failed", root.absoluteOf(done), errno);
            }
            // EEXIST above says only that the name is taken. Opening it as a folder without
            // following links rejects a file or a link that holds the name.
            Fd next(openBeneathRaw(current.get(), segment, O_PATH | O_DIRECTORY));
            if (next.get() < 0)
                fail("Creation failed", root.absoluteOf(done), errno);
            current = std::move(next);
        }
        return current;
    }

    // Appends each entry before the contents of its folder, names sorted within a folder.
    // `removeTreeOfFolders` depends on that order.
    void list(int dirfd, const QString& prefix, QList<BeneathRoot::Entry>& out) const
    {
        // The given descriptor may be O_PATH, which cannot be read from, so the same folder is
        // opened again for reading.
        const int listed = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listed < 0)
            fail("Directory listing failed", root.absoluteOf(prefix), errno);
        DIR* dir = ::fdopendir(listed);
        if (!dir) {
            // Saved first because close may overwrite errno. Once fdopendir succeeds the stream
            // owns the descriptor and closedir closes it.
            const int code = errno;
            ::close(listed);
            fail("Directory listing failed", root.absoluteOf(prefix), code);
        }
        // The names are gathered and the stream closed before descending, so each level of
        // recursion keeps just one folder descriptor open.
        QList<QString> names;
        while (dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(QFile::decodeName(name));
        }
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            const QString relative = joinRelative(prefix, name);
            struct stat st {};
            if (::fstatat(dirfd, encode(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                // The entry was deleted after its name was read; it is left out rather than
                // failing the whole listing.
                if (errno == ENOENT)
                    continue;
                fail("Cannot get status of file", root.absoluteOf(relative), errno);
            }
            const EntryType type = posix::toFileStatus(st).type;
            out.append({relative, type});
            if (type != EntryType::directory)
                continue;
            // O_NOFOLLOW matters although the type was just checked: a folder replaced by a link
            // since then makes the open fail instead of leading the listing elsewhere.
            const Fd child(::openat(dirfd, encode(name).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (child.get() < 0)
                fail("Directory listing failed", root.absoluteOf(relative), errno);
            list(child.get(), relative, out);
        }
    }
};

// Gives the same order as the descriptor listing, folder first and names sorted. Links are listed
// as entries but not entered, as their status is taken without following.
void listByPath(const QString& absolute, const QString& prefix, QList<BeneathRoot::Entry>& out)
{
    QList<QString> names = posix::listNames(absolute);
    std::sort(names.begin(), names.end());
    for (const QString& name : names) {
        const QString relative = joinRelative(prefix, name);
        const EntryType type = posix::statNoFollow(absolute + QLatin1Char('/') + name).type;
        if (type == EntryType::absent)
            continue;
        out.append({relative, type});
        if (type == EntryType::directory)
            listByPath(absolute + QLatin1Char('/') + name, relative, out);
    }
}

} // namespace

// Describes the entry itself, so a final link is reported as a link. A missing entry or parent
// gives a default status; other failures, such as a link among the parents, raise.
posix::FileStatus BeneathRoot::status(const QString& relative) const
{
    if (!descriptors_)
        return posix::statNoFollow(absoluteOf(relative));
    const auto [parent, name] = splitParent(relative);
    const Fd folder = Descriptors{*this}.tryOpen(parent, O_PATH | O_DIRECTORY);
    if (folder.get() < 0) {
        if (isMissing(errno))
            return {};
        fail("Cannot get status of file", absoluteOf(relative), errno);
    }
    struct stat st {};
    const int done = name.isEmpty() ? ::fstat(folder.get(), &st)
                                    : ::fstatat(folder.get(), encode(name).constData(), &st, AT_SYMLINK_NOFOLLOW);
    if (done != 0) {
        if (isMissing(errno))
            return {};
        fail("Cannot get status of file", absoluteOf(relative), errno);
    }
    return posix::toFileStatus(st);
}

QByteArray BeneathRoot::read(const QString& relative) const
{
    if (!descriptors_)
        return posix::readFile(absoluteOf(relative));
    // Non-blocking so that a pipe put in place of the file cannot stall the gate; it is refused below.
    Fd fd = Descriptors{*this}.open(relative, O_RDONLY | O_NONBLOCK | O_NOCTTY, "Cannot open file");
    struct stat st {};
    // Checked on the open descriptor, so the answer holds for the very file that is read next,
    // whatever happens to its name.
    if (::fstat(fd.get(), &st) != 0)
        fail("Cannot get status of file", absoluteOf(relative), errno);
    if (!S_ISREG(st.st_mode))
        throw varnel::FileSystemError(QStringLiteral("Not a regular file"), absoluteOf(relative));
    return posix::readAllAndClose(fd.release(), absoluteOf(relative));
}

namespace {

// Creates the missing folders by path, noting (relative to the root) the folders that hold new ones.
void createByPath(const BeneathRoot& root, const QString& relative, QList<QString>* createdIn)
{
    QList<QString> created;
    posix::createDirectories(root.absoluteOf(relative), &created);
    if (!createdIn)
        return;
    for (const QString& folder : created) {
        // Cuts the root and its slash off: with root "/w", "/w/a/b" becomes "a/b". The root itself
        // becomes the empty path, matching what the descriptor walk notes.
        const QString inner = folder == root.root() ? QString() : folder.mid(root.root().size() + 1);
        if (!createdIn->contains(inner))
            createdIn->append(inner);
    }
}

} // namespace

// The source is left with -1, so the folder descriptor is closed once.
StagedReplace::StagedReplace(StagedReplace&& other) noexcept
    : relative(std::move(other.relative)), stagingPath(std::move(other.stagingPath)), stagingName(std::move(other.stagingName)),
      targetName(std::move(other.targetName)), folder(std::exchange(other.folder, -1))
{
}

StagedReplace& StagedReplace::operator=(StagedReplace&& other) noexcept
{
    std::swap(relative, other.relative);
    std::swap(stagingPath, other.stagingPath);
    std::swap(stagingName, other.stagingName);
    std::swap(targetName, other.targetName);
    std::swap(folder, other.folder);
    return *this;
}

// Closes the folder but leaves the staging file on disk; whoever staged it must commit or discard
// it.
StagedReplace::~StagedReplace()
{
    if (folder >= 0)
        ::close(folder);
}

void BeneathRoot::createDirectories(const QString& relative, QList<QString>* createdIn) const
{
    if (!descriptors_)
        return createByPath(*this, relative, createdIn);
    Descriptors{*this}.creatingFolders(relative, createdIn);
}

void BeneathRoot::addFolderTo(SyncBatch& batch, const QString& relativeFolder, int barrier) const
{
    if (!descriptors_)
        return batch.addFolder(absoluteOf(relativeFolder), barrier);
    // Opened for reading because a flush is refused on an O_PATH descriptor.
    const Fd folder = Descriptors{*this}.tryOpen(relativeFolder, O_RDONLY | O_DIRECTORY);
    if (folder.get() < 0) {
        // A folder that is gone has no entries left to keep.
        if (isMissing(errno))
            return;
        fail("Cannot open folder", absoluteOf(relativeFolder), errno);
    }
    // A plain dup would drop close-on-exec, and a child started meanwhile would inherit the folder.
    batch.addDescriptor(Fd(folder.get() >= 0 ? ::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0) : -1).release(), absoluteOf(relativeFolder), SyncKind::folder, barrier);
}

// Writes the bytes to a new hidden sibling and queues its descriptor in `batch`; the target is
// untouched. The caller must flush the batch before `commitStaged`, or call `discardStaged` if
// anything fails in between. If staging itself fails after the file was made, the file is removed
// here.
StagedReplace BeneathRoot::stage(const QString& relative, const QByteArray& bytes, SyncBatch& batch, int barrier,
                                 QList<QString>* createdIn, const QString& givenStagingName) const
{
    const auto [parent, name] = splitParent(relative);
    StagedReplace staged;
    staged.relative = relative;
    const QString stagingName = givenStagingName.isEmpty() ? temporarySiblingName(name) : givenStagingName;
    staged.stagingName = encode(stagingName);
    staged.targetName = encode(name);
    // Computed once, so a failure names the file that was really created.
    staged.stagingPath = absoluteOf(joinRelative(parent, stagingName));
    // For the path mode: the names below are then absolute, and the *at calls ignore the folder
    // argument for those.
    int at = AT_FDCWD;
    QByteArray target = encode(absoluteOf(relative));
    QByteArray staging = encode(staged.stagingPath);
    if (descriptors_) {
        // Kept open in the result so that the later rename or removal happens in this same folder,
        // even if its path has come to mean another one.
        staged.folder = Descriptors{*this}.creatingFolders(parent, createdIn).release();
        at = staged.folder;
        target = staged.targetName;
        staging = staged.stagingName;
    } else {
        createByPath(*this, parent, createdIn);
    }

    // An owner-writable target keeps its mode; a read-only or absent one gets the default, which
    // the kernel narrows by the process's umask.
    struct stat current {};
    // A target of mode 0644 has the owner-write bit and keeps its mode; one of 0444 does not. A
    // link does not count as a regular file, so its mode is not taken.
    const bool keepMode = ::fstatat(at, target.constData(), &current, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(current.st_mode)
        && (current.st_mode & S_IWUSR);
    // O_EXCL makes an already taken staging name an error, so a file or link put there by someone
    // else is neither written nor, as this throws before the cleanup below, deleted.
    Fd fd(::openat(at, staging.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        fail("Cannot open file", staged.stagingPath, errno);
    try {
        // The mode passed at creation is subject to the umask, so the exact one is set afterwards.
        // The mask drops the file-type bits: 0100755 becomes 0755.
        if (keepMode && ::fchmod(fd.get(), current.st_mode & 07777) != 0)
            fail("Cannot change mode", staged.stagingPath, errno);
        posix::writeAll(fd.get(), bytes, staged.stagingPath);
    } catch (...) {
        ::unlinkat(at, staging.constData(), 0);
        throw;
    }
    batch.addDescriptor(fd.release(), staged.stagingPath, SyncKind::data, barrier);
    return staged;
}

// Both names lie in one folder, so the rename swaps the content in a single step. On failure the
// staging file remains for the caller to discard.
void BeneathRoot::commitStaged(StagedReplace& staged) const
{
    const int at = staged.folder >= 0 ? staged.folder : AT_FDCWD;
    const QByteArray from = staged.folder >= 0 ? staged.stagingName : encode(staged.stagingPath);
    const QByteArray to = staged.folder >= 0 ? staged.targetName : encode(absoluteOf(staged.relative));
    if (::renameat(at, from.constData(), at, to.constData()) != 0)
        fail("Cannot rename file", absoluteOf(staged.relative), errno);
}

// Results are ignored: this runs while another error is being handled, and that error is the one
// to report.
void BeneathRoot::discardStaged(StagedReplace& staged) const
{
    if (staged.folder >= 0)
        ::unlinkat(staged.folder, staged.stagingName.constData(), 0);
    else
        ::unlink(encode(staged.stagingPath).constData());
}

void BeneathRoot::replaceAtomically(const QString& relative, const QByteArray& bytes) const
{
    SyncBatch batch;
    StagedReplace staged = stage(relative, bytes, batch, 0);
    // The data is flushed before the rename; the other way round, a crash could leave the target's
    // name on incomplete content.
    try {
        batch.flush();
        commitStaged(staged);
    } catch (...) {
        discardStaged(staged);
        throw;
    }
    // Outside the try on purpose of order: the rename is done and no staging file is left, so an
    // error from here on is raised with the new content already in place.
    addFolderTo(batch, splitParent(relative).first, 0);
    batch.flush();
}

// Both parent folders must exist, as none are created. With `replace` false an existing target is
// an error instead of being overwritten.
void BeneathRoot::rename(const QString& from, const QString& to, bool replace) const
{
    if (!descriptors_) {
        if (!replace)
            return posix::renameNoReplace(absoluteOf(from), absoluteOf(to));
        return posix::renamePath(absoluteOf(from), absoluteOf(to));
    }
    const Descriptors descriptors{*this};
    const auto [fromParent, fromName] = splitParent(from);
    const auto [toParent, toName] = splitParent(to);
    const Fd source = descriptors.folder(fromParent);
    const Fd target = descriptors.folder(toParent);
    if (!replace)
        return posix::renameNoReplaceAt(source.get(), encode(fromName), target.get(), encode(toName), absoluteOf(to));
    if (::renameat(source.get(), encode(fromName).constData(), target.get(), encode(toName).constData()) != 0)
        fail("Cannot rename file", absoluteOf(to), errno);
}

// Returns false when there was nothing to delete. A link is removed itself, not what it points to,
// and a folder raises an error.
bool BeneathRoot::remove(const QString& relative) const
{
    if (!descriptors_)
        return posix::removeFile(absoluteOf(relative));
    const auto [parent, name] = splitParent(relative);
    const Fd folder = Descriptors{*this}.tryOpen(parent, O_PATH | O_DIRECTORY);
    if (folder.get() < 0) {
        if (isMissing(errno))
            return false;
        fail("Cannot delete file", absoluteOf(relative), errno);
    }
    if (::unlinkat(folder.get(), encode(name).constData(), 0) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    fail("Cannot delete file", absoluteOf(relative), errno);
}

// Deletes only a regular file owned by the process's effective user; anything else stays and gives
// false, the same answer as for a missing file. The path mode uses a folder descriptor here too,
// so that the check and the deletion act in the same folder.
bool BeneathRoot::removeOwnFile(const QString& relative) const
{
    const auto [parent, name] = splitParent(relative);
    Fd folder;
    if (descriptors_) {
        folder = Descriptors{*this}.tryOpen(parent, O_PATH | O_DIRECTORY);
    } else {
        folder = Fd(::open(encode(absoluteOf(parent)).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (folder.get() < 0) {
        if (isMissing(errno))
            return false;
        fail("Cannot delete file", absoluteOf(relative), errno);
    }
    struct stat st {};
    if (::fstatat(folder.get(), encode(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (isMissing(errno))
            return false;
        fail("Cannot get status of file", absoluteOf(relative), errno);
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if (::unlinkat(folder.get(), encode(name).constData(), 0) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    fail("Cannot delete file", absoluteOf(relative), errno);
}

// The result does not include `relativeFolder` itself, and its paths are relative to the root, not
// to that folder.
QList<BeneathRoot::Entry> BeneathRoot::listRecursively(const QString& relativeFolder) const
{
    QList<Entry> out;
    if (!descriptors_) {
        listByPath(absoluteOf(relativeFolder), relativeFolder, out);
        return out;
    }
    const Descriptors descriptors{*this};
    const Fd folder = descriptors.folder(relativeFolder);
    descriptors.list(folder.get(), relativeFolder, out);
    return out;
}

// Removes a tree only if it holds nothing but folders; a single file or link gives false before
// anything is deleted.
bool BeneathRoot::removeTreeOfFolders(const QString& relativeFolder) const
{
    if (status(relativeFolder).type != EntryType::directory)
        return false;
    const QList<Entry> entries = listRecursively(relativeFolder);
    if (std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.type != EntryType::directory; }))
        return false;
    // The listing puts every folder before its contents; reversed, contents go first.
    QList<QString> folders;
    // Entries "a", "a/b", "c" are removed as "c", "a/b", "a", and the starting folder last.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        folders.append(it->relativePath);
    folders.append(relativeFolder);
    for (const QString& relative : folders) {
        if (!descriptors_) {
            if (::rmdir(encode(absoluteOf(relative)).constData()) != 0 && errno != ENOENT)
                fail("Cannot delete folder", absoluteOf(relative), errno);
            continue;
        }
        const auto [parent, name] = splitParent(relative);
        const Fd folder = Descriptors{*this}.folder(parent);
        // Only an empty folder can be removed this way, so a file that appears after the listing
        // raises an error and survives, though some folders may be gone by then. A folder already
        // gone is fine.
        if (::unlinkat(folder.get(), encode(name).constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            fail("Cannot delete folder", absoluteOf(relative), errno);
    }
    return true;
}

// The strings are copied into the coroutine, but `root` is a reference and must live until the
// task ends. Each attempt runs the whole replace again and so stages a fresh file; a failed one
// has discarded its own.
QCoro::Task<void> replaceWithRetryFromBeneath(const BeneathRoot& root, QString relative, QByteArray bytes)
{
    const QString reported = root.absoluteOf(relative);
    const std::function<void()> operation = [&] { root.replaceAtomically(relative, bytes); };
    co_await runWithReplaceRetry(reported, operation);
}

QCoro::Task<void> replaceWithRetryBeneath(const BeneathRoot& root, QString from, QString to)
{
    const QString reported = root.absoluteOf(to);
    const std::function<void()> operation = [&] { root.rename(from, to); };
    co_await runWithReplaceRetry(reported, operation);
}

QCoro::Task<void> removeWithRetryBeneath(const BeneathRoot& root, QString relative)
{
    const QString reported = root.absoluteOf(relative);
    // The result of `remove` is dropped, so a file that is already gone counts as success.
    const std::function<void()> operation = [&] { root.remove(relative); };
    co_await runWithReplaceRetry(reported, operation);
}

} // namespace varnel::workspace
