#include "projects_app/operational_logs/operational_log_failure.h"

namespace varnel::projects_app {

OperationalLogFailure OperationalLogFailure::toolMissing()
{
    OperationalLogFailure failure(Kind::unavailable);
    failure.toolMissing_ = true;
    return failure;
}

OperationalLogFailure OperationalLogFailure::versionTwoNeeded()
{
    OperationalLogFailure failure(Kind::unavailable);
    failure.versionTwoNeeded_ = true;
    return failure;
}

QString OperationalLogFailure::text() const { return QStringLiteral("OperationalLogFailure(") + enumName(kind_) + u')'; }

} // namespace varnel::projects_app
