#include "projects_app/deployment/github_deployment_catalog.h"

#include "base/testing/run_task.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/tests/deployment/hosted_git_test.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using testing::HostedGitCall;
using testing::StandInAnswer;
using varnel::testing::runTask;
using Kind = DeploymentFailureKind;

// Forty digits make a well-formed commit id. Digits have no upper case, so the test of an
// upper-case commit has to turn each 1 into an A after toUpper().
const QString kTagged = QStringLiteral("1").repeated(40);

// The number sits inside the id, so records 1 and 2 get different ids that are both long enough to
// be accepted.
QString catalogRequestId(int n) { return QStringLiteral("request_%1_abcdefghijklmnop").arg(n); }

// Checks nothing itself: an empty name or a badly formed commit id goes through unchanged, so a
// test can hand the catalog a malformed tag.
Json tag(const QString& name, const QString& sha) { return {{"name", toStd(name)}, {"commit", {{"sha", toStd(sha)}}}}; }

class GitHubDeploymentCatalogTest : public HostedGitTest {
protected:
    // Replaces the whole map, so main is the one ref that resolves. The catalog looks it up
    // whenever no tag is called main.
    void SetUp() override { repository.commits = {{QStringLiteral("main"), kWorkflow}}; }

    // A deployment record the workflow wrote for run `runId`, and that run; `n` makes both unique.
    Json& addRecord(int n, DeploymentEnvironment environment = DeploymentEnvironment::production,
                    Timestamp createdAt = kNow - std::chrono::minutes(30))
    {
        // The ids are derived from n: record 2 is deployment 102, written by run 4002. The run is
        // dated two minutes before the record, because a run has to exist before it can write one.
        const qint64 runId = 4000 + n;
        repository.runs.append(repository.makeRun(runId, catalogRequestId(n), kWorkflow, createdAt - std::chrono::minutes(2)));
        repository.deployments.append(Json{{"id", 100 + n},
                                       {"sha", toStd(kSource)},
                                       {"environment", toStd(nameOf(environment))},
                                       {"task", "varnel-deployment-v1"},
                                       {"created_at", toStd(formatIsoUtc(createdAt))},
                                       {"creator", {{"login", "deploy-bot"}}},
                                       {"payload",
                                        {{"contract", "varnel-deployment-v1"},
                                         {"request_id", toStd(catalogRequestId(n))},
                                         {"workflow_run_id", runId},
                                         {"run_attempt", 1},
                                         {"workflow_sha", toStd(kWorkflow)},
                                         {"source_sha", toStd(kSource)},
                                         {"operation", "deploy"},
                                         {"actor_name", "김배포"}}}});
        // The reference points into the list. Finish with it before the next addRecord(), whose
        // append may move the elements.
        return repository.deployments.back();
    }
    // Dereferences the lookup unchecked, so addRecord(n) has to come first.
    Json& runOf(int n) { return *repository.run(4000 + n); }

    DeploymentCatalogSnapshot load() { return runTask(catalog.load(kConnection)); }
    std::optional<Kind> loadFailure()
    {
        // The snapshot is dropped; a load that succeeds gives nullopt, a failing one gives its
        // kind.
        return failureOf([&] { load(); });
    }
    // Has to be declared before the catalog, which takes this pointer in its own initialiser:
    // members are initialised in the order of their declaration. The release reader answers that
    // nothing is live.
    std::shared_ptr<GitHubDeploymentService> service = std::make_shared<GitHubDeploymentService>(
        runner, std::make_shared<ProjectDeploymentJournal>(project.root(), time),
        [](DeploymentIntent) -> QCoro::Task<std::optional<DeploymentReleaseObservation>> { co_return std::nullopt; }, time);
    GitHubDeploymentCatalog catalog{runner, service};
};

TEST_F(GitHubDeploymentCatalogTest, ListsTheTagsThenTheWorkflowRefUnlessATagBearsItsName)
{
    repository.tags = {tag(QStringLiteral("v1.1"), kTagged), tag(QStringLiteral("v1.0"), kPrevious)};
    const DeploymentCatalogSnapshot untagged = load();
    EXPECT_EQ(untagged.versions(), (QList<DeploymentVersion>{{QStringLiteral("v1.1"), kTagged},
                                                             {QStringLiteral("v1.0"), kPrevious},
                                                             {QStringLiteral("main"), kWorkflow}}));
    // One lookup of the ref so far. The world keeps the calls of both loads, so the same count
    // after the second load proves that it made none.
    EXPECT_EQ(callsTo(QStringLiteral("repos/acme/shop/commits/main")), 1);
    EXPECT_EQ(world.calls().front().queryValue(QStringLiteral("per_page")), QStringLiteral("100"));

    // A tag called main displaces the ref: the list stays at three entries, and the last one
    // carries the tag's commit instead of the commit the ref resolves to.
    repository.tags.append(tag(QStringLiteral("main"), kSource));
    const DeploymentCatalogSnapshot tagged = load();
    EXPECT_EQ(tagged.versions().size(), 3);
    EXPECT_EQ(tagged.versions().back(), (DeploymentVersion{QStringLiteral("main"), kSource}));
    EXPECT_EQ(callsTo(QStringLiteral("repos/acme/shop/commits/main")), 1) << "no second request for the ref";
}

TEST_F(GitHubDeploymentCatalogTest, AMalformedTagFailsTheLoad)
{
    // Each list holds a single kind of mistake. One bad tag is enough to fail the whole load; it
    // is not left out of the list, so a user is not shown an incomplete choice of versions.
    const std::pair<const char*, QList<Json>> cases[] = {
        {"two tags of one name", {tag(QStringLiteral("v1"), kTagged), tag(QStringLiteral("v1"), kPrevious)}},
        {"an empty name", {tag(QString(), kTagged)}},
        {"a name of 201 characters", {tag(QStringLiteral("v").repeated(201), kTagged)}},
        {"an upper-case commit", {tag(QStringLiteral("v1"), kTagged.toUpper().replace(u'1', u'A'))}},
        {"no commit", {Json{{"name", "v1"}}}},
    };
    for (const auto& [name, tags] : cases) {
        SCOPED_TRACE(name);
        repository.tags = tags;
        EXPECT_EQ(loadFailure(), Kind::invalid);
    }
    // The other side of the limit: 200 characters pass and come back uncut, where 201 failed
    // above.
    repository.tags = {tag(QStringLiteral("v").repeated(200), kTagged)};
    EXPECT_EQ(load().versions().front().label.size(), 200);
}

TEST_F(GitHubDeploymentCatalogTest, PassesOverRecordsOfOtherTasksWorkflowsAndAttemptsAndFailsOnAnyOtherDeviation)
{
    // Unscoped, so that the table can use the bare words. Skipped means the record is left out and
    // the load goes on; invalid means the whole load fails.
    enum Outcome { skipped, invalid };
    struct Case {
        const char* name;
        std::function<void(Json& record, Json& run)> change;
        Outcome outcome;
    };
    // A record is skipped when it belongs to something else: another task, contract or workflow,
    // or an attempt the run has since passed (record 1, run 2). Once it claims to be ours, a
    // contradiction fails the load, such as an attempt the run has not reached (record 2, run 1).
    const Case cases[] = {
        {"another task", [](Json& record, Json&) { record["task"] = "deploy"; }, skipped},
        {"another contract", [](Json& record, Json&) { record["payload"]["contract"] = "varnel-deployment-v0"; }, skipped},
        {"a run of another workflow", [](Json&, Json& run) { run["workflow_id"] = 78; }, skipped},
        {"a run of another file", [](Json&, Json& run) { run["path"] = ".github/workflows/other.yml@refs/heads/main"; }, skipped},
        {"a run without a path", [](Json&, Json& run) { run.erase("path"); }, skipped},
        {"a record of an earlier attempt", [](Json&, Json& run) { run["run_attempt"] = 2; }, skipped},
        {"a run titled for another request", [](Json&, Json& run) { run["display_title"] = "varnel-deploy:other_0123456789abcdefghij"; },
         invalid},
        {"a run of another event", [](Json&, Json& run) { run["event"] = "push"; }, invalid},
        {"a run at another workflow commit", [](Json&, Json& run) { run["head_sha"] = toStd(kPrevious); }, invalid},
        {"a run of another repository", [](Json&, Json& run) { run["repository"]["full_name"] = "acme/other"; }, invalid},
        {"a later attempt than the run's", [](Json& record, Json&) { record["payload"]["run_attempt"] = 2; }, invalid},
        {"no run id", [](Json& record, Json&) { record["payload"].erase("workflow_run_id"); }, invalid},
        {"a payload that is no object", [](Json& record, Json&) { record["payload"] = "{}"; }, invalid},
        {"another source in the payload", [](Json& record, Json&) { record["payload"]["source_sha"] = toStd(kPrevious); }, invalid},
        {"an upper-case commit", [](Json& record, Json&) { record["sha"] = toStd(kSource.toUpper()); }, invalid},
        {"an unknown environment", [](Json& record, Json&) { record["environment"] = "qa"; }, invalid},
        {"a date without a time", [](Json& record, Json&) { record["created_at"] = "2025-03-04"; }, invalid},
        {"a short request id",
         [](Json& record, Json& run) {
             // The run title is changed along with the id. Otherwise the two would disagree, and
             // the case would fail for that reason instead of for the length.
             record["payload"]["request_id"] = "short";
             run["display_title"] = "varnel-deploy:short";
         },
         invalid},
        {"no actor at all",
         [](Json& record, Json&) {
             // Both sources of a name have to go, because a missing actor_name alone falls back to
             // the login of the creator.
             record["payload"].erase("actor_name");
             record.erase("creator");
         },
         invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied, since the same ids 4001, 4002, 101 and 102 are used again for
        // each case.
        repository.deployments.clear();
        repository.runs.clear();
        // Record 1 stays untouched. Finding it alone in the history proves that record 2 was
        // passed over and that the load went on.
        addRecord(1);
        // Taken after the last append, so the reference stays good while the case changes it.
        Json& record = addRecord(2);
        c.change(record, runOf(2));
        if (c.outcome == skipped) {
            const DeploymentCatalogSnapshot snapshot = load();
            ASSERT_EQ(snapshot.history().size(), 1);
            EXPECT_EQ(snapshot.history().front().requestId(), catalogRequestId(1));
        } else {
            EXPECT_EQ(loadFailure(), Kind::invalid);
        }
    }
}

TEST_F(GitHubDeploymentCatalogTest, TakesTheNewestStatusAndTheActorAsWritten)
{
    addRecord(1);
    // An empty name and a missing one are different: the empty name is kept as written, the
    // missing one is replaced by the creator's login.
    addRecord(2)["payload"]["actor_name"] = "";
    addRecord(3)["payload"].erase("actor_name");
    // Statuses are listed newest first, so success counts and the older in_progress does not. Keys
    // are deployment ids, 100 + n.
    repository.statuses[102] = {Json{{"state", "success"}}, Json{{"state", "in_progress"}}};
    repository.statuses[103] = {Json{{"state", "failure"}}};

    const QList<DeploymentHistoryRecord> history = load().history();
    // All three records have the same creation time, and they are expected in the order in which
    // they were added.
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history.at(0).state(), std::nullopt);
    EXPECT_EQ(history.at(0).actor(), QStringLiteral("김배포"));
    EXPECT_EQ(history.at(1).state(), QStringLiteral("success"));
    EXPECT_EQ(history.at(1).actor(), QString());
    EXPECT_EQ(history.at(2).state(), QStringLiteral("failure"));
    EXPECT_EQ(history.at(2).actor(), QStringLiteral("deploy-bot"));
    EXPECT_EQ(world.calls().back().path, QStringLiteral("repos/acme/shop/deployments/103/statuses"));
    // One status is asked for per deployment, as only the newest matters.
    EXPECT_EQ(world.calls().back().queryValue(QStringLiteral("per_page")), QStringLiteral("1"));

    // A state outside the known set fails the load, even though the other two records are in
    // order.
    repository.statuses[101] = {Json{{"state", "rolled_back"}}};
    EXPECT_EQ(loadFailure(), Kind::invalid);
}

TEST_F(GitHubDeploymentCatalogTest, SortsTheHistoryNewestFirstAcrossEnvironments)
{
    // Ages of three, one and two hours for records 1, 2 and 3 must give the order 2, 3, 1. Neither
    // the order of adding nor the environment may show in it.
    addRecord(1, DeploymentEnvironment::development, kNow - std::chrono::hours(3));
    addRecord(2, DeploymentEnvironment::production, kNow - std::chrono::hours(1));
    addRecord(3, DeploymentEnvironment::staging, kNow - std::chrono::hours(2));

    const QList<DeploymentHistoryRecord> history = load().history();
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history.at(0).requestId(), catalogRequestId(2));
    EXPECT_EQ(history.at(1).requestId(), catalogRequestId(3));
    EXPECT_EQ(history.at(2).requestId(), catalogRequestId(1));
    const DeploymentHistoryRecord& newest = history.at(0);
    EXPECT_EQ(newest.id(), 102);
    EXPECT_EQ(newest.workflowRunId(), 4002);
    EXPECT_EQ(newest.runAttempt(), 1);
    EXPECT_EQ(newest.sha(), kSource);
    EXPECT_EQ(newest.workflowSha(), kWorkflow);
    EXPECT_EQ(newest.environment(), DeploymentEnvironment::production);
    EXPECT_EQ(newest.createdAt(), kNow - std::chrono::hours(1));
    // Record 2 was appended second, hence index 1. The payload has to survive whole, including
    // fields without an accessor of their own.
    EXPECT_EQ(newest.payload(), repository.deployments.at(1).at("payload"));
}

TEST_F(GitHubDeploymentCatalogTest, ReadsOnlyTheTwentyNewestRecordsWithinFortyFourCalls)
{
    // Record n is n minutes old, so the records are added newest first and 21 to 25 are the ones
    // beyond the limit.
    for (int n = 1; n <= 25; ++n)
        addRecord(n, DeploymentEnvironment::staging, kNow - std::chrono::minutes(n));
    const DeploymentCatalogSnapshot snapshot = load();
    EXPECT_EQ(snapshot.history().size(), 20);
    // Allows two calls for each of twenty records, 40, and four more for the rest of the load.
    EXPECT_LE(world.calls().size(), 44);
    // Compares the full path, so that the status requests below deployments/<id> do not match.
    const auto listing = std::find_if(world.calls().begin(), world.calls().end(),
                                      [](const HostedGitCall& call) { return call.path == u"repos/acme/shop/deployments"; });
    ASSERT_NE(listing, world.calls().end());
    EXPECT_EQ(listing->query, (QList<std::pair<QString, QString>>{{QStringLiteral("task"), QStringLiteral("varnel-deployment-v1")},
                                                                  {QStringLiteral("per_page"), QStringLiteral("20")},
                                                                  {QStringLiteral("page"), QStringLiteral("1")}}));
}

TEST_F(GitHubDeploymentCatalogTest, ListsTwelveChangedFilesAndCountsTheRest)
{
    QList<Json> files;
    // One file more than is listed: twelve lines, then a closing line that counts 13 - 12 = 1
    // further file.
    for (int n = 1; n <= 13; ++n)
        files.append(Json{{"filename", toStd(QStringLiteral("lib/file_%1.dart").arg(n))}, {"status", n == 1 ? "added" : "modified"}});
    // The key has the form base...head, with the live commit first and the commit to be deployed
    // second.
    repository.comparisons[kPrevious + QStringLiteral("...") + kSource] = files;

    const QStringList lines = runTask(catalog.changes(kConnection, kPrevious, kSource));
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines.front(), QStringLiteral("lib/file_1.dart · added"));
    EXPECT_EQ(lines.at(11), QStringLiteral("lib/file_12.dart · modified"));
    EXPECT_EQ(lines.back(), QStringLiteral("외 1개 파일"));
    EXPECT_EQ(world.calls().back().queryValue(QStringLiteral("per_page")), QStringLiteral("30"));

    // Exactly twelve files fill the list without leaving a rest, so no closing line is added.
    files.removeLast();
    repository.comparisons[kPrevious + QStringLiteral("...") + kSource] = files;
    EXPECT_EQ(runTask(catalog.changes(kConnection, kPrevious, kSource)).size(), 12);
}

TEST_F(GitHubDeploymentCatalogTest, AsksForNoChangesWithoutALiveCommitAndRefusesMalformedCommits)
{
    // With nothing live, or with the same commit live already, there is nothing to compare and the
    // answer is an empty list.
    EXPECT_EQ(runTask(catalog.changes(kConnection, std::nullopt, kSource)), QStringList());
    EXPECT_EQ(runTask(catalog.changes(kConnection, kSource, kSource)), QStringList());
    EXPECT_EQ(failureOf([&] { runTask(catalog.changes(kConnection, kPrevious, kSource.toUpper())); }), Kind::invalid);
    EXPECT_EQ(failureOf([&] { runTask(catalog.changes(kConnection, kPrevious.toUpper(), kSource)); }), Kind::invalid);
    // Without a live commit the answer would be empty anyway, yet the malformed commit still
    // fails: the check comes before the shortcut.
    EXPECT_EQ(failureOf([&] { runTask(catalog.changes(kConnection, std::nullopt, QStringLiteral("main"))); }), Kind::invalid);
    EXPECT_TRUE(world.calls().isEmpty());

    repository.comparisons[kPrevious + QStringLiteral("...") + kSource] = {Json{{"filename", "a.dart"}, {"status", ""}}};
    EXPECT_EQ(failureOf([&] { runTask(catalog.changes(kConnection, kPrevious, kSource)); }), Kind::invalid);
}

TEST_F(GitHubDeploymentCatalogTest, NamesACommitByItsFirstVersionElseByItsAbbreviation)
{
    // Two tags on one commit: the one listed first gives the label.
    repository.tags = {tag(QStringLiteral("v2"), kTagged), tag(QStringLiteral("v2-again"), kTagged)};
    const DeploymentCatalogSnapshot snapshot = load();
    EXPECT_EQ(snapshot.labelFor(kTagged), QStringLiteral("v2"));
    EXPECT_EQ(snapshot.labelFor(kWorkflow), QStringLiteral("main"));
    // No version has this commit, so its first seven characters stand in for a name.
    EXPECT_EQ(snapshot.labelFor(kPrevious), QStringLiteral("ccccccc"));
}

TEST_F(GitHubDeploymentCatalogTest, GivesTheRequestTimeOfTheRunAskedForOnly)
{
    addRecord(1, DeploymentEnvironment::production, kNow);
    // The run is dated two minutes before its record, and the record is dated now.
    EXPECT_EQ(runTask(catalog.requestedAt(kConnection, 4001)), kNow - std::chrono::minutes(2));

    // A copy, so the repository keeps its own run 4001 while the scripted answer to that path
    // claims to be run 4002.
    Json other = runOf(1);
    other["id"] = 4002;
    world.script(QStringLiteral("GET"), QStringLiteral("repos/acme/shop/actions/runs/4001"), StandInAnswer::json(other));
    EXPECT_EQ(failureOf([&] { runTask(catalog.requestedAt(kConnection, 4001)); }), Kind::invalid);
}

} // namespace
} // namespace varnel::projects_app
