#pragma once
// The only code that changes workspace files for coding agents. Each operation is resolved and
// checked, observed, its before and after contents stored as blobs, a write journal written, the
// files changed with atomic replace and bounded retries, one snapshot record per changed file filed in
// the task and per-path chains, and the journal deleted; a crash anywhere in between is settled from
// the disk by the next gate of the same root. Refusals, conflicts and holds are results, never
// failures, and change nothing.
//
// One gate per real workspace root in the process (WorkspaceGates hands it out; building a second
// one while the first lives raises StateError). Every operation runs in the gate's own serial
// queue, after the first-use preparation (replay of leftover write journals, reservation of the
// paths of pending rollbacks). An action queued on the gate must not await the same gate.
//
// What holds after a crash. If the process dies at any point, every changed file has a write journal
// or its records filed, and each file is whole-old or whole-new (hidden staging files may stay). If
// the power fails, the same holds for everything the disk had confirmed, because a commit waits for
// the disk twice: (1) blobs, journal and staged new contents, with the folder entries naming them,
// are flushed together before any target changes; (2) the changed targets' folders are flushed
// before their records are filed. The third ordering, records before their journal is removed, is
// flushed with the next commit's first wait, or after a short idle time, or by `settle`; until then
// the journal stays, and recovery finds the records filed or files them again. A power cut inside
// the first wait may leave a new blob or journal named but torn: no target has changed then; a torn
// journal is reported corrupt and blocks nothing, and a blob is checked before it is trusted again.

#include "base/async.h"
#include "base/clock.h"
#include "base/lifetime.h"
#include "base/enum_text.h"
#include "core/contract/file_edit_context.h"
#include "core/contract/file_edit_operation.h"
#include "core/contract/file_edit_result.h"
#include "core/contract/path_observation.h"
#include "core/contract/workspace_file_gate.h"
#include "workspace/gate/beneath_root.h"
#include "workspace/gate/gate_observation.h"
#include "workspace/gate/gate_path.h"
#include "workspace/gate/gate_path_resolver.h"
#include "workspace/gate/rollback_exclusion.h"
#include "workspace/gate/sync_batch.h"
#include "workspace/gate/workspace_file_review.h"
#include "workspace/history/blob_store.h"
#include "workspace/history/snapshot_chain_store.h"
#include "workspace/journal/write_journal_store.h"
#include "workspace/layout/varnel_layout.h"
#include "workspace/recovery/write_recovery_report.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <functional>
#include <optional>
#include <variant>

namespace varnel::workspace {

// How far a commit has got. The observer hears of each step once it is done (index: the planned edit
// or record, 0 for the others); crash tests end the process there.
VARNEL_ENUM(GateCommitStep, blobsStored, journalWritten, fileChanged, recordFiled)
using GateCommitObserver = std::function<void(GateCommitStep step, int index)>;

// What a commit does to the disk, in order, so tests can check what reaches stable storage before
// what. `stored`, `journalled`, `staged` and `filed` write a file (path); `changed` changes a folder's
// entries (path: the folder); `synced` is one entry of a flush; `flushed` ends one wait for the disk;
// `journalRemoved` deletes a journal. Paths are absolute.
VARNEL_ENUM(GateSyncEventKind, stored, journalled, staged, synced, flushed, changed, filed, journalRemoved)
struct GateSyncEvent {
    GateSyncEventKind kind;
    QString path;
    SyncKind syncKind = SyncKind::data;
    int barrier = 0;
};
using GateSyncObserver = std::function<void(const GateSyncEvent& event)>;

struct GateHooks {
    GateCommitObserver commit;
    GateSyncObserver sync;
    // Retry pauses and the idle time after which the last commit's records are flushed; real timers
    // when none.
    varnel::TimerSource* timers = nullptr;
};

class FileWorkspaceGate final : public core::WorkspaceFileGate, public std::enable_shared_from_this<FileWorkspaceGate> {
public:
    FileWorkspaceGate(BlobStore blobs, VarnelLayout layout, SnapshotChainStore chains, GateHooks hooks = {},
                      BeneathRoot::Mode diskMode = BeneathRoot::Mode::automatic);
    // Flushes what the last commit left to flush and removes its journal.
    ~FileWorkspaceGate() override;

    // How long the gate waits, after the last commit, before flushing its records on its own.
    static constexpr std::chrono::milliseconds kIdleFlush{50};

    QCoro::Task<core::FileEditResult> apply(core::FileEditOperation operation, core::FileEditContext context) override;
    // A dry run: resolves and observes every path and returns what it saw, bytes included; writes,
    // journals and reserves nothing. Holds and conflicts are decided by the apply only.
    QCoro::Task<WorkspaceFileReview> review(core::FileEditOperation operation);
    // Applies exactly the reviewed operation when every reviewed path still resolves to the same
    // place and shows the same content, kind and last history record; otherwise raises
    // WorkspaceReviewChanged and changes nothing. `beforeApply` runs inside the serial section first.
    QCoro::Task<core::FileEditResult> applyReviewed(WorkspaceFileReview review, core::FileEditContext context,
                                                    std::function<QCoro::Task<void>()> beforeApply = {});
    // Flushes the records of every answered operation and removes their journals now, in the queue.
    QCoro::Task<void> settle();
    // Drops the cached end of the task's chain; the next commit reads the chain again.
    void forgetTask(const QString& taskId) { tails_.remove(taskId); }

    // Runs `action` after every operation queued before it, once the gate is prepared.
    template <class T>
    QCoro::Task<T> runSerially(std::function<QCoro::Task<T>()> action)
    {
        return queue_.run<T>([this, alive = lifetime_.guard(), action = std::move(action)]() {
            alive.check();
            return preparedThen<T>(action);
        });
    }

    const QString& realRoot() const { return resolver_.realRoot(); }
    // Unique among the gates of the process.
    quint64 serial() const { return serial_; }
    const VarnelLayout& layout() const { return layout_; }

private:
    struct TaskTail {
        qint64 seq = -1;
        qint64 attempt = -1;
        bool exists = false;
    };

    struct PlannedEdit {
        std::optional<GatePath> source; // renames only
        GatePath target;
        std::optional<QByteArray> beforeBytes;
        std::optional<core::ContentHash> beforeHash;
        std::optional<QByteArray> afterBytes; // writes only
        std::optional<core::ContentHash> afterHash;
        // Replaces the ordinary mutation (folder renames that move a whole folder in one step); adds
        // the folders whose entries it changed, relative to the root.
        std::function<void(QList<QString>& changedFolders)> mutation;
    };

    // A resolved path, or the refusal or conflict that is the operation's result.
    using Resolved = std::variant<GatePath, core::FileEditResult>;
    using FileList = std::variant<QList<GatePath>, core::FileEditResult>;

    template <class T>
    QCoro::Task<T> preparedThen(std::function<QCoro::Task<T>()> action)
    {
        const varnel::LifetimeGuard alive = lifetime_.guard();
        co_await prepareOnFirstUse();
        alive.check();
        if constexpr (std::is_void_v<T>)
            co_await action();
        else
            co_return co_await action();
    }

    QCoro::Task<void> prepareOnFirstUse();
    QCoro::Task<QList<WriteRecoveryReport>> reconcileWriteJournals();
    // Removes the staging files that commits of the leftover journals may have left beside their
    // targets; another user's files of those names stay.
    QCoro::Task<void> removeStagingLeftovers();
    // Removes the staging files of journal and edit-lock writes a kill cut short (this user's only).
    void removeJournalStagingLeftovers() const;
    // Removes the staging siblings that killed saves of the human-edit writer left, by their notes
    // (this user's regular files only), and the notes.
    void removeHumanWriteLeftovers() const;
    // The name of the staging sibling of `fileName` in the commit `opId`: the atomic-replace form,
    // with the op id's time and random number, so recovery knows it from the journal.
    static QString stagingNameOf(const QString& fileName, const QString& opId);

    QCoro::Task<core::FileEditResult> applyNow(core::FileEditOperation operation, core::FileEditContext context);
    QCoro::Task<WorkspaceFileReview> reviewNow(core::FileEditOperation operation);
    QCoro::Task<core::FileEditResult> applyReviewedNow(WorkspaceFileReview review, core::FileEditContext context,
                                                       std::function<QCoro::Task<void>()> beforeApply);

    // Resolution and observation.
    std::optional<core::FileEditHeldForApproval> heldForApproval(const core::FileEditOperation& operation) const;
    Resolved resolve(const QString& input) const;
    GateObservation observe(const GatePath& path) const;
    QCoro::Task<core::PathObservation> observeSerially(QString path);

    // Planning.
    QCoro::Task<core::FileEditResult> planWrite(core::WriteFileOperation operation, core::FileEditContext context);
    QCoro::Task<core::FileEditResult> planDelete(core::DeleteFileOperation operation, core::FileEditContext context);
    QCoro::Task<core::FileEditResult> planRename(core::RenameFileOperation operation, core::FileEditContext context);
    QCoro::Task<core::FileEditResult> deleteDirectory(GatePath folder, core::FileEditContext context);
    QCoro::Task<core::FileEditResult> renameDirectory(GatePath source, GatePath target, bool sameKey, core::FileEditContext context);
    FileList listRegularFiles(const GatePath& folder) const;
    std::optional<core::FileEditResult> rejectIfOccupied(const GatePath& target) const;

    // Commit.
    QCoro::Task<core::FileEditApplied> commit(core::FileEditContext context, QList<PlannedEdit> edits);
    QCoro::Task<qint64> openCursor(core::FileEditContext context);
    QCoro::Task<void> mutate(const PlannedEdit& edit, StagedReplace* staged, QList<QString>& changedFolders);
    void notify(GateCommitStep step, int index) const;
    void trace(GateSyncEventKind kind, const QString& path) const;
    // Flushes the batch and tells the sync observer what was flushed.
    void flush(SyncBatch& batch, int barrier) const;
    // Flushes the pending records and removes their journals.
    void settleNow();
    void removeSettledJournals();
    void scheduleIdleFlush();
    QCoro::Task<void> idleFlush();
    void removeEmptyFolders(const QString& relativeFolder) const;

    BlobStore blobs_;
    VarnelLayout layout_;
    SnapshotChainStore chains_;
    GatePathResolver resolver_;
    BeneathRoot disk_;
    RollbackExclusionRegistry rollbacks_;
    WriteJournalStore journals_;
    quint64 serial_;
    GateCommitObserver observer_;
    GateSyncObserver syncObserver_;
    varnel::TimerSource& timers_;
    // Records filed but not yet flushed, and the journals that wait for that flush.
    QList<SyncEntry> pendingRecords_;
    QList<QString> pendingJournals_;
    quint64 commits_ = 0;
    bool idleWaiting_ = false;
    // Keys of the paths of unsettled write journals.
    QSet<QString> recoveryPending_;
    QHash<QString, TaskTail> tails_;
    // Per task, the highest record that an unsettled write journal may still file: its sequence
    // numbers stay taken until the journal settles, so one snapshot id never names two records.
    QHash<QString, TaskTail> reservedTails_;
    varnel::SerialQueue queue_{QStringLiteral("the file gate")};
    bool prepared_ = false;
    // Every coroutine of the gate checks it after each suspension; ended first thing on destruction.
    varnel::Lifetime lifetime_{QStringLiteral("the file gate")};
};

} // namespace varnel::workspace
