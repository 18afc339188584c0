#pragma once
// A thin layer over the POSIX file calls that keeps errno: every failure is a FileSystemError whose
// OsError carries the code, because callers classify codes (busy files are retried, others are not).

#include "base/iso_time.h"

#include <QByteArray>
#include <QString>
#include <sys/stat.h>
#include <sys/types.h>

namespace varnel::posix {

enum class EntryType { absent, file, directory, link, other };

struct FileStatus {
    EntryType type = EntryType::absent;
    mode_t mode = 0; // permission bits only
    qint64 size = 0;
    Timestamp modified{};
    dev_t device = 0;
    ino_t inode = 0;
    bool exists() const { return type != EntryType::absent; }
};

// The status a stat call filled in.
FileStatus toFileStatus(const struct ::stat& st);
// Status without following a final symbolic link; a missing entry (ENOENT, ENOTDIR) is `absent`.
FileStatus statNoFollow(const QString& path);
// Status following links; a missing entry or dangling link is `absent`.
FileStatus statFollow(const QString& path);
// The path with every symbolic link resolved; fails when the path does not exist.
QString realPath(const QString& path);
// Creates the folder and its missing parents; the folders that hold the ones created are added to
// `createdIn` (they must be flushed for the new folders to survive a power cut).
void createDirectories(const QString& path, QList<QString>* createdIn = nullptr);
// For the program's own data, state and config folders, which hold private things (chats, tokens
// in flight): creates the folder and its missing parents with mode 0700, as the XDG base directory
// rules ask, and narrows the folder itself to 0700 when it exists wider (made by an earlier
// version). `ownFolder`, when `path` lies below it, is the program's own folder there ("varnel" in
// the XDG folder): every level from it down to `path` is narrowed as well, and nothing above it.
// A folder of another user, or a link in its place, is left as it is.
void createPrivateDirectories(const QString& path, const QString& ownFolder = {});
// Narrows an existing file of this user to `mode` (0600 for private files that a library creates
// with its own mode); a missing file, a link or another user's file is left alone.
void narrowOwnFile(const QString& path, mode_t mode = 0600);
// The same for an existing folder of this user, to 0700.
void narrowOwnFolder(const QString& path);
// Creates a new empty file; fails with EEXIST when anything is there.
void createExclusive(const QString& path, mode_t mode = 0644);
void renamePath(const QString& from, const QString& to);
// Renames only when nothing is at `to`; otherwise fails with EEXIST and changes nothing, even when
// another process creates `to` at the last moment. On a file system that refuses the kernel's
// no-replace flag a file is linked and unlinked instead; a folder then falls back to a check and
// a plain rename. `at` folders are descriptors (AT_FDCWD: the paths are absolute or relative to
// the working folder); `path` names the target in a failure.
void renameNoReplaceAt(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to, const QString& path);
void renameNoReplace(const QString& from, const QString& to);
// Deletes a file or symbolic link; answers false when nothing was there.
bool removeFile(const QString& path);
QByteArray readFile(const QString& path);
// Reads a regular file (links followed); anything else, a named pipe or a device put in its place
// included, fails at once with "Not a regular file" instead of blocking.
QByteArray readRegularFile(const QString& path);
// Reads an open descriptor to its end and closes it (also on failure); `path` names it in a failure.
QByteArray readAllAndClose(int fd, const QString& path);
// Writes the whole content (creating or truncating) and flushes it to stable storage.
void writeFileSynced(const QString& path, const QByteArray& bytes, mode_t mode = 0644);
// Writes the whole content to an open descriptor, flushes it to stable storage and closes it (also
// on failure); `path` names the file in a failure.
void writeAllSyncedAndClose(int fd, const QByteArray& bytes, const QString& path);
// Writes the whole content to an open descriptor without flushing or closing it.
void writeAll(int fd, const QByteArray& bytes, const QString& path);
// Flushes a folder, so that the names created, renamed or removed in it survive a power cut.
void syncFolder(const QString& path);
// Appends and flushes.
void appendFileSynced(const QString& path, const QByteArray& bytes, mode_t mode = 0644);
void setMode(const QString& path, mode_t mode);
// Lists the names in one folder (no "." or ".."), not following links.
QList<QString> listNames(const QString& directory);

struct NamedEntry {
    QString name;
    // As `statNoFollow` would answer, taken from the listing where the file system gives it.
    EntryType type = EntryType::absent;
};

// Lists one folder's entries with their types, not following links; a stat per entry only where the
// file system's listing does not say.
QList<NamedEntry> listEntries(const QString& directory);

} // namespace varnel::posix
