#pragma once
// One log event as the log service reported it, checked field by field; a structured JSON message
// with a level gives its own level, message and source.
#include "base/iso_time.h"
#include "base/json.h"
#include "projects_app/operational_logs/operational_log_connection.h"
#include "projects_app/operational_logs/operational_log_level.h"
#include "projects_app/operational_logs/operational_log_query.h"

#include <QString>

namespace varnel::projects_app {

class OperationalLogEvent {
public:
    // Fails with OperationalLogFailure `invalid` when any field breaks its rule: a stream outside
    // the connection's prefix, or a time outside the window's milliseconds as the service got them.
    static OperationalLogEvent fromCloudWatch(const Json& entry, const OperationalLogQuery& query, const OperationalLogConnection& connection);

    const QString& eventId() const { return eventId_; }
    // Millisecond precision.
    Timestamp timestamp() const { return timestamp_; }
    Timestamp ingestionTime() const { return ingestionTime_; }
    const QString& stream() const { return stream_; }
    const QString& originalMessage() const { return originalMessage_; }
    const QString& message() const { return message_; }
    OperationalLogLevel level() const { return level_; }
    const QString& source() const { return source_; }

    // eventId, timestamp, ingestionTime, stream, level, source, message, originalMessage.
    Json toJson() const;

    bool operator==(const OperationalLogEvent&) const = default;

private:
    OperationalLogEvent() = default;

    QString eventId_;
    Timestamp timestamp_;
    Timestamp ingestionTime_;
    QString stream_;
    QString originalMessage_;
    QString message_;
    OperationalLogLevel level_ = OperationalLogLevel::unknown;
    QString source_;
};

} // namespace varnel::projects_app
