/*
 * Derives the texts, badges and order of the deployment history and environment cards from
 * snapshots and a given time. History rows are filtered, labelled and then sorted across projects.
 * A card first chooses the project whose release in that environment is the most recent, then
 * describes that release and the history record sharing its request id. Missing data becomes a
 * placeholder text or a flagless badge, never an error.
 */
#include "projects_app/deployment/deployment_screen_rows.h"

#include "projects_app/deployment/deployment_display.h"

#include <algorithm>
#include <ctime>

namespace varnel::projects_app {

using namespace std::chrono_literals;

DeploymentBadgeTone badgeTone(const DeploymentBadge& badge)
{
    // The first flag set wins, in this order. A badge with none, such as "롤백됨" or "미확인", gets the
    // warning tone.
    if (badge.success)
        return DeploymentBadgeTone::success;
    if (badge.failure)
        return DeploymentBadgeTone::destructive;
    if (badge.running)
        return DeploymentBadgeTone::info;
    return DeploymentBadgeTone::warning;
}

DeploymentBadge historyStatus(const DeploymentHistoryRecord& record)
{
    // A record without a state matches no test below and ends as "미확인".
    const QString state = record.state().value_or(QString());
    const Json& payload = record.payload();
    // The order of the tests matters: the key is looked up only in an object, and read only when
    // present.
    const bool rollbackVerified = payload.is_object() && payload.contains("rollback_verified") && payload.at("rollback_verified") == Json(true);
    // Must come before the plain failure test, which would otherwise show a verified rollback as
    // "실패".
    if (state == u"failure" && rollbackVerified)
        return {.label = QStringLiteral("롤백됨")};
    if (state == u"success")
        return {.label = QStringLiteral("성공"), .success = true};
    if (state == u"failure")
        return {.label = QStringLiteral("실패"), .failure = true};
    // Same label as a failure but without the flag, so `badgeTone` gives warning instead of
    // destructive.
    if (state == u"error")
        return {.label = QStringLiteral("실패")};
    if (state == u"in_progress" || state == u"queued" || state == u"pending")
        return {.label = QStringLiteral("진행 중")};
    return {.label = QStringLiteral("미확인")};
}

QString DeploymentHistoryRow::key() const
{
    return QStringLiteral("deployment.history.%1.%2").arg(path).arg(record.id());
}

QList<DeploymentHistoryRow> deploymentHistoryRows(const QList<ProjectDeploymentSnapshot>& snapshots, const std::optional<QString>& projectPath,
                                                  const QString& filter, Timestamp now)
{
    QList<DeploymentHistoryRow> rows;
    for (const ProjectDeploymentSnapshot& snapshot : snapshots) {
        if ((projectPath && snapshot.project.path != *projectPath) || !snapshot.catalog)
            continue;
        for (const DeploymentHistoryRecord& record : snapshot.catalog->history()) {
            if (filter != u"all" && filter != nameOf(record.environment()))
                continue;
            DeploymentHistoryRow row{.path = snapshot.project.path,
                                     .projectName = snapshot.project.name,
                                     .record = record,
                                     .version = snapshot.catalog->labelFor(record.sha()),
                                     .environment = label(record.environment()),
                                     .who = record.actor() + QStringLiteral(" · ") + deploymentRelative(record.createdAt(), now),
                                     .status = historyStatus(record)};
            row.details = !projectPath && record.state() == u"success";
            rows.append(std::move(row));
        }
    }
    // Newest first over all projects. Records created at the same moment keep the order of the
    // snapshots and their catalogs.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DeploymentHistoryRow& a, const DeploymentHistoryRow& b) { return a.record.createdAt() > b.record.createdAt(); });
    return rows;
}

namespace {

// Finds the history record made for a request. The result points into the snapshot's catalog, so
// it must not outlive it; it is null without a catalog or a match.
const DeploymentHistoryRecord* cardRecordOf(const ProjectDeploymentSnapshot& snapshot, const QString& requestId)
{
    if (!snapshot.catalog)
        return nullptr;
    const auto& history = snapshot.catalog->history();
    const auto found = std::find_if(history.begin(), history.end(), [&](const DeploymentHistoryRecord& r) { return r.requestId() == requestId; });
    return found == history.end() ? nullptr : &*found;
}

} // namespace

DeploymentEnvironmentCard deploymentEnvironmentCard(const QList<ProjectDeploymentSnapshot>& snapshots, DeploymentEnvironment environment,
                                                    const DeploymentCardOptions& options, Timestamp now)
{
    QList<const ProjectDeploymentSnapshot*> candidates;
    for (const ProjectDeploymentSnapshot& snapshot : snapshots) {
        if (!options.projectPath || snapshot.project.path == *options.projectPath)
            candidates.append(&snapshot);
    }
    const ProjectDeploymentSnapshot* chosen = nullptr;
    Timestamp chosenAt{};
    for (const ProjectDeploymentSnapshot* snapshot : candidates) {
        const auto release = snapshot->releases.find(environment);
        if (release == snapshot->releases.end())
            continue;
        const DeploymentHistoryRecord* record = cardRecordOf(*snapshot, release->second.requestId);
        // Deployment time counts before observation time. If A was deployed on Monday and B on
        // Tuesday, B wins even when A was observed last. Only a release without a matching record
        // is ranked by when it was observed.
        const Timestamp changedAt = record ? record->createdAt() : release->second.observedAt;
        // The first release is taken whatever its time; on a tie the earlier candidate stays.
        if (!chosen || changedAt > chosenAt) {
            chosen = snapshot;
            chosenAt = changedAt;
        }
    }
    // `chosen` is set only after its release was found, so `at` cannot miss.
    const DeploymentReleaseObservation* release = chosen ? &chosen->releases.at(environment) : nullptr;
    const DeploymentHistoryRecord* record = release ? cardRecordOf(*chosen, release->requestId) : nullptr;

    DeploymentEnvironmentCard card{.environment = environment};
    // A healthy answer counts for 30 seconds: one from 12:00:00 still holds at 12:00:30 but not at
    // 12:00:31. An observation later than `now` does not count, because its age would be negative.
    const bool healthy = release && release->healthy && release->observedAt <= now && now - release->observedAt <= 30s;
    if (healthy) {
        card.badge = {.label = QStringLiteral("정상"), .success = true};
    } else {
        const bool anyConnected = std::any_of(candidates.begin(), candidates.end(), [](auto* s) { return s->configuration.has_value(); });
        // "미연결" needs a compact card and no configured candidate, which includes having no
        // candidates at all. Neither label sets a flag, so the tone is warning.
        card.badge = {.label = options.compact && !anyConnected ? QStringLiteral("미연결") : QStringLiteral("확인 필요")};
    }
    // Without a catalog to name the version, the first seven characters of the commit stand in for
    // it.
    if (!release)
        card.version = QStringLiteral("연결 확인 필요");
    else
        card.version = chosen->catalog ? chosen->catalog->labelFor(release->sourceSha) : release->sourceSha.left(7);
    // The version may be known while this is not: the release's request can be absent from the
    // history.
    if (!record) {
        card.last = QStringLiteral("확인된 배포 기록 없음");
    } else {
        // The options shape this line: neither set gives "name · time · actor", project scope
        // gives "time", and project scope with compact gives "time · actor".
        if (!options.projectScoped)
            card.last += chosen->project.name + QStringLiteral(" · ");
        card.last += deploymentRelative(record->createdAt(), now);
        if (!options.projectScoped || options.compact)
            card.last += QStringLiteral(" · ") + record->actor();
    }
    card.tooltip = release ? QStringLiteral("마지막 확인 ") + deploymentLocalTime(release->observedAt)
                           : QStringLiteral("환경에 연결한 앱의 현재 버전을 확인하지 못했어요.");
    return card;
}

QString deploymentLocalTime(Timestamp time)
{
    const qint64 micros = epochMicros(time);
    // Rounds down for times before 1970 too, so the fraction is never negative. For -1 microsecond
    // this gives second -1 and fraction 999999, where plain division would give second 0 and
    // fraction -1.
    const qint64 seconds = micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
    const qint64 fraction = micros - seconds * 1000000;
    const std::time_t at = std::time_t(seconds);
    std::tm tm{};
    localtime_r(&at, &tm);
    // `tm_year` counts from 1900 and `tm_mon` from 0, so March arrives as 2 and is written "03".
    QString text = QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
                       .arg(tm.tm_year + 1900, 4, 10, QLatin1Char('0'))
                       .arg(tm.tm_mon + 1, 2, 10, QLatin1Char('0'))
                       .arg(tm.tm_mday, 2, 10, QLatin1Char('0'))
                       .arg(tm.tm_hour, 2, 10, QLatin1Char('0'))
                       .arg(tm.tm_min, 2, 10, QLatin1Char('0'))
                       .arg(tm.tm_sec, 2, 10, QLatin1Char('0'))
                       .arg(fraction / 1000, 3, 10, QLatin1Char('0'));
    // A fraction of 123000 ends as ".123", while 123004 ends as ".123004"; the zero padding keeps
    // the last digits in their places.
    if (fraction % 1000 != 0)
        text += QStringLiteral("%1").arg(fraction % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace varnel::projects_app
