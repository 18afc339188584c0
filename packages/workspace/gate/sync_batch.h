#pragma once
// Files and folders to be flushed to stable storage together. One flush is one wait: the entries
// are synced in parallel on a small fixed pool of threads, so a commit's ordering points cost one
// round trip to the disk each instead of one per file. An entry is a path opened at flush time, or
// a descriptor the batch owns (for files reached only beneath a workspace root). Each entry carries
// the ordering point it serves, which observers and tests read; the flush itself ignores it.

#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <functional>

namespace varnel::workspace {

VARNEL_ENUM(SyncKind, data, folder)

struct SyncEntry {
    QString path;
    SyncKind kind = SyncKind::data;
    // 1: blobs and journal before the target changes; 2: the target before its records; 3: the
    // records before their journal goes.
    int barrier = 0;
};

class SyncBatch {
public:
    SyncBatch() = default;
    SyncBatch(SyncBatch&& other) noexcept;
    SyncBatch& operator=(SyncBatch&& other) noexcept;
    SyncBatch(const SyncBatch&) = delete;
    SyncBatch& operator=(const SyncBatch&) = delete;
    ~SyncBatch();

    // A file's data (and the inode that holds it); a path already in the batch is kept once.
    void addData(const QString& path, int barrier);
    // A folder, so that the names created, renamed or removed in it last.
    void addFolder(const QString& path, int barrier);
    // The batch owns `fd` from now on; `path` names it in a failure and to observers.
    void addDescriptor(int fd, const QString& path, SyncKind kind, int barrier);
    // Moves every entry of `other` into this batch.
    void take(SyncBatch& other);

    bool isEmpty() const { return entries_.isEmpty(); }
    const QList<SyncEntry>& entries() const { return entries_; }

    // Syncs every entry and empties the batch; raises the first failure as a FileSystemError (the
    // batch is emptied either way: a failed sync cannot be retried meaningfully). A path that is
    // gone by now is skipped: what removed it made its own entry.
    QList<SyncEntry> flush();

private:
    bool contains(const QString& path, SyncKind kind) const;
    QList<SyncEntry> entries_;
    QList<int> descriptors_; // -1 for path entries
};

} // namespace varnel::workspace
