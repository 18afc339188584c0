/*
 * Grants path leases to edits, queues the requests that conflict, and mirrors the held set to a
 * JSON file. withLeases() turns paths into keys, is granted at once or waits in waiters_, then
 * runs the action and gives its leases back. Whatever frees keys while others wait must call
 * pump(), which moves waiters into held_, and must complete their handles afterwards. No two keys
 * in held_ overlap, because grants are made only after a conflict check against it. Code that
 * resumes after a wait checks the lifetime guard before touching members, since the registry may
 * be gone.
 */
#include "workspace/lock/file_edit_lock_registry.h"

#include "base/failures.h"
#include "base/json.h"
#include "base/posix_file.h"
#include "workspace/gate/atomic_replace.h"
#include "workspace/lock/edit_lease_revoked_exception.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <algorithm>

namespace varnel::workspace {

namespace {

Q_LOGGING_CATEGORY(logLeases, "varnel.edit_lease")

const QString sessionRequired = QStringLiteral(
    "편집 리스는 소유 세션을 요구한다 — 없으면 해제 트리거 1(세션 종료)이 그 리스를 영원히 찾지 못해 만드는 순간 유령 잠금이 된다 (DD-13)");
const QString restartReason = QStringLiteral("해제 트리거 3 — 앱 재기동");

QString sessionEndReason(const QString& sessionId)
{
    return QStringLiteral("해제 트리거 1 — 세션 ") + sessionId + QStringLiteral(" 종료");
}

// Equal, or one is a folder of the other: src conflicts with src/a.txt but not with src2 or src.txt.
bool conflicts(const QString& a, const QString& b)
{
    // Different texts of equal length cannot contain one another. Past this point the lengths
    // differ, so indexing the longer text at the shorter one's size stays in range.
    if (a.size() == b.size())
        return a == b;
    const QString& shorter = a.size() < b.size() ? a : b;
    const QString& longer = a.size() < b.size() ? b : a;
    return longer.startsWith(shorter) && longer.at(shorter.size()) == u'/';
}

bool overlaps(const QList<QString>& keys, const QList<QString>& others)
{
    return std::any_of(keys.cbegin(), keys.cend(), [&](const QString& key) {
        return std::any_of(others.cbegin(), others.cend(), [&](const QString& other) { return conflicts(key, other); });
    });
}

// Counts the entries of the `leases` object that persist() writes, one per key. A document without
// that object counts as 0, as does one that cannot be read or parsed.
int countPersistedLeases(const QString& file)
{
    try {
        const varnel::Json document = varnel::parseJson(varnel::posix::readFile(file), file);
        if (document.is_object() && document.contains("leases") && document["leases"].is_object())
            return int(document["leases"].size());
    } catch (const std::exception&) {
        // A mirror that cannot be read holds nothing worth counting.
    }
    return 0;
}

} // namespace

FileEditLockRegistry::FileEditLockRegistry(VarnelLayout layout, PathKeyNormalizer normalizer, const varnel::Clock& clock)
    : layout_(std::move(layout)), normalizer_(normalizer), clock_(clock) {}

QList<std::pair<QString, EditLease>> FileEditLockRegistry::heldLeases() const
{
    QList<std::pair<QString, EditLease>> leases;
    for (const Held& entry : held_)
        leases.append({entry.key, entry.lease});
    return leases;
}

QCoro::Task<void> FileEditLockRegistry::withLeases(QList<QString> paths, core::FileEditContext context,
                                                   std::function<QCoro::Task<void>()> action)
{
    const std::optional<QString>& sessionId = context.sessionId();
    // A missing session and an empty one are refused alike, before anything is queued or granted.
    if (!sessionId || sessionId->isEmpty())
        throw varnel::InvalidArgumentError(QStringLiteral("context.sessionId"), sessionId.value_or(QStringLiteral("null")),
                                         sessionRequired);
    const QList<QString> keys = leaseKeysOf(paths);

    const varnel::LifetimeGuard alive = lifetime_.guard();
    Grant granted;
    // Waiting requests count as well as held leases. If `a` is held and a request for `a` and `b`
    // is queued, a new request for `b` must queue too, or it would overtake the earlier one. A
    // request without paths overlaps nothing and goes straight through.
    if (conflictsWithHeld(keys) || std::any_of(waiters_.cbegin(), waiters_.cend(), [&](const Waiter& waiter) {
            return overlaps(keys, waiter.keys);
        })) {
        varnel::Completer<Grant> handle;
        waiters_.push_back(Waiter{keys, context.taskId(), *sessionId, handle});
        // By the time this resumes, pump() has already entered the leases in held_, so no other
        // request can take the keys in between.
        granted = co_await handle.future();
        alive.check();
    } else {
        granted = grant(keys, context.taskId(), *sessionId);
    }

    // The failure is stored because co_await is not allowed inside a catch block, and the leases
    // must be given back and the mirror rewritten before it is rethrown.
    std::exception_ptr failure;
    try {
        co_await persist();
        alive.check();
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    // The leases ended with a registry destroyed meanwhile; the action's own outcome stands.
    if (!alive.alive()) {
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    // False means the leases were already dropped by releaseSession() or discardPersistedLeases(),
    // or that there were none; nothing was freed here, so no waiter needs a new look.
    if (releaseGrant(granted)) {
        for (auto& [handle, next] : pump())
            handle.complete(next);
    }
    if (!granted.keys.isEmpty())
        co_await persist();
    if (failure)
        std::rethrow_exception(failure);
}

FileEditLockRegistry::~FileEditLockRegistry()
{
    // Ended first, so that requests resumed later see the registry as gone.
    lifetime_.end();
    // Failed from the event loop, so no caller handles the failure inside this destructor.
    std::vector<varnel::Completer<Grant>> handles;
    for (const Waiter& waiter : waiters_)
        handles.push_back(waiter.handle);
    if (handles.empty())
        return;
    // Captures copies of the handles, since waiters_ no longer exists when the queued call runs.
    const auto fail = [handles] {
        for (varnel::Completer<Grant> handle : handles)
            handle.fail(std::make_exception_ptr(varnel::ObjectDestroyedError(QStringLiteral("the edit-lease registry"))));
    };
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), fail, Qt::QueuedConnection);
    else
        fail();
}

QCoro::Task<int> FileEditLockRegistry::releaseSession(QString sessionId)
{
    const auto owned = [&](const Held& entry) { return entry.lease.ownerSessionId() == sessionId; };
    const int released = int(std::count_if(held_.cbegin(), held_.cend(), owned));
    // The session's own requests leave the queue before pump() runs; otherwise they could be
    // granted the very leases being released.
    std::vector<Waiter> revoked;
    for (auto it = waiters_.begin(); it != waiters_.end();) {
        if (it->sessionId == sessionId) {
            revoked.push_back(std::move(*it));
            it = waiters_.erase(it);
        } else {
            ++it;
        }
    }
    // Revoked requests alone are reason enough to go on, because they may have been holding back
    // later ones that overlap them.
    if (released == 0 && revoked.empty())
        co_return 0;

    std::erase_if(held_, owned);
    // held_ and waiters_ reach their final state before any handle is failed or completed, so a
    // resumed request finds them consistent.
    Grants grants = pump();
    const QString reason = sessionEndReason(sessionId);
    for (Waiter& waiter : revoked)
        waiter.handle.fail(std::make_exception_ptr(EditLeaseRevokedException(waiter.keys, waiter.taskId, reason)));
    for (auto& [handle, next] : grants)
        handle.complete(next);
    co_await persist();
    co_return released;
}

QCoro::Task<int> FileEditLockRegistry::discardPersistedLeases()
{
    const QString file = layout_.editLocksFile();
    int count = 0;
    // The file is handled first: if deleting it throws, the held leases and the queue remain as
    // they were.
    if (varnel::posix::statNoFollow(file).exists()) {
        count = countPersistedLeases(file);
        varnel::posix::removeFile(file);
    }
    count += int(held_.size());
    held_.clear();
    // Empties the queue before failing the requests, so one that resumes at once does not meet its
    // revoked neighbours.
    std::list<Waiter> revoked = std::exchange(waiters_, {});
    for (Waiter& waiter : revoked)
        waiter.handle.fail(std::make_exception_ptr(EditLeaseRevokedException(waiter.keys, waiter.taskId, restartReason)));
    co_return count;
}

QList<QString> FileEditLockRegistry::leaseKeysOf(const QList<QString>& paths) const
{
    QList<QString> sorted;
    for (const QString& path : paths)
        sorted.append(normalizer_.normalize(path));
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

    // A key below a kept folder is already covered by it.
    QList<QString> cover;
    // Sorting puts a folder before its contents, though not always right before them: `src`,
    // `src-old`, `src/a.txt` is the sorted order. Each key is therefore compared with the whole
    // cover, and `src/a.txt` is dropped because of `src`.
    for (const QString& key : sorted) {
        if (!overlaps({key}, cover))
            cover.append(key);
    }
    return cover;
}

bool FileEditLockRegistry::conflictsWithHeld(const QList<QString>& keys) const
{
    return std::any_of(held_.cbegin(), held_.cend(), [&](const Held& entry) { return overlaps(keys, {entry.key}); });
}

FileEditLockRegistry::Grant FileEditLockRegistry::grant(const QList<QString>& keys, const QString& taskId, const QString& sessionId)
{
    // Numbers start at 1, so a default Grant with number 0 matches no held lease. The caller must
    // have ruled out conflicts, as nothing is checked here.
    const Grant granted{keys, ++grants_};
    const varnel::Timestamp now = clock_.now();
    for (const QString& key : keys)
        held_.push_back(Held{key, EditLease(taskId, sessionId, now), granted.number});
    return granted;
}

FileEditLockRegistry::Grants FileEditLockRegistry::pump()
{
    Grants ready;
    QList<QString> stillQueuedKeys;
    for (auto it = waiters_.begin(); it != waiters_.end();) {
        // grant() adds to held_ during the walk, so later waiters are tested against earlier
        // grants too. With `a` held and requests `a`+`b`, `b` and `c` queued, the first stays, `b`
        // stays behind it, and `c` is granted.
        if (conflictsWithHeld(it->keys) || overlaps(it->keys, stillQueuedKeys)) {
            stillQueuedKeys.append(it->keys);
            ++it;
            continue;
        }
        ready.emplace_back(it->handle, grant(it->keys, it->taskId, it->sessionId));
        it = waiters_.erase(it);
    }
    return ready;
}

bool FileEditLockRegistry::releaseGrant(const Grant& granted)
{
    // Only the very leases of this grant: after a session release the same keys may belong to others.
    return std::erase_if(held_, [&](const Held& entry) { return entry.grant == granted.number; }) > 0;
}

QCoro::Task<void> FileEditLockRegistry::persist()
{
    // The document is built inside the queued step, so it shows the leases held when that step
    // runs, not those held when persist() was called.
    co_await persistChain_.run<void>([this]() -> QCoro::Task<void> {
        varnel::Json leases = varnel::Json::object();
        for (const Held& entry : held_) {
            leases[varnel::toStd(entry.key)] = varnel::Json{
                {"owner_task_id", varnel::toStd(entry.lease.ownerTaskId())},
                {"owner_session_id", varnel::toStd(entry.lease.ownerSessionId())},
                {"renewed_at", varnel::toStd(varnel::formatIsoUtc(entry.lease.renewedAt()))},
            };
        }
        const varnel::Json document{{"version", 1}, {"leases", std::move(leases)}};
        try {
            co_await replaceFileAtomically(layout_.editLocksFile(), varnel::dumpJson(document));
        } catch (const std::exception& error) {
            // The file is a mirror for people to inspect; losing one write must never fail an edit.
            qCWarning(logLeases).noquote() << "edit lease mirror not written:" << varnel::errorText(error);
        }
    });
}

} // namespace varnel::workspace
