#pragma once
// Edit leases of one workspace root. Before an agent's reviewed edit is applied it leases every path
// it touches; a lease on a path covers everything below it. Requests that conflict with held leases
// queue first come, first served: a request is never overtaken by a later one that overlaps it,
// while one that overlaps nothing before it may be granted out of turn. Ending a session revokes its
// leases and queued requests; `discardPersistedLeases` drops whatever an earlier run left behind
// and must be awaited before first use.
//
// Held leases are mirrored into .varnel/locks/edit_locks.json for inspection only: the registry
// never loads leases from it. All state lives on the one event loop. Destroying the registry fails
// its queued requests with ObjectDestroyedError; an action already running finishes, and its leases
// end with the registry.

#include "base/async.h"
#include "base/lifetime.h"
#include "base/clock.h"
#include "core/contract/file_edit_lock_registry.h"
#include "workspace/layout/path_key.h"
#include "workspace/layout/varnel_layout.h"
#include "workspace/lock/edit_lease.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <list>
#include <vector>

namespace varnel::workspace {

class FileEditLockRegistry final : public core::FileEditLockRegistry {
public:
    FileEditLockRegistry(VarnelLayout layout, PathKeyNormalizer normalizer,
                         const varnel::Clock& clock = varnel::SystemClock::instance());
    ~FileEditLockRegistry() override;

    using core::FileEditLockRegistry::withLeases;
    // Fails with InvalidArgumentError("context.sessionId") without a session, with the normaliser's
    // "relativePath" error for an unsafe path, and with EditLeaseRevokedException when the queued
    // request is revoked; in each case `action` does not run.
    QCoro::Task<void> withLeases(QList<QString> paths, core::FileEditContext context,
                                 std::function<QCoro::Task<void>()> action) override;

    // Releases the session's leases and revokes its queued requests; answers the number of leases
    // released.
    QCoro::Task<int> releaseSession(QString sessionId);

    // Deletes the mirror file of an earlier run and drops everything held or queued; answers the
    // leases counted in the file plus those dropped from memory. A failure to delete the file is
    // raised.
    QCoro::Task<int> discardPersistedLeases();

    // The held leases in grant order, by lease key.
    QList<std::pair<QString, EditLease>> heldLeases() const;

private:
    // All leases of one grant share its number, so clean-up can tell its own leases from later
    // grants of the same keys.
    struct Grant {
        QList<QString> keys;
        quint64 number = 0;
    };
    struct Held {
        QString key;
        EditLease lease;
        quint64 grant;
    };
    struct Waiter {
        QList<QString> keys;
        QString taskId;
        QString sessionId;
        varnel::Completer<Grant> handle;
    };
    using Grants = std::vector<std::pair<varnel::Completer<Grant>, Grant>>;

    QList<QString> leaseKeysOf(const QList<QString>& paths) const;
    bool conflictsWithHeld(const QList<QString>& keys) const;
    Grant grant(const QList<QString>& keys, const QString& taskId, const QString& sessionId);
    // Grants every queued request that may go now. Waiters are woken only after the walk, by the
    // caller, so no woken request can observe the queue half-walked.
    Grants pump();
    bool releaseGrant(const Grant& granted);
    QCoro::Task<void> persist();

    VarnelLayout layout_;
    PathKeyNormalizer normalizer_;
    const varnel::Clock& clock_;
    std::vector<Held> held_;
    std::list<Waiter> waiters_;
    quint64 grants_ = 0;
    varnel::SerialQueue persistChain_{QStringLiteral("the edit-lease registry")};
    varnel::Lifetime lifetime_{QStringLiteral("the edit-lease registry")};
};

} // namespace varnel::workspace
