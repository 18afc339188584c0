#pragma once
// What the logs page and its rows say about the controller's state, as plain functions so that
// the texts are checked without a window. Local times are in the zone given, the machine's own
// unless a caller needs another.
#include "projects_app/deployment/deployment_values.h"
#include "projects_app/operational_logs/operational_log_batch.h"

#include <QList>
#include <QString>
#include <QTimeZone>

namespace varnel::projects_app {

// "최근 15분", "최근 1시간", "최근 24시간", else "최근 7일".
QString operationalLogRangeLabel(Micros range);
// "전체" for all five, "선택 없음" for none, else the labels joined by " · " in the filter's order.
QString operationalLogLevelsValue(const QList<OperationalLogLevel>& levels);
// `levels` without `level`, and with it at the end when it is turned on.
QList<OperationalLogLevel> toggledOperationalLogLevels(const QList<OperationalLogLevel>& levels, OperationalLogLevel level, bool on);
// "CloudWatch · 조회 대기" without a batch, else the fetched and visible counts and the scope.
QString operationalLogStatusText(const OperationalLogBatch* batch, qsizetype visible);
// "CloudWatch 연결 설정" without a batch, else the group, the profile, the caller and the window.
QString operationalLogDetailsText(const OperationalLogBatch* batch, const QTimeZone& zone = QTimeZone::systemTimeZone());
// "yyyy-MM-dd HH:mm:ss.zzz", with three more digits when the time has microseconds.
QString operationalLogLocalTime(Timestamp time, const QTimeZone& zone = QTimeZone::systemTimeZone());
// "HH:mm:ss".
QString operationalLogRowTime(Timestamp time, const QTimeZone& zone = QTimeZone::systemTimeZone());
// Time, level, source and message joined by " · ".
QString operationalLogRowLabel(const OperationalLogEvent& event, const QTimeZone& zone = QTimeZone::systemTimeZone());
// "varnel-logs-<environment>.json".
QString operationalLogExportName(DeploymentEnvironment environment);

} // namespace varnel::projects_app
