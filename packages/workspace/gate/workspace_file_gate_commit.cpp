// The gate's planning of writes, deletes and renames, and the commit that carries planned edits to
// disk and history in crash-safe order.

#include "workspace/gate/workspace_file_gate.h"

#include "base/failures.h"
#include "workspace/gate/workspace_review_changed.h"
#include "workspace/journal/replace_retry.h"
#include "workspace/layout/safe_segment.h"

#include <QFile>
#include <QRandomGenerator>
#include <unistd.h>
#include <algorithm>

namespace varnel::workspace {

namespace posix = varnel::posix;
using core::FileEditApplied;
using core::FileEditRejected;
using core::FileEditRejection;
using core::FileEditResult;

namespace {

// Maps a root-relative path to its folder, "src/a/b.cpp" to "src/a". A path without a slash gives
// the empty string, which the callers use as the root folder itself.
QString parentOf(const QString& relative)
{
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// One unseeded source for the op ids of every gate of the process.
QString newOpId()
{
    // The source is static, so commits of different gates draw from one sequence, and the random
    // part separates ids made in the same microsecond. It stays below 2^30, so it takes at most
    // eight hex digits. Staging names are derived from this id too.
    static QRandomGenerator random(QRandomGenerator::system()->generate());
    return QStringLiteral("w-") + QString::number(varnel::epochMicros(varnel::nowTimestamp()), 16) + QLatin1Char('-')
        + QString::number(random.bounded(1u << 30), 16);
}

FileEditRejected notRegular(const QString& relative, const QString& tail)
{
    return FileEditRejected{FileEditRejection::notRegularFile, relative + QStringLiteral(" 에 정규 파일이 아닌 것이 있다") + tail, relative};
}

// A missing hash stays missing: a created file has no base and a deleted one no result, and the
// answer must keep that difference from a file with empty contents, which does have a hash.
core::AppliedEdit appliedEditOf(const SnapshotRecord& record)
{
    const auto encoded = [](const std::optional<core::ContentHash>& hash) {
        return hash ? std::optional(hash->encoded()) : std::nullopt;
    };
    return core::AppliedEdit{record.snapshotId, record.path, record.prev, encoded(record.base), encoded(record.result),
                             record.seq, record.attempt};
}

// File-system, replace and format failures are the ones recovery can judge after; programming errors
// are raised untouched.
bool isOrdinaryFailure(const std::exception_ptr& failure)
{
    // Rethrowing is the way to ask a stored exception_ptr for its type. The commit uses the answer
    // to decide whether to run recovery at once; the failure itself is raised to the caller in
    // either case.
    try {
        std::rethrow_exception(failure);
    } catch (const ReplaceFailure&) {
        return true;
    } catch (const varnel::FileSystemError&) {
        return true;
    } catch (const varnel::FormatError&) {
        return true;
    } catch (const BlobIntegrityException&) {
        return true;
    } catch (const WorkspaceReviewChanged&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

QCoro::Task<FileEditResult> FileWorkspaceGate::applyNow(core::FileEditOperation operation, core::FileEditContext context)
{
    // Asked before any path is resolved or observed, so a held operation ends here without reading
    // the disk.
    if (auto held = heldForApproval(operation))
        co_return *held;
    if (auto* write = std::get_if<core::WriteFileOperation>(&operation))
        co_return co_await planWrite(*write, context);
    if (auto* remove = std::get_if<core::DeleteFileOperation>(&operation))
        co_return co_await planDelete(*remove, context);
    // The last alternative is taken by std::get, so an operation kind added to the variant without
    // a branch here raises bad_variant_access instead of being handled as a rename.
    co_return co_await planRename(std::get<core::RenameFileOperation>(operation), context);
}

// ---- planning ------------------------------------------------------------------------------------

QCoro::Task<FileEditResult> FileWorkspaceGate::planWrite(core::WriteFileOperation operation, core::FileEditContext context)
{
    const Resolved resolved = resolve(operation.path);
    if (const auto* refused = std::get_if<FileEditResult>(&resolved))
        co_return *refused;
    const GatePath target = std::get<GatePath>(resolved);
    const GateObservation seen = observe(target);
    if (seen.kind == ObservationKind::directory || seen.kind == ObservationKind::notRegular)
        co_return notRegular(target.relativePath, QStringLiteral(" — 스냅샷이 성립하지 않는다(R5-3)"));
    const core::ContentHash after = core::ContentHash::ofBytes(operation.bytes);
    // Writing the contents a file already has counts as applied with an empty list of edits: no
    // blob, journal or record is made and the task's sequence does not advance.
    if (seen.kind == ObservationKind::regular && seen.hash == after)
        co_return FileEditApplied{};
    PlannedEdit edit;
    edit.target = target;
    edit.afterBytes = operation.bytes;
    edit.afterHash = after;
    // For an absent target both before fields stay unset, and the record without a base is what
    // marks the write as a creation. An existing file supplies the bytes seen in this observation,
    // so the blob and the hash describe the same contents.
    if (seen.kind == ObservationKind::regular) {
        edit.beforeBytes = seen.bytes;
        edit.beforeHash = seen.hash;
    }
    QList<PlannedEdit> edits(1, edit);
    co_return co_await commit(context, std::move(edits));
}

QCoro::Task<FileEditResult> FileWorkspaceGate::planDelete(core::DeleteFileOperation operation, core::FileEditContext context)
{
    const Resolved resolved = resolve(operation.path);
    if (const auto* refused = std::get_if<FileEditResult>(&resolved))
        co_return *refused;
    const GatePath target = std::get<GatePath>(resolved);
    const GateObservation seen = observe(target);
    switch (seen.kind) {
    case ObservationKind::absent:
        co_return FileEditRejected{FileEditRejection::absentSource,
                                   target.relativePath + QStringLiteral(" 에 파일이 없다 — 부재→부재 스냅샷은 존재하지 않는다(R5-1)"),
                                   target.relativePath};
    case ObservationKind::notRegular: co_return notRegular(target.relativePath, QStringLiteral("(R5-3)"));
    case ObservationKind::directory: co_return co_await deleteDirectory(target, context);
    case ObservationKind::regular: break;
    }
    // With no source, no after bytes and no mutation, this edit falls through to the removal
    // branch of mutate, and its record has a base but no result.
    QList<PlannedEdit> edits(1, PlannedEdit{std::nullopt, target, seen.bytes, seen.hash, std::nullopt, std::nullopt, {}});
    co_return co_await commit(context, std::move(edits));
}

QCoro::Task<FileEditResult> FileWorkspaceGate::planRename(core::RenameFileOperation operation, core::FileEditContext context)
{
    const Resolved from = resolve(operation.fromPath);
    if (const auto* refused = std::get_if<FileEditResult>(&from))
        co_return *refused;
    const Resolved to = resolve(operation.toPath);
    if (const auto* refused = std::get_if<FileEditResult>(&to))
        co_return *refused;
    const GatePath source = std::get<GatePath>(from);
    const GatePath target = std::get<GatePath>(to);
    // Compares the spelling, not the key: "README.md" to "readme.md" passes this check even where
    // both have one key, while a rename to the identical spelling is refused.
    if (source.relativePath == target.relativePath)
        co_return FileEditRejected{FileEditRejection::samePath, source.relativePath + QStringLiteral(" — from 과 to 가 같다(R5-2)"),
                                   source.relativePath};
    // A rename that only changes letter case on a volume that folds case, or only the Unicode form.
    const bool sameKey = source.key == target.key;

    const GateObservation seen = observe(source);
    switch (seen.kind) {
    case ObservationKind::absent:
        co_return FileEditRejected{FileEditRejection::absentSource, source.relativePath + QStringLiteral(" 에 파일이 없다 — 부재→부재(R5-1)"),
                                   source.relativePath};
    case ObservationKind::notRegular: co_return notRegular(source.relativePath, QStringLiteral("(R5-3)"));
    case ObservationKind::directory: co_return co_await renameDirectory(source, target, sameKey, context);
    case ObservationKind::regular: break;
    }
    // When both names share a key, a look at the target may find the source itself, so the
    // occupancy check would refuse a plain change of letter case.
    if (!sameKey) {
        if (auto occupied = rejectIfOccupied(target))
            co_return *occupied;
    }
    // A rename keeps the contents, so the after hash equals the before hash. The after bytes stay
    // unset because nothing has to be staged; the old path reaches the record through the source.
    QList<PlannedEdit> edits(1, PlannedEdit{source, target, seen.bytes, seen.hash, std::nullopt, seen.hash, {}});
    co_return co_await commit(context, std::move(edits));
}

// Returns nothing when the target is free. Only the entry's type is looked at, its contents are
// not read, and folders count as occupied just as files do.
std::optional<FileEditResult> FileWorkspaceGate::rejectIfOccupied(const GatePath& target) const
{
    switch (disk_.status(target.relativePath).type) {
    case posix::EntryType::absent: return std::nullopt;
    case posix::EntryType::file:
    case posix::EntryType::directory:
        return FileEditRejected{FileEditRejection::targetExists,
                                target.relativePath
                                    + QStringLiteral(" 에 이미 무엇인가 있다 — 덮어쓰는 이름변경은 거부한다. 먼저 delete(to) 를 내면 삭제 스냅샷이 따로 남는다(R5-2)"),
                                target.relativePath};
    default: return notRegular(target.relativePath, QStringLiteral("(R5-3)"));
    }
}

FileWorkspaceGate::FileList FileWorkspaceGate::listRegularFiles(const GatePath& folder) const
{
    const QList<BeneathRoot::Entry> entries = disk_.listRecursively(folder.relativePath);
    // The whole listing is checked for types before any file is resolved, so one link or device
    // deep in the tree refuses the folder operation while nothing has been planned.
    for (const BeneathRoot::Entry& entry : entries) {
        if (entry.type != posix::EntryType::directory && entry.type != posix::EntryType::file)
            return notRegular(entry.relativePath, QStringLiteral(" — 디렉터리 분해 중 하나라도 걸리면 전체를 거부한다(R5-3)"));
    }
    QList<GatePath> files;
    for (const BeneathRoot::Entry& entry : entries) {
        if (entry.type != posix::EntryType::file)
            continue;
        const Resolved resolved = resolve(entry.relativePath);
        if (const auto* refused = std::get_if<FileEditResult>(&resolved))
            return *refused;
        files.append(std::get<GatePath>(resolved));
    }
    if (files.isEmpty())
        return FileEditRejected{FileEditRejection::absentSource,
                                folder.relativePath + QStringLiteral(" 아래에 파일이 없다 — 스냅샷의 주어는 파일이며 빈 디렉터리는 추적하지 않는다(R5-1·R5-3)"),
                                folder.relativePath};
    // Edits are planned in this order and records are numbered in the order of the edits, so
    // sorting makes the sequence numbers of a folder operation independent of the order in which
    // the disk lists its entries.
    std::sort(files.begin(), files.end(), [](const GatePath& a, const GatePath& b) { return a.relativePath < b.relativePath; });
    return files;
}

// Turns a folder into one edit per file and commits them together: three files give one journal
// and three records with consecutive numbers. The contents of all files are read into memory
// before the commit starts, and the emptied folders go only after it has succeeded.
QCoro::Task<FileEditResult> FileWorkspaceGate::deleteDirectory(GatePath folder, core::FileEditContext context)
{
    const FileList listed = listRegularFiles(folder);
    if (const auto* refused = std::get_if<FileEditResult>(&listed))
        co_return *refused;
    QList<PlannedEdit> edits;
    for (const GatePath& file : std::get<QList<GatePath>>(listed)) {
        QByteArray bytes = disk_.read(file.relativePath);
        core::ContentHash hash = core::ContentHash::ofBytes(bytes);
        edits.append(PlannedEdit{std::nullopt, file, std::move(bytes), std::move(hash), std::nullopt, std::nullopt, {}});
    }
    // The guard is taken before the suspension and checked after it, because the gate may be
    // destroyed while the commit waits and removeEmptyFolders uses its members.
    const varnel::LifetimeGuard alive = lifetime_.guard();
    const FileEditApplied applied = co_await commit(context, std::move(edits));
    alive.check();
    removeEmptyFolders(folder.relativePath);
    co_return applied;
}

// Works in two ways. With different keys each file is resolved, checked and moved on its own, and
// the emptied source folders are removed afterwards. With the same key the folder moves in one
// step and the files still get a record each.
QCoro::Task<FileEditResult> FileWorkspaceGate::renameDirectory(GatePath source, GatePath target, bool sameKey,
                                                               core::FileEditContext context)
{
    if (!sameKey) {
        if (auto occupied = rejectIfOccupied(target))
            co_return *occupied;
    }
    const FileList listed = listRegularFiles(source);
    if (const auto* refused = std::get_if<FileEditResult>(&listed))
        co_return *refused;
    QList<PlannedEdit> edits;
    for (const GatePath& file : std::get<QList<GatePath>>(listed)) {
        // Cuts the source folder and its slash off the path: for source "src/a", "src/a/b/c.txt"
        // leaves "b/c.txt", which is then put under the target folder.
        const QString inner = file.relativePath.mid(source.relativePath.size() + 1);
        PlannedEdit edit;
        edit.source = file;
        if (sameKey) {
            const QString relative = target.relativePath + QLatin1Char('/') + inner;
            // The path is put together from the already resolved folder, and its key comes from
            // the normalizer of the history chains, so it is comparable with the keys used there.
            edit.target = GatePath{target.absolutePath + QLatin1Char('/') + inner, relative, chains_.normalizer().normalize(relative)};
            // The whole folder moves in the first step; the later records describe what it carried.
            if (edits.isEmpty())
                edit.mutation = [this, from = source.relativePath, to = target.relativePath](QList<QString>& changed) {
                    // Runs as the mutation of edit 0. With three files, edits 1 and 2 change
                    // nothing on disk, yet each still passes through the commit loop and gets its
                    // record. Both parents are reported because the old and the new name are
                    // entries of those folders.
                    disk_.rename(from, to);
                    changed << parentOf(from) << parentOf(to);
                };
            else
                edit.mutation = [](QList<QString>&) {};
        } else {
            const Resolved resolved = resolve(target.relativePath + QLatin1Char('/') + inner);
            if (const auto* refused = std::get_if<FileEditResult>(&resolved))
                co_return *refused;
            edit.target = std::get<GatePath>(resolved);
            // The target folder was free a moment ago, but each file's own target is checked as
            // well, since any one of them being taken must refuse the rename before the commit
            // begins.
            if (auto occupied = rejectIfOccupied(edit.target))
                co_return *occupied;
        }
        edit.beforeBytes = disk_.read(file.relativePath);
        edit.beforeHash = core::ContentHash::ofBytes(*edit.beforeBytes);
        edit.afterHash = edit.beforeHash;
        edits.append(std::move(edit));
    }
    const varnel::LifetimeGuard alive = lifetime_.guard();
    const FileEditApplied applied = co_await commit(context, std::move(edits));
    alive.check();
    // After a same-key move the old spelling may name the folder that was just moved, so the
    // cleanup is left out there.
    if (!sameKey)
        removeEmptyFolders(source.relativePath);
    co_return applied;
}

// ---- commit --------------------------------------------------------------------------------------

QCoro::Task<qint64> FileWorkspaceGate::openCursor(core::FileEditContext context)
{
    const QString& task = requireSafeSegment(context.taskId(), QStringLiteral("taskId"));
    auto cached = tails_.constFind(task);
    TaskTail tail;
    if (cached != tails_.constEnd()) {
        tail = *cached;
    } else {
        const varnel::LifetimeGuard alive = lifetime_.guard();
        const QList<SnapshotRecord> chain = co_await chains_.snapshotsOfTask(task);
        alive.check();
        if (!chain.isEmpty())
            tail = TaskTail{chain.last().seq, chain.last().attempt, true};
        // A leftover journal may still file records beyond the end of the chain. If the chain ends
        // at 4 and such a journal reaches 6, the next number is 7, so the numbers 5 and 6 are not
        // given out twice.
        const auto reserved = reservedTails_.constFind(task);
        if (reserved != reservedTails_.constEnd() && (!tail.exists || reserved->seq > tail.seq))
            tail = *reserved;
        tails_.insert(task, tail);
    }
    // An equal attempt continues the sequence and a higher one does too; a lower one is a caller's
    // error and is raised before the commit has written anything.
    if (tail.attempt > context.attempt())
        throw varnel::InvalidArgumentError(
            QStringLiteral("attemptNo"), QString::number(context.attempt()),
            QStringLiteral("직전 스냅샷의 attempt(%1)보다 작다 — 순번은 시도를 가로질러 단조 증가한다").arg(tail.attempt));
    co_return tail.exists ? tail.seq + 1 : 0;
}

// Carries out one edit and adds each folder whose entries changed to the list that the second wait
// flushes. The order of the branches matters: a folder rename has both a mutation and a source,
// and must take the mutation.
QCoro::Task<void> FileWorkspaceGate::mutate(const PlannedEdit& edit, StagedReplace* staged, QList<QString>& changedFolders)
{
    const QString reported = disk_.absoluteOf(edit.target.relativePath);
    const QString folder = parentOf(edit.target.relativePath);
    // A busy file is tried again after a pause: each try first checks that the gate is still there.
    const varnel::LifetimeGuard alive = lifetime_.guard();
    if (edit.mutation) {
        edit.mutation(changedFolders);
    } else if (edit.source) {
        // Folders created on the way are reported as changed too, so that their own entries are
        // flushed together with the renamed file's.
        disk_.createDirectories(folder, &changedFolders);
        // The target was free when planned; one created since is a conflict, never overwritten.
        // A same-key rename finds its own source there on a volume that folds case.
        const bool replace = edit.source->key == edit.target.key;
        // The liveness check stands inside the retried step because a pause between tries can
        // outlast the gate, and the next try would use its disk handle.
        co_await runWithReplaceRetry(reported, [&] {
            alive.check();
            disk_.rename(edit.source->relativePath, edit.target.relativePath, replace);
        }, timers_);
        // A move takes an entry out of one folder and puts one into another, and both changes must
        // be on disk before the record is filed. When both are the same folder, the commit drops
        // the duplicate.
        changedFolders << parentOf(edit.source->relativePath) << folder;
    } else if (staged) {
        co_await runWithReplaceRetry(reported, [&] {
            alive.check();
            disk_.commitStaged(*staged);
        }, timers_);
        changedFolders << folder;
    } else {
        co_await runWithReplaceRetry(reported, [&] {
            alive.check();
            disk_.remove(edit.target.relativePath);
        }, timers_);
        changedFolders << folder;
    }
}

void FileWorkspaceGate::removeEmptyFolders(const QString& relativeFolder) const
{
    // The files are gone and filed; folders left behind are only untidy, so a failure to remove them
    // must not turn the applied change into a reported failure.
    try {
        disk_.removeTreeOfFolders(relativeFolder);
    } catch (const varnel::FileSystemError&) {
    }
}

void FileWorkspaceGate::notify(GateCommitStep step, int index) const
{
    if (observer_)
        observer_(step, index);
}

void FileWorkspaceGate::trace(GateSyncEventKind kind, const QString& path) const
{
    if (syncObserver_)
        syncObserver_(GateSyncEvent{kind, path});
}

// The observer hears of the entries after the flush has returned, one event each and then a single
// event that closes the wait. A flush that throws reports nothing.
void FileWorkspaceGate::flush(SyncBatch& batch, int barrier) const
{
    const QList<SyncEntry> done = batch.flush();
    if (!syncObserver_)
        return;
    for (const SyncEntry& entry : done)
        syncObserver_(GateSyncEvent{GateSyncEventKind::synced, entry.path, entry.kind, entry.barrier});
    syncObserver_(GateSyncEvent{GateSyncEventKind::flushed, {}, SyncKind::data, barrier});
}

namespace {

// Builds a new batch from copies of the entries, so the caller's list survives a flush that fails
// and can be tried again. Each entry keeps its barrier number.
SyncBatch batchOf(const QList<SyncEntry>& entries)
{
    SyncBatch batch;
    for (const SyncEntry& entry : entries) {
        if (entry.kind == SyncKind::folder)
            batch.addFolder(entry.path, entry.barrier);
        else
            batch.addData(entry.path, entry.barrier);
    }
    return batch;
}

} // namespace

// Records are flushed before their journals are removed, since until then the journal is what lets
// recovery file them again. If the flush throws, both pending lists are left as they were and a
// later call repeats the work.
void FileWorkspaceGate::settleNow()
{
    if (pendingJournals_.isEmpty())
        return;
    SyncBatch batch = batchOf(pendingRecords_);
    flush(batch, 3);
    pendingRecords_.clear();
    removeSettledJournals();
}

void FileWorkspaceGate::removeSettledJournals()
{
    // The list is emptied before the loop starts, so a journal that could not be removed is not
    // tried again by this gate's later flushes.
    for (const QString& opId : std::exchange(pendingJournals_, {})) {
        // The operation was answered long ago: a journal that cannot go now is judged
        // `alreadyRecorded` and removed by the next reconciliation instead.
        try {
            posix::removeFile(journals_.fileOf(opId));
        } catch (const varnel::FileSystemError&) {
            continue;
        }
        trace(GateSyncEventKind::journalRemoved, journals_.fileOf(opId));
    }
}

// Each commit raises the counter, also when a sleeper is already waiting; the changed count is how
// that sleeper learns that it must wait another round.
void FileWorkspaceGate::scheduleIdleFlush()
{
    ++commits_;
    if (idleWaiting_)
        return;
    idleWaiting_ = true;
    varnel::detach(idleFlush(), QStringLiteral("Flushing the gate's last records"));
}

QCoro::Task<void> FileWorkspaceGate::idleFlush()
{
    const varnel::LifetimeGuard alive = lifetime_.guard();
    // One sleeper at a time: it sleeps again while commits keep coming. A gate destroyed meanwhile
    // has flushed on its way out.
    quint64 seen;
    // With a pause of 50 ms, a commit at 0 starts the sleeper and one at 30 ms changes the count.
    // The wake-up at 50 sees the difference and sleeps again; the one at 100 finds the count
    // unchanged and flushes.
    do {
        seen = commits_;
        co_await timers_.sleep(kIdleFlush);
        if (!alive.alive())
            co_return;
    } while (seen != commits_);
    // Cleared before the flush is queued, so a commit that gets in first starts a sleeper of its
    // own for its records.
    idleWaiting_ = false;
    co_await settle();
}

// Expects edits that are already resolved and checked. It goes through two phases with different
// failure rules: until the first flush returns no target has changed and everything can be
// discarded; after that a failure may leave some files changed, and the journal decides what
// becomes of them.
QCoro::Task<FileEditApplied> FileWorkspaceGate::commit(core::FileEditContext context, QList<PlannedEdit> edits)
{
    const QString task = context.taskId();
    const varnel::LifetimeGuard alive = lifetime_.guard();
    qint64 next = co_await openCursor(context);
    alive.check();
    const varnel::Timestamp now = varnel::nowTimestamp();
    QList<SnapshotRecord> records;
    // The records are complete before the disk is touched, because the journal must hold exactly
    // what will be filed. With the next number 5 and two edits, task "t" gets "t-5" and "t-6",
    // both with the same time.
    for (const PlannedEdit& edit : edits) {
        SnapshotRecord record;
        record.snapshotId = task + QLatin1Char('-') + QString::number(next);
        record.taskId = task;
        record.seq = next++;
        record.attempt = context.attempt();
        record.path = edit.target.relativePath;
        record.base = edit.beforeHash;
        record.result = edit.afterHash;
        if (edit.source)
            record.prev = edit.source->relativePath;
        record.ts = IsoInstant::local(now);
        records.append(std::move(record));
    }

    // First wait: blobs, the journal and the new contents, with the names that point at them, and
    // the records of the commit before this one.
    SyncBatch first;
    for (const PlannedEdit& edit : edits) {
        // A write of an existing file stores both contents, a creation only the new one, a delete
        // or rename only the old one. The flag is false for contents the store already held, so
        // the observer hears just of new blobs.
        for (const std::optional<QByteArray>& bytes : {edit.beforeBytes, edit.afterBytes}) {
            if (!bytes)
                continue;
            bool added = false;
            const core::ContentHash hash = blobs_.stage(*bytes, first, 1, &added);
            if (added)
                trace(GateSyncEventKind::stored, layout_.objectFile(hash));
        }
    }
    notify(GateCommitStep::blobsStored, 0);
    std::vector<std::optional<StagedReplace>> staged(size_t(edits.size()));
    const QString opId = newOpId();
    std::optional<QString> journalFile;
    // Resetting each entry makes a second call harmless. The commit loop also resets an entry once
    // its contents are in place, so a later failure discards only what is still waiting.
    const auto discardStaged = [&] {
        for (std::optional<StagedReplace>& replace : staged) {
            if (replace)
                disk_.discardStaged(*replace);
            replace.reset();
        }
    };
    try {
        // The journal first: a staging file that a kill leaves behind is then always named by a
        // journal, which start-up recovery reads to remove it.
        journalFile = journals_.stage(WriteJournal(opId, task, context.attempt(), now, records), first, 1);
        trace(GateSyncEventKind::journalled, *journalFile);
        for (qsizetype i = 0; i < edits.size(); ++i) {
            const PlannedEdit& edit = edits[i];
            // Deletes, renames and folder moves have no new contents to prepare; their slot stays
            // empty, and mutate receives a null pointer for them.
            if (edit.mutation || edit.source || !edit.afterBytes)
                continue;
            QList<QString> createdIn;
            const QString stagingName = stagingNameOf(edit.target.relativePath.mid(edit.target.relativePath.lastIndexOf(QLatin1Char('/')) + 1), opId);
            co_await runWithReplaceRetry(disk_.absoluteOf(edit.target.relativePath), [&] {
                alive.check();
                staged[size_t(i)] = disk_.stage(edit.target.relativePath, *edit.afterBytes, first, 1, &createdIn, stagingName);
            }, timers_);
            alive.check();
            for (const QString& folder : createdIn)
                disk_.addFolderTo(first, folder, 1);
            trace(GateSyncEventKind::staged, staged[size_t(i)]->stagingPath);
        }
        // The records of the previous commit share this flush, which saves them a wait of their
        // own. They are copied into the batch, so if the flush fails the pending list still holds
        // them.
        SyncBatch previous = batchOf(pendingRecords_);
        first.take(previous);
        flush(first, 1);
    } catch (...) {
        // Nothing has changed: the staged contents and this journal go, the pending records stay.
        discardStaged();
        if (journalFile)
            ::unlink(QFile::encodeName(*journalFile).constData());
        throw;
    }
    // The order follows from the flush: only now do the new blobs count as confirmed, and only now
    // are the previous commit's records on disk, so that its journal may go.
    blobs_.confirmStaged();
    pendingRecords_.clear();
    removeSettledJournals();
    notify(GateCommitStep::journalWritten, 0);

    QList<core::AppliedEdit> applied;
    QList<QString> changedFolders;
    SyncBatch filed;
    std::exception_ptr failure;
    try {
        // All files change before the first record is filed, which lets one flush cover the
        // folders of the whole operation instead of one flush per file.
        for (qsizetype i = 0; i < edits.size(); ++i) {
            std::optional<StagedReplace>& replace = staged[size_t(i)];
            co_await mutate(edits[i], replace ? &*replace : nullptr, changedFolders);
            alive.check();
            replace.reset();
            notify(GateCommitStep::fileChanged, int(i));
        }
        // Second wait: the changed folders, before any record says the change happened.
        changedFolders.removeDuplicates();
        SyncBatch second;
        for (const QString& folder : changedFolders) {
            trace(GateSyncEventKind::changed, disk_.absoluteOf(folder));
            disk_.addFolderTo(second, folder, 2);
        }
        flush(second, 2);
        // Filing only adds the written files to the third batch; their flush is left to the next
        // commit or the idle flush. The cached tail moves with each record, so it matches what has
        // been filed so far.
        for (qsizetype i = 0; i < records.size(); ++i) {
            for (const QString& file : chains_.appendDeferred(records[i], filed, 3))
                trace(GateSyncEventKind::filed, file);
            tails_.insert(task, TaskTail{records[i].seq, records[i].attempt, true});
            applied.append(appliedEditOf(records[i]));
            notify(GateCommitStep::recordFiled, int(i));
        }
    } catch (...) {
        // The exception is kept and handled below because a catch block may not contain co_await,
        // and the recovery has to be awaited.
        failure = std::current_exception();
    }
    if (failure) {
        // A gate destroyed meanwhile leaves the journal to the next gate of the root.
        if (!alive.alive())
            std::rethrow_exception(failure);
        discardStaged();
        if (isOrdinaryFailure(failure)) {
            // What was changed and filed is flushed before recovery judges it; then the journal just
            // written is judged at once: what was changed is filed, the rest discarded, so an
            // ordinary failure leaves nothing blocked that the disk can settle.
            try {
                // The second flush may not have been reached, so the folders changed so far are
                // flushed here along with any records already filed. An error in this step is
                // swallowed so that the caller still gets the original failure.
                SyncBatch rescue;
                for (const QString& folder : changedFolders)
                    disk_.addFolderTo(rescue, folder, 2);
                rescue.take(filed);
                flush(rescue, 2);
            } catch (...) {
            }
            // Recovery may file some of this commit's records or discard them, so the cached end
            // of the chain can no longer be relied on; the next commit reads the chain again.
            forgetTask(task);
            try {
                co_await reconcileWriteJournals();
            } catch (...) {
            }
        }
        // The original failure is raised even if recovery has filed every change, so a caller must
        // not take an exception as proof that the files are unchanged.
        std::rethrow_exception(failure);
    }
    // The answer goes out before these records are flushed. Until that flush the journal stays on
    // disk, and both lists grow together so that settling one covers the other.
    pendingRecords_.append(filed.entries());
    pendingJournals_.append(opId);
    scheduleIdleFlush();
    co_return FileEditApplied{applied};
}

} // namespace varnel::workspace
