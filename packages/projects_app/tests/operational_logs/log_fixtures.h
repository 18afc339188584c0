#pragma once
// A valid connection and query to vary one field at a time, and the kind a step failed with.
#include "base/testing/run_task.h"
#include "projects_app/operational_logs/operational_log_connection.h"
#include "projects_app/operational_logs/operational_log_failure.h"
#include "projects_app/operational_logs/operational_log_query.h"

#include <functional>
#include <optional>

namespace varnel::projects_app::log_fixtures {

inline const QString kArn = QStringLiteral("arn:aws:logs:us-east-1:123456789012:log-group:/shop/production");

inline OperationalLogConnection connection(std::optional<QString> prefix = std::nullopt)
{
    return OperationalLogConnection(kArn, QStringLiteral("dev"), QStringLiteral("us-east-1"), std::move(prefix));
}

// 2025-03-04T09:00:00.000700Z to one hour later: a start inside its first millisecond.
inline const Timestamp kFrom = *parseIso(u"2025-03-04T09:00:00.000700Z");
inline const Timestamp kUntil = *parseIso(u"2025-03-04T10:00:00.000700Z");
inline const qint64 kFromMs = 1741078800000;
inline const qint64 kUntilMs = kFromMs + 3600000;

inline OperationalLogQuery query() { return OperationalLogQuery(kFrom, kUntil); }

inline std::optional<OperationalLogFailureKind> logFailureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const OperationalLogFailure& failure) {
        return failure.kind();
    }
    return std::nullopt;
}

inline std::optional<OperationalLogFailureKind> logFailureOf(QCoro::Task<void> task)
{
    return logFailureOf([&] { varnel::testing::runTask(std::move(task)); });
}

} // namespace varnel::projects_app::log_fixtures
