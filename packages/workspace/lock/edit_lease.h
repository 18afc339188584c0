#pragma once
// A lease on a workspace path (and everything below it) held by one agent task and session from its
// grant until the end of the edit or the end of the session. Leases are never renewed and never
// expire; `renewedAt` is the grant time.

#include "base/iso_time.h"

#include <QHash>
#include <QString>

namespace varnel::workspace {

class EditLease {
public:
    // Throws InvalidArgumentError("ownerTaskId") or ("ownerSessionId") for an empty id.
    EditLease(QString ownerTaskId, QString ownerSessionId, varnel::Timestamp renewedAt);

    const QString& ownerTaskId() const { return ownerTaskId_; }
    const QString& ownerSessionId() const { return ownerSessionId_; }
    varnel::Timestamp renewedAt() const { return renewedAt_; }

    bool operator==(const EditLease&) const = default;
    // "EditLease(task=<task>, session=<session>, at=<local time>)"
    QString toString() const;

private:
    QString ownerTaskId_;
    QString ownerSessionId_;
    varnel::Timestamp renewedAt_;
};

size_t qHash(const EditLease& lease, size_t seed = 0);

} // namespace varnel::workspace
