#pragma once
// File operations on paths relative to a real workspace root, done through descriptors opened inside
// that root. The gate resolves and checks a path first and uses it afterwards; a symbolic link
// swapped in between must not lead a write, or a read handed to an agent, outside the root. So every
// open refuses links and escapes (openat2 with RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS), and renames,
// deletes and staging files act on parent descriptors opened that way. A refused open is an ordinary
// FileSystemError (ELOOP, EXDEV), which the retry wrappers turn into a `conflict` ReplaceFailure.
//
// Where the kernel has no openat2 (before 5.6), the checked absolute path is used instead.
//
// Relative paths are '/'-separated, relative to the root, with no `.` or `..` segment; the empty
// path is the root itself.

#include "base/posix_file.h"
#include "workspace/gate/sync_batch.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

namespace varnel::workspace {

// New content written to a hidden staging sibling of its target and not yet renamed onto it. Made
// by BeneathRoot::stage; renamed by commitStaged or removed by discardStaged.
struct StagedReplace {
    QString relative;    // the target
    QString stagingPath; // absolute, as named in failures
    QByteArray stagingName;
    QByteArray targetName;
    int folder = -1; // owned descriptor of the target's folder; -1 when paths are used
    StagedReplace() = default;
    StagedReplace(StagedReplace&& other) noexcept;
    StagedReplace& operator=(StagedReplace&& other) noexcept;
    ~StagedReplace();
};

class BeneathRoot {
public:
    enum class Mode { automatic, checkedPath };

    struct Entry {
        // Relative to the root.
        QString relativePath;
        varnel::posix::EntryType type;
    };

    // `realRoot` is absolute, normalised and resolved through links.
    explicit BeneathRoot(QString realRoot, Mode mode = Mode::automatic);

    const QString& root() const { return root_; }
    QString absoluteOf(const QString& relative) const;
    // False when the checked path is used (no openat2, or asked for).
    bool usesDescriptors() const { return descriptors_; }
    // Whether this kernel offers openat2 (probed once per process).
    static bool openat2Available();

    // The entry without following a final link; a missing entry or missing folder is absent.
    varnel::posix::FileStatus status(const QString& relative) const;
    // The whole content of a regular file (never waits on a pipe put in its place).
    QByteArray read(const QString& relative) const;
    // Atomic replace: a staging sibling written, flushed and renamed onto the target; keeps the mode
    // of an owner-writable target; creates missing folders; leaves no staging file after a failure.
    void replaceAtomically(const QString& relative, const QByteArray& bytes) const;
    // The same in two halves, so a caller can flush many files at once: `stage` writes the staging
    // sibling without flushing it and hands its descriptor to `batch`; `commitStaged` renames it onto
    // the target. Folders it had to create are added to `createdIn` (the folders that hold them).
    // `stagingName` names the sibling when given (a name a later recovery can tell from the target).
    StagedReplace stage(const QString& relative, const QByteArray& bytes, SyncBatch& batch, int barrier,
                        QList<QString>* createdIn = nullptr, const QString& stagingName = {}) const;
    void commitStaged(StagedReplace& staged) const;
    void discardStaged(StagedReplace& staged) const;
    // Creates the missing folders; the folders that hold the ones created are added to `createdIn`.
    void createDirectories(const QString& relative, QList<QString>* createdIn = nullptr) const;
    // Adds the folder beneath the root to `batch`, opened beneath the root.
    void addFolderTo(SyncBatch& batch, const QString& relativeFolder, int barrier) const;
    // Renames a file or folder; the destination folder must exist. With `replace` false nothing may
    // be at `to`, not even an entry another process created a moment ago (EEXIST, nothing changed).
    void rename(const QString& from, const QString& to, bool replace = true) const;
    // Deletes a file or link; false when nothing was there.
    bool remove(const QString& relative) const;
    // Deletes a regular file that this process's user owns; anything else there (another user's
    // file, a link, a folder) stays. False when nothing was deleted.
    bool removeOwnFile(const QString& relative) const;
    // Every entry below the folder, depth first, names in code-unit order, links not followed.
    QList<Entry> listRecursively(const QString& relativeFolder) const;
    // Deletes the folder tree when it exists and holds nothing but folders; true when it did.
    bool removeTreeOfFolders(const QString& relativeFolder) const;

private:
    QString root_;
    bool descriptors_;
};

// The gate's mutations under the retry loop of replace_retry.h; the reported path is the absolute one.
QCoro::Task<void> replaceWithRetryFromBeneath(const BeneathRoot& root, QString relative, QByteArray bytes);
QCoro::Task<void> replaceWithRetryBeneath(const BeneathRoot& root, QString from, QString to);
QCoro::Task<void> removeWithRetryBeneath(const BeneathRoot& root, QString relative);

} // namespace varnel::workspace
