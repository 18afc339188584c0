#pragma once
// Files every snapshot record twice: one line in its task's chain and one in the chain of every path
// it touched, so the history of a task and of a file each read without an index. Also answers the
// write-journal recovery's questions: is a record fully filed, and file it wherever it is missing.
//
// Besides the layout and the normaliser it keeps only what appends learned about the chain files
// ends (shared by copies of the store); the gate serialises all writes of one workspace.

#include "workspace/history/chain_file.h"
#include "workspace/history/snapshot_record.h"
#include "workspace/layout/path_key.h"
#include "workspace/layout/varnel_layout.h"

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>

namespace varnel::workspace {

class SyncBatch;

class SnapshotChainStore {
public:
    SnapshotChainStore(VarnelLayout layout, PathKeyNormalizer normalizer)
        : layout_(std::move(layout)), normalizer_(normalizer), tails_(std::make_shared<detail::ChainTails>()) {}

    const VarnelLayout& layout() const { return layout_; }
    const PathKeyNormalizer& normalizer() const { return normalizer_; }

    QCoro::Task<void> append(SnapshotRecord record);
    // Files the record like append without flushing: every chain file written, and the folders
    // that hold new entries, are added to `batch`. Answers the chain files written.
    QList<QString> appendDeferred(const SnapshotRecord& record, SyncBatch& batch, int barrier);
    // The chain files that hold the record (the task chain first), whether or not they exist.
    QList<QString> chainFilesOf(const SnapshotRecord& record) const;
    // Like append, leaving alone every chain that already holds the record's snapshot id.
    QCoro::Task<void> appendMissing(SnapshotRecord record);
    QCoro::Task<bool> isFullyRecorded(SnapshotRecord record);

    // The task chain sorted by seq; a repeated snapshot id or seq is a FormatError.
    QCoro::Task<QList<SnapshotRecord>> snapshotsOfTask(QString taskId);
    // The per-path chain in file order.
    QCoro::Task<QList<SnapshotRecord>> versionsOf(QString path);
    QCoro::Task<std::optional<SnapshotRecord>> globalLastSnapshotOf(QString path);

private:
    // `path`, then `prev`, keeping the first path of each distinct key.
    QList<QString> chainPathsOf(const SnapshotRecord& record) const;
    QByteArray headerLineOf(const QString& path) const;
    void appendToPathChain(const QString& path, const QByteArray& line) const;
    QList<SnapshotRecord> readTaskChain(const QString& taskId) const;
    QList<SnapshotRecord> readPathChain(const QString& path) const;

    VarnelLayout layout_;
    PathKeyNormalizer normalizer_;
    std::shared_ptr<detail::ChainTails> tails_;
};

} // namespace varnel::workspace
