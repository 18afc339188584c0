/*
 * Puts edits, reviews and settling of one workspace root through runSerially, with the Now methods
 * doing the work inside a turn. Preparation clears what killed writes left, replays write journals
 * and reserves the paths of pending rollbacks; resolve then turns those reservations into
 * conflicts. A review records what each path held, and a reviewed apply observes the paths again
 * and goes on only when nothing differs. Coroutines take a lifetime guard before they suspend and
 * check it before they touch members again, since the gate may be destroyed meanwhile.
 */
#include "workspace/gate/workspace_file_gate.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/domain/test_file_protection.h"
#include "workspace/gate/workspace_gates.h"
#include "workspace/gate/workspace_review_changed.h"
#include "workspace/journal/human_write_note.h"
#include "workspace/journal/rollback_journal_store.h"
#include "workspace/recovery/write_journal_recovery.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace varnel::workspace {

namespace posix = varnel::posix;
using core::FileEditConflict;
using core::FileEditConflictKind;
using core::FileEditOperation;
using core::FileEditResult;
using core::PathObservation;

namespace {

// Counts from 1 and gives each gate of the process its own number, so a review made by an earlier
// gate of the same root does not match a later one. The counter is not atomic, so gates must be
// built on one thread.
quint64 nextSerial()
{
    static quint64 last = 0;
    return ++last;
}

// Canonical root → its living gate. Touched only on the main event loop.
QHash<QString, FileWorkspaceGate*>& liveGates()
{
    static QHash<QString, FileWorkspaceGate*> table;
    return table;
}

} // namespace

// The table holds raw pointers and keeps no gate alive; the returned shared pointer does. The gate
// must already be owned by a shared_ptr, otherwise shared_from_this throws. The root is compared
// as text with the resolver's real root, so pass the resolved form.
std::shared_ptr<FileWorkspaceGate> WorkspaceGates::existing(const QString& canonicalRoot)
{
    FileWorkspaceGate* gate = liveGates().value(canonicalRoot);
    return gate ? gate->shared_from_this() : nullptr;
}

// The later initialisers read layout_ and chains_ rather than the parameters, which have been
// moved from by then. Members are initialised in the order the class declares them, so these two
// must be declared before resolver_, disk_ and journals_.
FileWorkspaceGate::FileWorkspaceGate(BlobStore blobs, VarnelLayout layout, SnapshotChainStore chains, GateHooks hooks,
                                     BeneathRoot::Mode diskMode)
    : blobs_(std::move(blobs)), layout_(std::move(layout)), chains_(std::move(chains)),
      resolver_(layout_.root(), chains_.normalizer()), disk_(resolver_.realRoot(), diskMode), journals_(layout_),
      serial_(nextSerial()), observer_(std::move(hooks.commit)), syncObserver_(std::move(hooks.sync)),
      timers_(hooks.timers ? *hooks.timers : varnel::RealTimerSource::instance())
{
    // Two gates of one root would hand out the same sequence numbers and judge each other's
    // journals as leftovers.
    if (liveGates().contains(resolver_.realRoot()))
        throw varnel::StateError(QStringLiteral("the workspace root already has a file gate: ") + resolver_.realRoot());
    // Registered only after the check has passed. A constructor that throws runs no destructor, so
    // a refused second gate cannot remove the entry of the living one.
    liveGates().insert(resolver_.realRoot(), this);
}

FileWorkspaceGate::~FileWorkspaceGate()
{
    // Ended first, so that coroutines still suspended find out at their next check instead of
    // using members that are being torn down.
    lifetime_.end();
    liveGates().remove(resolver_.realRoot());
    try {
        // An exception leaving a destructor would terminate the process, so a failed settle has to
        // be caught here.
        settleNow();
    } catch (const std::exception&) {
        // The journals stay; the next gate of the root settles them.
    }
}

QCoro::Task<void> FileWorkspaceGate::settle()
{
    // The captures of a coroutine lambda live in the lambda object and not in the coroutine frame,
    // so runSerially must keep the callable until its task has finished.
    return runSerially<void>([this]() -> QCoro::Task<void> {
        settleNow();
        co_return;
    });
}

QCoro::Task<FileEditResult> FileWorkspaceGate::apply(FileEditOperation operation, core::FileEditContext context)
{
    return runSerially<FileEditResult>([this, operation, context]() { return applyNow(operation, context); });
}

QCoro::Task<WorkspaceFileReview> FileWorkspaceGate::review(FileEditOperation operation)
{
    // The operation is copied here, before queuing, so the caller may reuse its buffer at once.
    return runSerially<WorkspaceFileReview>([this, operation]() { return reviewNow(operation); });
}

QCoro::Task<FileEditResult> FileWorkspaceGate::applyReviewed(WorkspaceFileReview review, core::FileEditContext context,
                                                             std::function<QCoro::Task<void>()> beforeApply)
{
    // beforeApply travels into the same turn as the comparison and the write, so it runs when the
    // turn comes and not when the call is queued.
    return runSerially<FileEditResult>(
        [this, review, context, beforeApply]() { return applyReviewedNow(review, context, beforeApply); });
}

// ---- preparation and reconciliation -------------------------------------------------------------

QCoro::Task<void> FileWorkspaceGate::prepareOnFirstUse()
{
    const varnel::LifetimeGuard alive = lifetime_.guard();
    if (prepared_)
        co_return;
    // Write journals are settled before rollback journals are read. The flag at the end is set
    // only when all steps succeeded: an exception on the way leaves it false and the next call
    // starts over, so each step must bear being repeated.
    removeJournalStagingLeftovers();
    removeHumanWriteLeftovers();
    co_await reconcileWriteJournals();
    alive.check();
    const RollbackJournalStore rollbackJournals(layout_);
    const RollbackJournalScan scan = co_await rollbackJournals.pending();
    alive.check();
    for (const RollbackJournal& journal : scan.journals) {
        // A path shared with an earlier journal stays with that journal; every other path of this
        // one is still reserved, so no file of any pending rollback is open to agent writes.
        QList<QString> keys;
        for (const QString& path : journal.paths()) {
            const QString key = chains_.normalizer().normalize(path);
            // tryBegin refuses a whole list because of one foreign key, so foreign keys are
            // filtered out first. If one journal holds x and a later one lists x and y, the later
            // one asks for y alone and gets it.
            const std::optional<QString> holder = rollbacks_.excludingOp(key);
            if (!holder || *holder == journal.opId())
                keys.append(key);
        }
        if (!keys.isEmpty())
            rollbacks_.tryBegin(journal.opId(), keys);
    }
    prepared_ = true;
}

// Drops the two-character prefix of the id: a.txt with w-7f gives .a.txt.varnel-tmp-7f.
// removeStagingLeftovers rebuilds the same name from a journal, so a changed format would no
// longer match files staged before the change.
QString FileWorkspaceGate::stagingNameOf(const QString& fileName, const QString& opId)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".varnel-tmp-") + opId.mid(2);
}

QCoro::Task<void> FileWorkspaceGate::removeStagingLeftovers()
{
    // Only a staging file named after a journal's op id, beside a target the journal writes, and
    // owned by this user is the gate's: a commit writes its journal before it stages anything, so
    // whatever a killed commit staged is named by a journal found here. Leftovers are only untidy,
    // so a failure to remove one never stops the recovery.
    const varnel::LifetimeGuard alive = lifetime_.guard();
    WriteJournalScan scan;
    try {
        scan = co_await journals_.pending();
    } catch (const varnel::FileSystemError&) {
        co_return;
    }
    alive.check();
    for (const WriteJournal& journal : scan.journals) {
        // stagingNameOf cuts two characters without looking at them, so an id with another prefix
        // would yield a name that belongs to no commit.
        if (!journal.opId().startsWith(QLatin1String("w-")))
            continue;
        for (const SnapshotRecord& record : journal.records()) {
            if (!record.result || record.prev)
                continue;
            // Resolved afresh, because links and folders may have changed since the journal was
            // written; a path that is refused now is skipped.
            const auto resolved = resolver_.resolveStructurally(record.path);
            const GatePath* target = std::get_if<GatePath>(&resolved);
            if (!target)
                continue;
            // For src/a.txt the slash is at 3, giving the folder part src/ and the name a.txt.
            // Without a slash the index is -1, so left(0) is empty and mid(0) is the whole name.
            const qsizetype slash = target->relativePath.lastIndexOf(QLatin1Char('/'));
            const QString staging = target->relativePath.left(slash + 1)
                + stagingNameOf(target->relativePath.mid(slash + 1), journal.opId());
            try {
                disk_.removeOwnFile(staging);
            } catch (const varnel::FileSystemError&) {
            }
        }
    }
}

namespace {

// Removes this user's regular files in one of the metadata folders whose names `isStaging` accepts.
template <class IsStaging>
void removeOwnStagingFilesIn(const QString& folder, IsStaging isStaging)
{
    // The handler encloses the loop, so the first failure ends the pass over this folder and the
    // names after it stay for a later preparation.
    try {
        // Looked at without following links, so a missing folder, or a link in its place, ends the
        // pass before anything is listed.
        if (posix::statNoFollow(folder).type != posix::EntryType::directory)
            return;
        const BeneathRoot files(folder);
        for (const QString& name : posix::listNames(folder)) {
            if (isStaging(name))
                files.removeOwnFile(name);
        }
    } catch (const varnel::FileSystemError&) {
    }
}

// What a save's note may name: a path below the root whose last part is the hidden staging sibling
// of a file with the note's id.
bool isHumanStagingPath(const QString& staging, const QString& id)
{
    // Splitting always yields at least one part, so last() below is valid. An empty text, a
    // leading slash or a doubled slash produces an empty part and is refused.
    const QStringList parts = staging.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    const QString suffix = QStringLiteral(".varnel-tmp-") + id;
    // The length test demands a file name between the leading dot and the suffix. For id 5 the
    // suffix has 13 characters, so .varnel-tmp-5 (13) and ..varnel-tmp-5 (14) are refused while
    // .a.varnel-tmp-5 (15) passes.
    return parts.last().startsWith(QLatin1Char('.')) && parts.last().endsWith(suffix) && parts.last().size() > suffix.size() + 1;
}

} // namespace

void FileWorkspaceGate::removeJournalStagingLeftovers() const
{
    // A journal is written whole under a staging name and renamed into place; so is the edit-lock file.
    removeOwnStagingFilesIn(layout_.writeJournalDir(), [](const QString& name) {
        // The .json test keeps finished journals, even one whose name happens to contain the
        // staging marker.
        return name.contains(QLatin1String(".varnel-tmp-")) && !name.endsWith(QLatin1String(".json"));
    });
    // Anchored at both ends and escaped, so the dots in the lock file's name match only dots and
    // other files of that folder are left alone. For a lock file named x.json it accepts
    // .x.json.varnel-tmp-1a-2b.
    static const QRegularExpression lockStaging(
        QStringLiteral("^\\.%1\\.varnel-tmp-[0-9a-f]+-[0-9a-f]+$").arg(QRegularExpression::escape(QFileInfo(layout_.editLocksFile()).fileName())));
    removeOwnStagingFilesIn(QFileInfo(layout_.editLocksFile()).path(),
                            [](const QString& name) { return lockStaging.match(name).hasMatch(); });
}

void FileWorkspaceGate::removeHumanWriteLeftovers() const
{
    // A save runs whole in one turn of the root's lane, so a note the gate finds when it prepares is
    // a killed save's. A note whose sibling cannot be removed now stays for the next start.
    try {
        for (const HumanWriteNote& note : humanWriteNotes(layout_)) {
            try {
                // The sibling goes before its note, because the note is the only record of the
                // sibling's name. A note whose path fails the check is dropped without deleting
                // any file it names.
                if (isHumanStagingPath(note.staging, note.id))
                    disk_.removeOwnFile(note.staging);
                removeHumanWriteNote(layout_, note.id);
            } catch (const varnel::FileSystemError&) {
            }
        }
    } catch (const varnel::FileSystemError&) {
    }
}

QCoro::Task<QList<WriteRecoveryReport>> FileWorkspaceGate::reconcileWriteJournals()
{
    // Recovery would find the pending records filed and remove their journals: flush them first.
    settleNow();
    const varnel::LifetimeGuard alive = lifetime_.guard();
    // Must come before the replay: leftovers are found through the journals, and the replay
    // removes those it settles.
    co_await removeStagingLeftovers();
    alive.check();
    WriteJournalRecovery recovery(layout_, chains_);
    const QList<WriteRecoveryReport> reports = co_await recovery.replay();
    alive.check();
    // Rebuilt from this replay's reports, so a path whose journal has been settled since the last
    // pass becomes writable again.
    recoveryPending_.clear();
    QSet<QString> unsettled;
    for (const WriteRecoveryReport& report : reports) {
        if (report.corrupt())
            continue;
        if (!report.resolved()) {
            unsettled.insert(report.opId());
            for (const QString& path : report.paths()) {
                // A path the normalizer finds invalid has no key to reserve, and
                // resolveStructurally refuses it anyway.
                if (!chains_.normalizer().invalidReasonOf(path))
                    recoveryPending_.insert(chains_.normalizer().normalize(path));
            }
        } else if (report.appendedAny() && report.taskId()) {
            // The recovery appended records to this task's chain, so the tail remembered for it is
            // out of date.
            tails_.remove(*report.taskId());
        }
    }

    // For tasks with unsettled journals, collects the highest sequence number those journals
    // claim, so that it stays reserved although the records may not be in the chain.
    QHash<QString, TaskTail> reserved;
    if (!unsettled.isEmpty()) {
        const WriteJournalScan scan = co_await journals_.pending();
        alive.check();
        for (const WriteJournal& journal : scan.journals) {
            if (!unsettled.contains(journal.opId()))
                continue;
            for (const SnapshotRecord& record : journal.records()) {
                TaskTail& tail = reserved[record.taskId];
                // Journals may come in any order: records with seq 6 and then 4 of one task leave
                // 6. The exists test lets the first record replace the default entry that
                // operator[] has just made, whatever its number.
                if (!tail.exists || record.seq > tail.seq)
                    tail = TaskTail{record.seq, record.attempt, true};
            }
        }
    }
    // Covers the old and the new reservations: a task that has just lost its reservation needs its
    // tail worked out again as much as one that has just gained one. It must run before
    // reservedTails_ is replaced.
    for (const QString& task : reservedTails_.keys() + reserved.keys())
        tails_.remove(task);
    reservedTails_ = std::move(reserved);
    co_return reports;
}

// ---- resolution and observation ------------------------------------------------------------------

std::optional<core::FileEditHeldForApproval> FileWorkspaceGate::heldForApproval(const FileEditOperation& operation) const
{
    // Keyed by the text as requested, because the protection check asks about paths in that form
    // while the disk needs the resolved one.
    QHash<QString, QString> relativeOf;
    for (const QString& path : core::operationPaths(operation)) {
        const auto resolved = resolver_.resolveStructurally(path);
        const GatePath* gatePath = std::get_if<GatePath>(&resolved);
        if (!gatePath)
            return std::nullopt; // its own resolution refuses it
        relativeOf.insert(path, gatePath->relativePath);
    }
    // Counts only a regular file as existing; a folder, a link, or a path that is not among the
    // operation's own answers false.
    const auto exists = [&](const QString& path) {
        const auto it = relativeOf.constFind(path);
        return it != relativeOf.constEnd()
            && posix::statNoFollow(layout_.root() + QLatin1Char('/') + *it).type == posix::EntryType::file;
    };
    if (!core::TestFileProtection::requiresApproval(operation, exists))
        return std::nullopt;
    // Names only the operation's first path, even when the operation touches several.
    return core::FileEditHeldForApproval{
        {relativeOf.value(core::firstPath(operation))},
        QStringLiteral("기존 테스트 파일의 변경은 사람의 명시적 승인 없이 적용되지 않는다 (C-05 / AC-11 — 변경의 성격을 판정하지 않는다)")};
}

FileWorkspaceGate::Resolved FileWorkspaceGate::resolve(const QString& input) const
{
    auto resolved = resolver_.resolveStructurally(input);
    if (const auto* rejected = std::get_if<core::FileEditRejected>(&resolved))
        return FileEditResult(*rejected);
    const GatePath& path = std::get<GatePath>(resolved);
    // Rollbacks are asked before pending recoveries, so a key under both is reported as
    // rollbackInProgress.
    if (const std::optional<QString> op = rollbacks_.excludingOp(path.key))
        return FileEditResult(FileEditConflict{
            FileEditConflictKind::rollbackInProgress,
            path.relativePath + QStringLiteral(" — 롤백 ") + *op + QStringLiteral(" 의 배타 구간에 걸려 있다 (rollback_in_progress, DD-11 8단계)"),
            path.relativePath});
    if (recoveryPending_.contains(path.key))
        return FileEditResult(FileEditConflict{
            FileEditConflictKind::recoveryPending,
            path.relativePath
                + QStringLiteral(" — 재기동 복구가 판정하지 못한 쓰기 저널이 남아 있다 (recovery_pending, DD-26). abandonWriteJournal 로 풀 수 있다"),
            path.relativePath});
    return path;
}

GateObservation FileWorkspaceGate::observe(const GatePath& path) const
{
    // The status does not follow a final link, so a link ends in the default case and is never
    // read. Status and read are separate looks at the disk: a file that vanishes between them
    // makes the read raise instead of being reported as absent.
    switch (disk_.status(path.relativePath).type) {
    case posix::EntryType::absent: return {ObservationKind::absent, {}, std::nullopt};
    case posix::EntryType::directory: return {ObservationKind::directory, {}, std::nullopt};
    case posix::EntryType::file: break;
    default: return {ObservationKind::notRegular, {}, std::nullopt};
    }
    QByteArray bytes = disk_.read(path.relativePath);
    // Hashed before the bytes are moved into the result. An empty file still gets a hash, which
    // sets it apart from an absent one.
    core::ContentHash hash = core::ContentHash::ofBytes(bytes);
    return {ObservationKind::regular, std::move(bytes), std::move(hash)};
}

namespace {

// Folds the four kinds into three outcomes: a regular file has a hash and true, an absent path no
// hash and true, a folder or other entry no hash and false. Without the flag, a folder would look
// like a free path.
PathObservation pathObservationOf(const GateObservation& seen, const std::optional<SnapshotRecord>& last)
{
    const std::optional<QString> lastId = last ? std::optional(last->snapshotId) : std::nullopt;
    if (seen.kind == ObservationKind::directory || seen.kind == ObservationKind::notRegular)
        return PathObservation{std::nullopt, false, lastId};
    return PathObservation{seen.hash ? std::optional(seen.hash->encoded()) : std::nullopt, true, lastId};
}

} // namespace

// Does not queue itself; applyReviewedNow awaits it inside the turn it already has.
QCoro::Task<PathObservation> FileWorkspaceGate::observeSerially(QString path)
{
    const auto resolved = resolver_.resolveStructurally(path);
    if (const auto* rejected = std::get_if<core::FileEditRejected>(&resolved))
        throw varnel::InvalidArgumentError(QStringLiteral("filePath"), path, QStringLiteral("실측할 수 없는 경로 — ") + rejected->message);
    const GatePath target = std::get<GatePath>(resolved);
    const varnel::LifetimeGuard alive = lifetime_.guard();
    // Awaited before the disk is read, so nothing suspends between the observation and the return,
    // and the bytes are as fresh as possible.
    const std::optional<SnapshotRecord> last = co_await chains_.globalLastSnapshotOf(target.relativePath);
    alive.check();
    co_return pathObservationOf(observe(target), last);
}

// ---- review and reviewed apply -------------------------------------------------------------------

QCoro::Task<WorkspaceFileReview> FileWorkspaceGate::reviewNow(FileEditOperation operation)
{
    const varnel::LifetimeGuard alive = lifetime_.guard();
    QList<WorkspaceReviewedPath> paths;
    for (const QString& requested : core::operationPaths(operation)) {
        const auto resolved = resolver_.resolveStructurally(requested);
        // One refused path, folder or special entry fails the whole review; no partial review is
        // returned.
        if (!std::holds_alternative<GatePath>(resolved))
            throw WorkspaceReviewChanged(QStringLiteral("허용되지 않은 파일 경로"));
        const GatePath target = std::get<GatePath>(resolved);
        const GateObservation seen = observe(target);
        if (seen.kind == ObservationKind::directory || seen.kind == ObservationKind::notRegular)
            throw WorkspaceReviewChanged(target.relativePath);
        const std::optional<SnapshotRecord> last = co_await chains_.globalLastSnapshotOf(target.relativePath);
        alive.check();
        // No content means the path was absent, while an empty array means an empty file.
        const std::optional<QByteArray> content = seen.kind == ObservationKind::regular ? std::optional(seen.bytes) : std::nullopt;
        paths.append({requested, target.relativePath, target.absolutePath, content, pathObservationOf(seen, last)});
    }
    co_return WorkspaceFileReview(serial_, std::move(operation), std::move(paths));
}

QCoro::Task<FileEditResult> FileWorkspaceGate::applyReviewedNow(WorkspaceFileReview review, core::FileEditContext context,
                                                                std::function<QCoro::Task<void>()> beforeApply)
{
    // Observations hold only for the gate that made them, so a review from another gate is refused
    // before the hook runs.
    if (review.gate() != serial_)
        throw WorkspaceReviewChanged(QStringLiteral("다른 작업 공간의 검토"));
    const varnel::LifetimeGuard alive = lifetime_.guard();
    if (beforeApply) {
        // Runs before the comparison, so whatever changes on disk while the hook is awaited is
        // caught below.
        co_await beforeApply();
        alive.check();
    }
    for (const WorkspaceReviewedPath& reviewed : review.paths()) {
        const auto resolved = resolver_.resolveStructurally(reviewed.requestedPath);
        const GatePath* now = std::get_if<GatePath>(&resolved);
        // The same text can resolve elsewhere once an ancestor link changes: if link/a.txt led to
        // /w/x/a.txt at review and to /w/y/a.txt now, the edit is refused even when both files
        // hold the same bytes.
        if (!now || now->absolutePath != reviewed.absolutePath || now->relativePath != reviewed.relativePath)
            throw WorkspaceReviewChanged(reviewed.relativePath);
        const PathObservation current = co_await observeSerially(reviewed.requestedPath);
        alive.check();
        // The observation includes the last snapshot id, so a file changed and then restored to
        // its old bytes by recorded writes still counts as changed.
        if (current != reviewed.observation)
            throw WorkspaceReviewChanged(reviewed.relativePath);
    }
    // Reached only after all paths have matched, so one stale path stops the operation before any
    // of it is applied. applyNow is called directly because this turn is already running.
    co_return co_await applyNow(review.operation(), context);
}

} // namespace varnel::workspace
