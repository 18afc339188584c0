/*
 * Implements the lease value: who holds it and since when. The constructor rejects empty ids, so a
 * constructed lease names both a task and a session, and the session id is what releaseSession()
 * in the lock registry matches on.
 */
#include "workspace/lock/edit_lease.h"

#include "base/failures.h"

namespace varnel::workspace {

EditLease::EditLease(QString ownerTaskId, QString ownerSessionId, varnel::Timestamp renewedAt)
    : ownerTaskId_(std::move(ownerTaskId)), ownerSessionId_(std::move(ownerSessionId)), renewedAt_(renewedAt)
{
    // Tests the members, because the parameters have already been moved from.
    if (ownerTaskId_.isEmpty())
        throw varnel::InvalidArgumentError(QStringLiteral("ownerTaskId"), ownerTaskId_, QStringLiteral("비어 있을 수 없다"));
    if (ownerSessionId_.isEmpty())
        throw varnel::InvalidArgumentError(QStringLiteral("ownerSessionId"), ownerSessionId_,
                                         QStringLiteral("비어 있을 수 없다 — DD-13 해제 트리거 1(세션 종료)의 판정 키다"));
}

QString EditLease::toString() const
{
    return QStringLiteral("EditLease(task=") + ownerTaskId_ + QStringLiteral(", session=") + ownerSessionId_
        + QStringLiteral(", at=") + varnel::formatIsoLocal(renewedAt_) + QLatin1Char(')');
}

size_t qHash(const EditLease& lease, size_t seed)
{
    // Hashes the same three fields that equality compares, so equal leases hash alike.
    return qHashMulti(seed, lease.ownerTaskId(), lease.ownerSessionId(), varnel::epochMicros(lease.renewedAt()));
}

} // namespace varnel::workspace
