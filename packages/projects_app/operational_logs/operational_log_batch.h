#pragma once
// What one log read brought back: the events newest first, and whether the service held more.
#include "projects_app/operational_logs/operational_log_connection.h"
#include "projects_app/operational_logs/operational_log_event.h"
#include "projects_app/operational_logs/operational_log_query.h"

#include <QList>
#include <QString>

namespace varnel::projects_app {

struct OperationalLogBatch {
    OperationalLogConnection connection;
    OperationalLogQuery query;
    // The identity `aws` reported for the profile.
    QString callerArn;
    QList<OperationalLogEvent> events;
    bool hasMore = false;
    // 1 to 10.
    int pagesFetched = 0;

    bool operator==(const OperationalLogBatch&) const = default;
};

} // namespace varnel::projects_app
