/*
 * Checks how deployment snapshots turn into what the screen shows: history badges, history rows,
 * environment cards and local times. Three helpers build the input, a record, a project snapshot
 * and a release, and by default they share the same request id and source commit, which is how a
 * release finds its record and its version name. The tests hand these to plain functions together
 * with a fixed `kNow`, so ages and freshness come out the same on each run. Expected texts are
 * compared literally, so a change of wording has to be made here too.
 */
#include "projects_app/deployment/deployment_screen_rows.h"

#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using Environment = DeploymentEnvironment;

// The defaults describe a record that belongs to the default release of `rowRelease`: same request
// id, same source commit. A test that needs an unrelated or older record overrides `requestId` or
// `sha`; the actor stays "kim", which is the name the rows and cards are expected to show.
DeploymentHistoryRecord rowRecord(qint64 id, Environment environment, std::optional<QString> state, Timestamp createdAt, QString sha = kSource,
                               Json payload = Json::object(), QString requestId = kRequestId)
{
    return DeploymentHistoryRecord(DeploymentHistoryRecordFields{.id = id,
                                                                 .requestId = std::move(requestId),
                                                                 .workflowRunId = 9,
                                                                 .runAttempt = 1,
                                                                 .sha = std::move(sha),
                                                                 .workflowSha = kWorkflow,
                                                                 .environment = environment,
                                                                 .actor = QStringLiteral("kim"),
                                                                 .createdAt = createdAt,
                                                                 .state = std::move(state),
                                                                 .payload = std::move(payload)});
}

// An unconnected project keeps its path and name but has neither configuration nor catalog, so a
// history passed along with `connected = false` is dropped. A connected one knows a single
// version, v1.2 at `kSource`, and an address for staging only.
ProjectDeploymentSnapshot rowSnapshot(const QString& path, const QString& name, QList<DeploymentHistoryRecord> history, bool connected = true)
{
    ProjectDeploymentSnapshot made{.project = ProjectEntry{.path = path, .name = name, .addedAt = kNow}};
    if (connected) {
        made.configuration = DeploymentConfiguration(kConnection, {{Environment::staging, QUrl(QStringLiteral("https://shop.example.com/"))}});
        made.catalog = DeploymentCatalogSnapshot({DeploymentVersion{QStringLiteral("v1.2"), kSource}}, std::move(history));
    }
    return made;
}

// `observedAt` is when the health was read, not when the deployment was made; the latter comes
// only from the record with the same request id.
DeploymentReleaseObservation rowRelease(Environment environment, Timestamp observedAt, QString requestId = kRequestId, bool healthy = true)
{
    return DeploymentReleaseObservation{.repository = QStringLiteral("acme/shop"),
                                        .environment = environment,
                                        .requestId = std::move(requestId),
                                        .sourceSha = kSource,
                                        .artifactDigest = kDigest,
                                        .healthy = healthy,
                                        .observedAt = observedAt,
                                        .applicationUrl = QUrl(QStringLiteral("https://shop.example.com/"))};
}

TEST(DeploymentHistoryStatus, ReadsTheStateAndTheVerifiedRollback)
{
    struct Case {
        std::optional<QString> state;
        Json payload;
        QString label;
        DeploymentBadgeTone tone;
    };
    // A verified rollback changes the label only for a failure, and only when the payload holds
    // the boolean true: the string "true" leaves it a plain failure, and a success with the flag
    // stays a success. The states "failure" and "error" share one label but not one tone, since
    // only the first is destructive. An inactive or absent state reads as unconfirmed.
    const std::vector<Case> cases{
        {QStringLiteral("failure"), Json{{"rollback_verified", true}}, QStringLiteral("롤백됨"), DeploymentBadgeTone::warning},
        {QStringLiteral("failure"), Json{{"rollback_verified", "true"}}, QStringLiteral("실패"), DeploymentBadgeTone::destructive},
        {QStringLiteral("success"), Json{{"rollback_verified", true}}, QStringLiteral("성공"), DeploymentBadgeTone::success},
        {QStringLiteral("error"), Json::object(), QStringLiteral("실패"), DeploymentBadgeTone::warning},
        {QStringLiteral("queued"), Json::object(), QStringLiteral("진행 중"), DeploymentBadgeTone::warning},
        {QStringLiteral("inactive"), Json::object(), QStringLiteral("미확인"), DeploymentBadgeTone::warning},
        {std::nullopt, Json::object(), QStringLiteral("미확인"), DeploymentBadgeTone::warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.value_or(QStringLiteral("none")).toStdString() + " " + c.payload.dump());
        const DeploymentBadge badge = historyStatus(rowRecord(1, Environment::staging, c.state, kNow, kSource, c.payload));
        EXPECT_EQ(badge.label, c.label);
        // Holds for the queued record too: history reports it as in progress by its label, without
        // marking the badge as running.
        EXPECT_FALSE(badge.running);
        EXPECT_EQ(badgeTone(badge), c.tone);
    }
}

TEST(DeploymentHistoryRows, FilterInterleavingVersionsAndDetails)
{
    // The ages are interleaved across the two projects: 10 minutes (b.4), 1 hour (a.1), 2 hours
    // (b.3), 3 hours (a.2). Rows merely appended project by project would therefore come out in
    // the wrong order. The third project has no catalog and must add no row.
    const QList<ProjectDeploymentSnapshot> snapshots{
        rowSnapshot(QStringLiteral("/a"), QStringLiteral("가게"),
                 {rowRecord(1, Environment::staging, QStringLiteral("success"), kNow - 1h),
                  rowRecord(2, Environment::production, QStringLiteral("failure"), kNow - 3h, kPrevious)}),
        rowSnapshot(QStringLiteral("/b"), QStringLiteral("카페"),
                 {rowRecord(3, Environment::staging, QStringLiteral("failure"), kNow - 2h),
                  rowRecord(4, Environment::development, QStringLiteral("success"), kNow - 10min)}),
        rowSnapshot(QStringLiteral("/c"), QStringLiteral("빈"), {}, false),
    };
    const auto keys = [](const QList<DeploymentHistoryRow>& rows) {
        QStringList out;
        for (const DeploymentHistoryRow& row : rows)
            out.append(row.key());
        return out;
    };
    const QList<DeploymentHistoryRow> all = deploymentHistoryRows(snapshots, std::nullopt, QStringLiteral("all"), kNow);
    EXPECT_EQ(keys(all), (QStringList{QStringLiteral("deployment.history./b.4"), QStringLiteral("deployment.history./a.1"),
                                      QStringLiteral("deployment.history./b.3"), QStringLiteral("deployment.history./a.2")}));
    // The filter is the environment's name in plain text, with "all" as the value that lets each
    // one pass; the order by age is kept after filtering.
    EXPECT_EQ(keys(deploymentHistoryRows(snapshots, std::nullopt, QStringLiteral("staging"), kNow)),
              (QStringList{QStringLiteral("deployment.history./a.1"), QStringLiteral("deployment.history./b.3")}));
    EXPECT_EQ(keys(deploymentHistoryRows(snapshots, std::nullopt, QStringLiteral("production"), kNow)),
              QStringList{QStringLiteral("deployment.history./a.2")});

    // Record 1 was made from `kSource`, which the catalog knows as v1.2. Record 2 was made from
    // `kPrevious`, which no version names, so its row falls back to the first seven characters of
    // the commit.
    EXPECT_EQ(all.at(1).version, QStringLiteral("v1.2"));
    EXPECT_EQ(all.at(3).version, kPrevious.left(7));
    EXPECT_EQ(all.at(1).projectName, QStringLiteral("가게"));
    EXPECT_EQ(all.at(1).environment, QStringLiteral("스테이징"));
    EXPECT_EQ(all.at(1).who, QStringLiteral("kim · 1시간 전"));
    // In the order b.4, a.1, b.3, a.2 the flag is set for the first two, the newest record of each
    // project and also the successful ones.
    EXPECT_EQ((QList<bool>{all.at(0).details, all.at(1).details, all.at(2).details, all.at(3).details}), (QList<bool>{true, true, false, false}));

    // With a project path the same records of /a come back without those of /b, and the flag that
    // a.1 carried in the full list is gone.
    const QList<DeploymentHistoryRow> project = deploymentHistoryRows(snapshots, QStringLiteral("/a"), QStringLiteral("all"), kNow);
    EXPECT_EQ(keys(project), (QStringList{QStringLiteral("deployment.history./a.1"), QStringLiteral("deployment.history./a.2")}));
    EXPECT_FALSE(project.at(0).details) << "the project list opens records by their rows only";
}

TEST(DeploymentEnvironmentCards, HealthIsFreshForThirtySecondsAndNeverFromTheFuture)
{
    struct Case {
        Micros age;
        bool healthy;
        QString badge;
    };
    // The limit is inclusive: an observation 30 seconds old still counts, one of 31 seconds does
    // not. An age of -1 second puts the observation after `kNow`, and such a time is not accepted
    // as fresh either. The last case is perfectly fresh but unhealthy, so freshness alone is not
    // enough for the good badge.
    for (const Case& c : {Case{30s, true, QStringLiteral("정상")}, Case{31s, true, QStringLiteral("확인 필요")},
                          Case{-1s, true, QStringLiteral("확인 필요")}, Case{0s, false, QStringLiteral("확인 필요")}}) {
        SCOPED_TRACE(c.age.count());
        ProjectDeploymentSnapshot shop = rowSnapshot(QStringLiteral("/a"), QStringLiteral("가게"), {});
        shop.releases.emplace(Environment::staging, rowRelease(Environment::staging, kNow - c.age, kRequestId, c.healthy));
        const DeploymentEnvironmentCard card = deploymentEnvironmentCard({shop}, Environment::staging, {}, kNow);
        EXPECT_EQ(card.badge.label, c.badge);
        EXPECT_EQ(badgeTone(card.badge), c.badge == u"정상" ? DeploymentBadgeTone::success : DeploymentBadgeTone::warning);
        // The version needs no record: it is found by comparing the release's source commit with
        // the catalog, even when the health is stale.
        EXPECT_EQ(card.version, QStringLiteral("v1.2"));
        EXPECT_EQ(card.last, QStringLiteral("확인된 배포 기록 없음")) << "a release without its record";
    }
}

TEST(DeploymentEnvironmentCards, WithoutAReleaseOrAConnection)
{
    const ProjectDeploymentSnapshot connected = rowSnapshot(QStringLiteral("/a"), QStringLiteral("가게"), {});
    const ProjectDeploymentSnapshot unconnected = rowSnapshot(QStringLiteral("/b"), QStringLiteral("카페"), {}, false);

    // The project is connected but has no release for production, so the card has to say that the
    // current version could not be confirmed instead of leaving the fields blank.
    const DeploymentEnvironmentCard page = deploymentEnvironmentCard({connected}, Environment::production, {}, kNow);
    EXPECT_EQ(page.badge.label, QStringLiteral("확인 필요"));
    EXPECT_EQ(page.version, QStringLiteral("연결 확인 필요"));
    EXPECT_EQ(page.last, QStringLiteral("확인된 배포 기록 없음"));
    EXPECT_EQ(page.tooltip, QStringLiteral("환경에 연결한 앱의 현재 버전을 확인하지 못했어요."));

    // Both calls look at the unconnected /b, and only `compact` differs. The compact card names
    // the missing connection, while the full one gives the general request to check.
    const DeploymentCardOptions overview{.projectPath = QStringLiteral("/b"), .projectScoped = true, .compact = true};
    EXPECT_EQ(deploymentEnvironmentCard({connected, unconnected}, Environment::staging, overview, kNow).badge.label, QStringLiteral("미연결"));
    const DeploymentCardOptions tab{.projectPath = QStringLiteral("/b"), .projectScoped = true};
    EXPECT_EQ(deploymentEnvironmentCard({connected, unconnected}, Environment::staging, tab, kNow).badge.label, QStringLiteral("확인 필요"));
}

TEST(DeploymentEnvironmentCards, TheReleaseRecordedLastWinsAndNamesItsProject)
{
    const QString older = QStringLiteral("older_0123456789abcdefghi");
    ProjectDeploymentSnapshot shop = rowSnapshot(QStringLiteral("/a"), QStringLiteral("가게"),
                                              {rowRecord(1, Environment::staging, QStringLiteral("success"), kNow - 2h, kSource, Json::object(), older)});
    // The two orders disagree on purpose. The shop's release was observed later, 5 seconds ago
    // against 20, but its record is older, 2 hours against 1. The card has to go by the record's
    // creation time, so the cafe wins.
    shop.releases.emplace(Environment::staging, rowRelease(Environment::staging, kNow - 5s, older));
    ProjectDeploymentSnapshot cafe = rowSnapshot(QStringLiteral("/b"), QStringLiteral("카페"),
                                              {rowRecord(2, Environment::staging, QStringLiteral("success"), kNow - 1h)});
    cafe.releases.emplace(Environment::staging, rowRelease(Environment::staging, kNow - 20s));

    // Run in both orders, so that a result which merely takes the first or the last project of the
    // list cannot pass.
    for (const QList<ProjectDeploymentSnapshot>& order : {QList{shop, cafe}, QList{cafe, shop}}) {
        const DeploymentEnvironmentCard card = deploymentEnvironmentCard(order, Environment::staging, {}, kNow);
        EXPECT_EQ(card.last, QStringLiteral("카페 · 1시간 전 · kim"));
        EXPECT_TRUE(card.tooltip.startsWith(QStringLiteral("마지막 확인 ")));
    }
    // Scoped to /a, the card shows that project's own release although the cafe has the later one,
    // and it leaves out the project name. The actor is added in the compact form only.
    const DeploymentCardOptions tab{.projectPath = QStringLiteral("/a"), .projectScoped = true};
    EXPECT_EQ(deploymentEnvironmentCard({shop, cafe}, Environment::staging, tab, kNow).last, QStringLiteral("2시간 전"));
    const DeploymentCardOptions overview{.projectPath = QStringLiteral("/a"), .projectScoped = true, .compact = true};
    EXPECT_EQ(deploymentEnvironmentCard({shop, cafe}, Environment::staging, overview, kNow).last, QStringLiteral("2시간 전 · kim"));
}

TEST(DeploymentLocalTime, MillisecondsAlwaysAndMicrosecondsWhenNotZero)
{
    // The expected text goes through Qt's own conversion to local time, so the test holds in
    // whatever zone the machine uses. Dividing by 1000 drops the microseconds, which the
    // comparison adds back by hand.
    const auto local = [](const char16_t* iso) {
        return QDateTime::fromMSecsSinceEpoch(epochMicros(*parseIso(iso)) / 1000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    };
    EXPECT_EQ(deploymentLocalTime(*parseIso(u"2025-03-04T09:05:07.123Z")), local(u"2025-03-04T09:05:07.123Z"));
    // Zero milliseconds are still written as three digits, with no microseconds after them.
    EXPECT_TRUE(deploymentLocalTime(*parseIso(u"2025-03-04T09:05:07Z")).endsWith(QStringLiteral(":07.000")));
    // The fraction .123456 splits into 123 milliseconds from `local` and the literal 456 appended
    // without a separator.
    EXPECT_EQ(deploymentLocalTime(*parseIso(u"2025-03-04T09:05:07.123456Z")), local(u"2025-03-04T09:05:07.123Z") + QStringLiteral("456"));
}

} // namespace
} // namespace varnel::projects_app
