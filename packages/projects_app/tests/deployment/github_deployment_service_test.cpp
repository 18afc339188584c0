#include "projects_app/deployment/github_deployment_service.h"

#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/deployment/github_deployment_records.h"
#include "projects_app/testing/hosted_git_repository.h"
#include "projects_app/testing/hosted_git_world.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"
#include "projects_app/tests/deployment/helper_process.h"
#include "projects_app/tests/deployment/hosted_git_test.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using testing::HostedGitCall;
using testing::HostedGitRepository;
using testing::HostedGitWorld;
using testing::StandInAnswer;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::testing::TempWorkspace;
using Kind = DeploymentFailureKind;

// Names the environment variable that tells a helper process which project folder to work in.
const QString kHelperFolder = QStringLiteral("VARNEL_DEPLOYMENT_TEST_FOLDER");
const QString kDispatchPath = QStringLiteral("repos/acme/shop/actions/workflows/deploy.yml/dispatches");

// Builds a job whose steps have all succeeded, so a test has only to choose their names. The id
// depends on the attempt alone: two jobs of attempt 2 are both 502.
Json job(qint64 runId, qint64 attempt, std::initializer_list<const char*> steps)
{
    Json listed = Json::array();
    for (const char* name : steps)
        listed.push_back({{"name", name}, {"status", "completed"}, {"conclusion", "success"}, {"started_at", "2025-03-04T09:59:00Z"},
                          {"completed_at", "2025-03-04T09:59:30Z"}});
    return {{"id", 500 + attempt},
            {"run_id", runId},
            {"run_attempt", attempt},
            {"head_sha", toStd(kWorkflow)},
            {"run_url", "https://api.github.com/repos/acme/shop/actions/runs/" + std::to_string(runId)},
            {"steps", listed}};
}

// The times are tied to the present of the fixtures, 10:00:00: the record is written at 09:59:40
// and the observation made at 09:59:50, both after a run created 60 s ago. An attempt or request
// id that differs from the run's makes a receipt the service has to pass over.
Json receipt(qint64 runId, qint64 attempt, const QString& requestId = kRequestId)
{
    return {{"sha", toStd(kSource)},
            {"environment", "production"},
            {"task", "varnel-deployment-v1"},
            {"created_at", "2025-03-04T09:59:40Z"},
            {"creator", {{"login", "kim"}}},
            {"payload",
             {{"contract", "varnel-deployment-v1"},
              {"request_id", toStd(requestId)},
              {"workflow_run_id", runId},
              {"run_attempt", attempt},
              {"workflow_sha", toStd(kWorkflow)},
              {"source_sha", toStd(kSource)},
              {"operation", "deploy"},
              {"artifact_digest", toStd(kDigest)},
              {"active_revision", toStd(kSource)},
              {"active_digest", toStd(kDigest)},
              {"health_passed", true},
              {"rollback_verified", false},
              {"observed_at", "2025-03-04T09:59:50Z"}}}};
}

// Shares one journal between the tests and the service, so a test can begin a request by hand and
// leave out the dispatch. Outcomes are read from three places: the calls the world received, the
// runs the repository holds, and the journal file itself.
class GitHubDeploymentServiceTest : public HostedGitTest {
protected:
    void SetUp() override
    {
        // The source commit is entered under its own id, because the service looks it up before it
        // dispatches; removing the entry makes it unknown.
        repository.commits = {{QStringLiteral("main"), kWorkflow}, {kSource, kSource}};
        // The file is stored at the workflow commit, the one main resolves to here.
        world.putFile(QStringLiteral("acme/shop"), QStringLiteral(".github/workflows/deploy.yml"), kWorkflow, kWorkflowFile);
    }

    bool anyPost() const
    {
        // Looks at the calls since the start of the test, so one check at the end covers every
        // step before it.
        return std::any_of(world.calls().begin(), world.calls().end(), [](const HostedGitCall& call) { return call.method == u"POST"; });
    }
    // "<request id> <state> <run id or ->" for every request in the journal file.
    QStringList journalLines() const
    {
        // The file does not exist until a request is journalled, so an empty list means that none
        // was begun.
        if (!project.exists(QString::fromLatin1(kDeploymentJournalPath)))
            return {};
        QStringList lines;
        const Json journalFile = parseJson(project.read(QString::fromLatin1(kDeploymentJournalPath)));
        for (const Json& request : journalFile.at("requests")) {
            // Null until a run is attached to the request, which the line shows as a dash.
            const Json& runId = request.at("runId");
            lines << fromStd(request.at("intent").at("requestId").get<std::string>()) + u' ' + fromStd(request.at("state").get<std::string>()) +
                         u' ' + (runId.is_null() ? QStringLiteral("-") : QString::number(runId.get<qint64>()));
        }
        return lines;
    }
    // A run of the request as the world would have made it, `age` before the present.
    qint64 addRun(std::chrono::seconds age = std::chrono::seconds(10), const QString& status = QStringLiteral("in_progress"))
    {
        // Numbered by the length of the list: two runs added in a row become 7000 and 7001. After
        // the list is cleared the numbers start again at 7000.
        const qint64 id = 7000 + repository.runs.size();
        // The title carries the request id, the mark by which recovery recognises the run.
        Json made = repository.makeRun(id, kRequestId, kWorkflow, time.now() - age);
        made["status"] = toStd(status);
        repository.runs.append(made);
        return id;
    }

    std::shared_ptr<ProjectDeploymentJournal> journal = std::make_shared<ProjectDeploymentJournal>(project.root(), time);
    std::optional<DeploymentReleaseObservation> release;
    // The reader looks at `release` when it is called, so a test may set or reset the value at any
    // time after construction.
    GitHubDeploymentService service{runner, journal,
                                    [this](DeploymentIntent) -> QCoro::Task<std::optional<DeploymentReleaseObservation>> {
                                        // A copy: what co_return names is moved from.
                                        std::optional<DeploymentReleaseObservation> read = release;
                                        co_return read;
                                    },
                                    time};
    const DeploymentIntent intent{intentFields()};
};

TEST_F(GitHubDeploymentServiceTest, RefusesBeforeAnythingIsSentOrJournalled)
{
    struct Case {
        const char* name;
        std::function<void(DeploymentIntentFields&, HostedGitRepository&)> change;
        Kind kind;
    };
    // Drops the commit and the digest together, which is how a request says that it knows of no
    // live release.
    const auto withoutExpected = [](DeploymentIntentFields& fields) {
        fields.expectedActiveSha.reset();
        fields.expectedActiveDigest.reset();
    };
    const Case cases[] = {
        {"a first deployment with automatic rollback",
         [&](DeploymentIntentFields& f, HostedGitRepository&) {
             withoutExpected(f);
             f.firstDeployment = true;
         },
         Kind::invalid},
        {"no live release and not the first", [&](DeploymentIntentFields& f, HostedGitRepository&) { withoutExpected(f); },
         Kind::releaseUnknown},
        {"a disabled workflow", [](DeploymentIntentFields&, HostedGitRepository& r) { r.workflowState = QStringLiteral("disabled_manually"); },
         Kind::invalid},
        {"a source commit the repository lacks", [](DeploymentIntentFields&, HostedGitRepository& r) { r.commits.remove(kSource); },
         Kind::notFound},
        {"a workflow ref that moved", [](DeploymentIntentFields&, HostedGitRepository& r) { r.commits[QStringLiteral("main")] = kPrevious; },
         Kind::invalid},
        {"a file breaking the contract",
         [this](DeploymentIntentFields&, HostedGitRepository&) {
             world.putFile(QStringLiteral("acme/shop"), QStringLiteral(".github/workflows/deploy.yml"), kWorkflow, "run-name: other\n");
         },
         Kind::invalid},
    };
    for (const Case& c : cases) {
        // Undoes the commits and the workflow file changed by the case before; the world has no
        // fresh fixture within one test.
        SetUp();
        // SetUp() leaves this alone, so without the line the disabled workflow would carry over
        // and fail the cases after it.
        repository.workflowState = QStringLiteral("active");
        DeploymentIntentFields fields = intentFields();
        // A case spoils either the request or the repository, and the intent is built only
        // afterwards.
        c.change(fields, repository);
        EXPECT_EQ(failureOf([&] { runTask(service.dispatch(DeploymentIntent(fields))); }), c.kind) << c.name;
    }
    // Checked once after the loop: calls and journal add up over the cases, so a single POST or
    // entry in any of them would show here.
    EXPECT_FALSE(anyPost());
    EXPECT_EQ(journalLines(), QStringList{});
}

TEST_F(GitHubDeploymentServiceTest, RefusesABadRefWithoutACall)
{
    const DeploymentConnection& connection = intent.connection();
    // Too long by one character, with a control character, and empty. These are refused by looking
    // at the text alone, which the empty call list confirms.
    for (const QString& ref : {QStringLiteral("x").repeated(201), QStringLiteral("a\tb"), QString()})
        EXPECT_EQ(failureOf([&] { runTask(service.resolveRevision(connection, ref)); }), Kind::invalid);
    EXPECT_TRUE(world.calls().isEmpty());
    // At 200 characters the ref passes the check and is asked for; the answer is now that it does
    // not exist, a different kind of failure.
    EXPECT_EQ(failureOf([&] { runTask(service.resolveRevision(connection, QStringLiteral("x").repeated(200))); }), Kind::notFound);
    EXPECT_EQ(runTask(service.resolveRevision(connection, QStringLiteral("main"))), kWorkflow);
}

TEST_F(GitHubDeploymentServiceTest, ADispatchWithACompleteAnswerRecordsItsRun)
{
    const DeploymentDispatch dispatched = runTask(service.dispatch(intent));
    ASSERT_EQ(repository.runs.size(), 1);
    const qint64 runId = repository.runs.front().at("id").get<qint64>();
    // The answer named the run, so its id was attached to the journal entry, which is what
    // `recorded` reports.
    EXPECT_EQ(dispatched, (DeploymentDispatch{.workflowRunId = runId, .recorded = true}));
    EXPECT_EQ(journalLines(), QStringList{kRequestId + QStringLiteral(" accepted ") + QString::number(runId)});
    ASSERT_EQ(callsTo(kDispatchPath), 1);
    // The POST is also the last call: with a complete answer there is no need to look for the run.
    const HostedGitCall& post = world.calls().back();
    EXPECT_EQ(parseJson(post.input), intent.dispatchBody());
}

TEST_F(GitHubDeploymentServiceTest, AJournalLockedAtTheAttachKeepsTheRunIdButNotItsRecord)
{
    // Holding the answer stops the dispatch between its two journal writes. The entry is already
    // there as pending, and the run id is still to be attached.
    world.holdWhen([](const HostedGitCall& call) { return call.path == kDispatchPath; });
    QCoro::Task<DeploymentDispatch> pending = service.dispatch(intent);
    ASSERT_TRUE(pumpUntil([&] { return world.heldAnswers() == 1; }));
    QProcess helper;
    startHelper(helper, QStringLiteral("GitHubDeploymentServiceHelper.DISABLED_HoldTheJournalLock"), {{kHelperFolder, project.root()}});
    // Also ends when the helper has died, so a failed start does not cost the whole timeout.
    pumpUntil([&] { return project.exists(QStringLiteral("held")) || helper.state() == QProcess::NotRunning; });
    // Remembered here and asserted further down, because an assertion at this point would leave
    // the test with the dispatch still under way.
    const bool locked = project.exists(QStringLiteral("held"));
    // The dispatch ends before the test does, whatever happened to the helper.
    world.release();
    const DeploymentDispatch dispatched = runTask(std::move(pending));
    killHelper(helper);
    ASSERT_TRUE(locked);
    // The failed write must not hide the run: the caller still learns its id, and `recorded` tells
    // that the journal does not have it.
    EXPECT_EQ(dispatched.workflowRunId, repository.runs.front().at("id").get<qint64>());
    EXPECT_FALSE(dispatched.recorded);
    EXPECT_EQ(journalLines(), QStringList{kRequestId + QStringLiteral(" pending -")});
}

// Another instance of the program in the middle of a journal transaction: it holds the lock until
// it is killed. Started by the tests, never on its own.
TEST(GitHubDeploymentServiceHelper, DISABLED_HoldTheJournalLock)
{
    // GoogleTest passes over names that begin with DISABLED_ unless told to run them, so this body
    // needs a parent that asks for it and sets the folder.
    const QString root = qEnvironmentVariable(kHelperFolder.toLatin1().constData());
    const QByteArray lock = (root + u'/' + QString::fromLatin1(kDeploymentJournalLockPath)).toLocal8Bit();
    // The descriptor is kept open on purpose: the lock belongs to it and goes when the process is
    // killed.
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // Does not wait. If someone else has the lock the helper fails at once, and the parent sees it
    // end.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // Written only once the lock is held, as the parent takes this file for the proof of it.
    posix::writeFileSynced(root + QStringLiteral("/held"), "1");
    // Waits to be killed, but for five minutes at most, so a helper whose parent has gone does not
    // stay for ever.
    pumpUntil([] { return false; }, std::chrono::minutes(5));
}

// Names the variable holding the home folder of the test's world, through which the helper reaches
// the same repository as its parent.
const QString kHelperHome = QStringLiteral("VARNEL_DEPLOYMENT_TEST_HOME");

// Another instance of the program dispatching the request against the test's world, with its own
// launcher, and saying so once the dispatch returned. Started by the tests, never on its own.
TEST(GitHubDeploymentServiceHelper, DISABLED_DispatchOnce)
{
    FakeTime time(kNow);
    const QString home = qEnvironmentVariable(kHelperHome.toLatin1().constData());
    // A launcher of its own on the parent's home: the processes share the world but no memory, as
    // two instances of the program would.
    auto runner = std::make_shared<GitHubDeploymentApi>(HostedGitWorld::launcher(home), []() -> QCoro::Task<void> { co_return; });
    auto journal = std::make_shared<ProjectDeploymentJournal>(qEnvironmentVariable(kHelperFolder.toLatin1().constData()), time);
    // No release reader is given, since this service only dispatches.
    GitHubDeploymentService service(runner, journal, {}, time);
    const DeploymentDispatch dispatched = runTask(service.dispatch(DeploymentIntent(intentFields())));
    // Goes straight to the descriptor, with no buffer in which the line could still be waiting
    // when the process is killed.
    const QByteArray line = "dispatched " + QByteArray::number(dispatched.workflowRunId) + '\n';
    (void)!::write(STDOUT_FILENO, line.constData(), size_t(line.size()));
    // Stays alive after the dispatch, so that it is the parent's kill that ends it at this point
    // too.
    pumpUntil([] { return false; }, std::chrono::minutes(5));
}

TEST_F(GitHubDeploymentServiceTest, AnInstanceKilledAtAnyStepLosesAndRepeatsNothing)
{
    // The three moments that differ for recovery: the POST has arrived but made no run, the run
    // exists but its id never reached the sender, and the id has been journalled.
    enum class Point { postHeldWithoutRun, runCreatedAnswerHeld, afterTheDispatch };
    for (const Point point : {Point::postHeldWithoutRun, Point::runCreatedAnswerHeld, Point::afterTheDispatch}) {
        SCOPED_TRACE(int(point));
        // A new folder for each point, so that exactly one request is found in its journal.
        const TempWorkspace folder;
        repository.runs.clear();
        repository.dispatches.clear();
        repository.createRunOnDispatch = point != Point::postHeldWithoutRun;
        // At the last point the answer must get through, because the helper reports only after its
        // dispatch has returned.
        const bool hold = point != Point::afterTheDispatch;
        world.holdWhen([hold](const HostedGitCall& call) { return hold && call.path == kDispatchPath; });

        QProcess helper;
        startHelper(helper, QStringLiteral("GitHubDeploymentServiceHelper.DISABLED_DispatchOnce"),
                    {{kHelperFolder, folder.root()}, {kHelperHome, home.path()}});
        QByteArray said;
        ASSERT_TRUE(pumpUntil([&] {
            // Collected over the polls, as the line may arrive in pieces.
            said += helper.readAllStandardOutput();
            return (hold ? world.heldAnswers() == 1 : said.contains("dispatched")) || helper.state() == QProcess::NotRunning;
        }));
        // Killed before the answer is released; the other way round the helper might still read it
        // and journal the run.
        killHelper(helper);
        world.release();

        // Journal and service are made anew from the folder, as after a restart: all they can know
        // of the request is what the killed process left on disk.
        ProjectDeploymentJournal restarted(folder.root(), time);
        GitHubDeploymentService again(runner, std::make_shared<ProjectDeploymentJournal>(folder.root(), time), {}, time);
        const std::vector<PendingDeployment> found = runTask(restarted.pending());
        // Also holds after a completed dispatch: an accepted request is still listed as pending,
        // together with its run id.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front().intent, intent);
        const std::optional<qint64> recovered = runTask(again.recover(intent));
        // The count covers the helper and the recovery, so 1 means that recovering sent no second
        // request.
        EXPECT_EQ(repository.dispatches.value(kRequestId), 1);
        ASSERT_LE(repository.runs.size(), 1);
        const std::vector<PendingDeployment> after = runTask(restarted.pending());
        ASSERT_EQ(after.size(), 1u);
        // Without a run, recovery reports none and leaves the request in the journal, still
        // without a run id. With one, it returns the id and attaches it.
        if (repository.runs.isEmpty()) {
            EXPECT_EQ(recovered, std::nullopt);
            EXPECT_EQ(after.front().runId, std::nullopt);
        } else {
            const qint64 runId = repository.runs.front().at("id").get<qint64>();
            EXPECT_EQ(recovered, runId);
            EXPECT_EQ(after.front().runId, runId);
        }
    }
    EXPECT_TRUE(pumpUntil([&] { return world.openConnections() == 0; })) << "no stand-in outlives its answer";
}

TEST_F(GitHubDeploymentServiceTest, ARefusedDispatchIsRejectedAndAnUnreadableAnswerStaysPending)
{
    using Answer = HostedGitRepository::DispatchAnswer;
    struct Case {
        const char* name;
        Answer answer;
        Kind kind;
        const char* state;
    };
    // Only a clear refusal settles the request as rejected. An answer that names no run, or names
    // one on another host, proves nothing about whether a run was started, so the request stays
    // pending and can be recovered.
    const Case cases[] = {
        {"422", Answer::refused, Kind::invalid, "rejected"},
        {"{}", Answer::empty, Kind::uncertain, "pending"},
        {"another host", Answer::otherHost, Kind::uncertain, "pending"},
    };
    for (const Case& c : cases) {
        // The same request is dispatched in each case, so each needs a journal that has not seen
        // it.
        const TempWorkspace folder;
        GitHubDeploymentService fresh(runner, std::make_shared<ProjectDeploymentJournal>(folder.root(), time), {}, time);
        repository.dispatchAnswer = c.answer;
        EXPECT_EQ(failureOf([&] { runTask(fresh.dispatch(intent)); }), c.kind) << c.name;
        const Json requests = parseJson(folder.read(QString::fromLatin1(kDeploymentJournalPath))).at("requests");
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests.at(0).at("state"), c.state) << c.name;
        EXPECT_TRUE(requests.at(0).at("runId").is_null()) << c.name;
    }
}

TEST_F(GitHubDeploymentServiceTest, RecoveryFindsTheOneRunTitledForTheRequest)
{
    repository.dispatchAnswer = HostedGitRepository::DispatchAnswer::empty;
    // The answer is empty, but the repository has made the run, which is the situation recovery is
    // meant for.
    EXPECT_EQ(failureOf([&] { runTask(service.dispatch(intent)); }), Kind::uncertain);
    const qint64 runId = repository.runs.front().at("id").get<qint64>();
    // Runs of other requests and of other workflows' titles are passed over.
    repository.runs.append(repository.makeRun(8000, kPreviousRequest, kWorkflow, time.now()));

    EXPECT_EQ(runTask(service.recover(intent)), runId);
    EXPECT_EQ(journalLines(), QStringList{kRequestId + QStringLiteral(" accepted ") + QString::number(runId)});
    // The list is narrowed to dispatched runs from a given time on, which keeps older runs out of
    // the search.
    const HostedGitCall& listed = world.calls().back();
    EXPECT_EQ(listed.path, u"repos/acme/shop/actions/workflows/deploy.yml/runs");
    EXPECT_EQ(listed.query, (QList<std::pair<QString, QString>>{{"event", "workflow_dispatch"},
                                                                {"created", ">=2025-03-04T09:00:07.123456Z"},
                                                                {"per_page", "100"},
                                                                {"page", "1"}}));
    // Still the one dispatch from the start of the test; recovery only read.
    EXPECT_EQ(repository.dispatches.value(kRequestId), 1);
}

TEST_F(GitHubDeploymentServiceTest, RecoveryOfNoneOrTwoRuns)
{
    // Journalled without being sent, as if the program had stopped just before the POST.
    runTask(journal->begin(intent));
    EXPECT_EQ(runTask(service.recover(intent)), std::nullopt);
    // Created 301 s before the request: another request's run, whatever its title says.
    addRun(std::chrono::duration_cast<std::chrono::seconds>(kNow - intent.createdAt()) + std::chrono::seconds(301));
    // The cast above drops a fraction of a second, so the run lies more than 300 s and at most 301
    // s before the request. That is outside the window, and the answer is none, not a failure.
    EXPECT_EQ(runTask(service.recover(intent)), std::nullopt);
    repository.runs.clear();
    addRun();
    addRun();
    // Two runs fit equally well. Picking one could attach the wrong run, so recovery fails as
    // uncertain and the entry keeps its dash.
    EXPECT_EQ(failureOf([&] { runTask(service.recover(intent)); }), Kind::uncertain);
    EXPECT_EQ(journalLines(), QStringList{kRequestId + QStringLiteral(" pending -")});
    EXPECT_FALSE(anyPost());
}

TEST_F(GitHubDeploymentServiceTest, ARecoveredRunThatCannotBeRecordedIsStillNamed)
{
    // Has to come before the helper starts, since beginning a request needs the journal that the
    // helper is about to lock.
    runTask(journal->begin(intent));
    const qint64 runId = addRun();
    QProcess helper;
    startHelper(helper, QStringLiteral("GitHubDeploymentServiceHelper.DISABLED_HoldTheJournalLock"), {{kHelperFolder, project.root()}});
    ASSERT_TRUE(pumpUntil([&] { return project.exists(QStringLiteral("held")) || helper.state() == QProcess::NotRunning; }));
    ASSERT_TRUE(project.exists(QStringLiteral("held")));
    // Caught by hand because failureOf() gives the kind alone, and the run id inside the failure
    // is the point here.
    try {
        runTask(service.recover(intent));
        // Records the failure without leaving the test, so the helper below is still killed.
        ADD_FAILURE() << "recovered while the journal was locked";
    } catch (const DeploymentFailure& failure) {
        EXPECT_EQ(failure.kind(), Kind::journal);
        EXPECT_EQ(failure.runId(), runId);
    }
    killHelper(helper);
    EXPECT_EQ(journalLines(), QStringList{kRequestId + QStringLiteral(" pending -")});
}

TEST(GitHubDeploymentRecords, ARunCreatedBeforeTheWindowIsNotTheRequests)
{
    const DeploymentIntent intent(intentFields());
    FakeTime time(kNow);
    const QTemporaryDir home;
    HostedGitWorld world(home.path());
    // Serves only to make the run's JSON; the record check is called directly, with no service and
    // no request.
    const HostedGitRepository repository(world, QStringLiteral("acme/shop"), time);
    const GitHubDeploymentSettings settings;
    using std::chrono::seconds;
    // Nothing but the creation time varies, so a failure can only come from the window.
    const auto check = [&](Timestamp created) {
        return failureOf([&] { github_records::run(intent, repository.makeRun(5, kRequestId, kWorkflow, created), 77, kNow, settings); });
    };
    // The window has a tolerance of 300 s at both ends, inclusive: it opens 300 s before the
    // request was created and closes 300 s after the present. One second more on either side is
    // refused.
    EXPECT_EQ(check(intent.createdAt() - seconds(300)), std::nullopt);
    EXPECT_EQ(check(intent.createdAt() - seconds(301)), Kind::invalid);
    EXPECT_EQ(check(kNow + seconds(300)), std::nullopt);
    EXPECT_EQ(check(kNow + seconds(301)), Kind::invalid);
}

TEST_F(GitHubDeploymentServiceTest, CancelAsksOnlyForAnUnfinishedRun)
{
    // The service has to read the run first to learn that it has finished, and then stops before
    // any POST.
    const qint64 done = addRun(std::chrono::seconds(10), QStringLiteral("completed"));
    EXPECT_EQ(failureOf([&] { runTask(service.cancel(intent, done)); }), Kind::invalid);
    EXPECT_FALSE(anyPost());

    const qint64 running = addRun();
    runTask(service.cancel(intent, running));
    const QString cancelPath = QStringLiteral("repos/acme/shop/actions/runs/%1/cancel").arg(running);
    ASSERT_EQ(callsTo(cancelPath), 1);
    EXPECT_EQ(world.calls().back().method, u"POST");
    EXPECT_EQ(world.calls().back().input, "{}");
}

// Sets up a finished, successful run at its second attempt. The second attempt matters: records of
// the first one can then exist and have to be told apart.
class GitHubDeploymentObservationTest : public GitHubDeploymentServiceTest {
protected:
    void SetUp() override
    {
        // The base goes first, as it resets the commits and the workflow file.
        GitHubDeploymentServiceTest::SetUp();
        // A table test calls SetUp() again for each case; the runs pile up, and the id moves on
        // from 7000 to 7001 and so forth, with jobs and receipt following it.
        runId = addRun(std::chrono::seconds(60), QStringLiteral("completed"));
        (*repository.run(runId))["run_attempt"] = 2;
        (*repository.run(runId))["conclusion"] = "success";
        // The deployment steps are spread over two jobs, so the phases have to be gathered across
        // jobs. The step called setup is no phase and must not appear among them.
        setJobs({job(runId, 2, {"setup", "varnel:build", "varnel:check"}), job(runId, 2, {"varnel:upload", "varnel:switch", "varnel:health"})});
        repository.deployments = {receipt(runId, 2)};
    }
    // Files the jobs under attempt 2 whatever they say themselves, which lets a test slip in a job
    // that claims attempt 1.
    void setJobs(QList<Json> jobs) { repository.jobs.insert(QStringLiteral("%1/2").arg(runId), std::move(jobs)); }
    std::optional<Kind> observeFailure()
    {
        return failureOf([&] { runTask(service.observe(intent, runId)); });
    }

    qint64 runId = 0;
};

TEST_F(GitHubDeploymentObservationTest, ReadsTheRunItsStepsItsReceiptAndTheRelease)
{
    release = Look().release;
    const DeploymentObservation observed = runTask(service.observe(intent, runId));
    EXPECT_EQ(observed.run().id, runId);
    EXPECT_EQ(observed.run().runAttempt, 2);
    std::vector<DeploymentPhase> phases;
    for (const auto& phase : observed.phases())
        phases.push_back(phase.phase);
    // Five phases from six steps, in the order of the jobs and of the steps within them.
    EXPECT_EQ(phases, (std::vector<DeploymentPhase>{DeploymentPhase::build, DeploymentPhase::check, DeploymentPhase::upload,
                                                    DeploymentPhase::switchTraffic, DeploymentPhase::health}));
    EXPECT_EQ(observed.receipt(),
              (DeploymentReceipt{.artifactDigest = kDigest, .activeRevision = kSource, .activeDigest = kDigest, .healthPassed = true}));
    EXPECT_EQ(observed.release(), release);
    EXPECT_EQ(observed.observedAt(), kNow);
    // The deployment records are the last thing asked of the repository, narrowed to the
    // environment, source commit and task of the request.
    EXPECT_EQ(world.calls().back().query, (QList<std::pair<QString, QString>>{{"environment", "production"},
                                                                              {"sha", kSource},
                                                                              {"task", "varnel-deployment-v1"},
                                                                              {"per_page", "100"},
                                                                              {"page", "1"}}));

    // An unknown release does not fail the observation; it is reported as absent.
    release.reset();
    EXPECT_EQ(runTask(service.observe(intent, runId)).release(), std::nullopt);
}

TEST_F(GitHubDeploymentObservationTest, ReceiptsOfEarlierAttemptsAndOtherRequestsArePassedOver)
{
    // Three candidates, of which only the last has both the attempt and the request id of the run.
    repository.deployments = {receipt(runId, 1), receipt(runId, 2, kPreviousRequest), receipt(runId, 2)};
    EXPECT_TRUE(runTask(service.observe(intent, runId)).receipt());
    // A receipt from attempt 1 says nothing about attempt 2, so the observation has none.
    repository.deployments = {receipt(runId, 1)};
    EXPECT_EQ(runTask(service.observe(intent, runId)).receipt(), std::nullopt);
    // Two receipts that both fit are a contradiction, and the service does not choose between
    // them.
    repository.deployments = {receipt(runId, 2), receipt(runId, 2)};
    EXPECT_EQ(observeFailure(), Kind::invalid);
}

TEST_F(GitHubDeploymentObservationTest, RecordsThatDoNotFitTheRequestFailTheObservation)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::optional<Kind> kind;
    };
    // Looks the record up at each call, because SetUp() replaces the list before every case.
    const auto payload = [this]() -> Json& { return repository.deployments.front()["payload"]; };
    // The first case changes nothing and must pass, which shows that the others fail by their
    // change alone. With the present at 10:00:00 and the run created at 09:59:00, an observation
    // may lie up to 60 s ahead, until 10:01:00, but not before the run, so 09:58:59 fails.
    const Case cases[] = {
        {"as recorded", [] {}, std::nullopt},
        {"two health steps", [&] { setJobs({job(runId, 2, {"varnel:health"}), job(runId, 2, {"varnel:health"})}); }, Kind::invalid},
        {"a job of another attempt", [&] { setJobs({job(runId, 1, {"varnel:build"})}); }, Kind::invalid},
        {"observed 60 s ahead", [&] { payload()["observed_at"] = "2025-03-04T10:01:00Z"; }, std::nullopt},
        {"observed 61 s ahead", [&] { payload()["observed_at"] = "2025-03-04T10:01:01Z"; }, Kind::invalid},
        {"observed before the run", [&] { payload()["observed_at"] = "2025-03-04T09:58:59Z"; }, Kind::invalid},
        {"health as text", [&] { payload()["health_passed"] = "true"; }, Kind::invalid},
        {"another workflow commit", [&] { payload()["workflow_sha"] = toStd(kPrevious); }, Kind::invalid},
        {"a run title for another request", [&] { (*repository.run(runId))["display_title"] = "varnel-deploy:other"; }, Kind::invalid},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change();
        EXPECT_EQ(observeFailure(), c.kind) << c.name;
    }
}

TEST_F(GitHubDeploymentObservationTest, ARollbackReceiptMustNameTheArtifactRestored)
{
    DeploymentIntentFields fields = intentFields();
    fields.operation = DeploymentOperation::rollback;
    // A rollback restores an artifact that exists already, so the request names its digest in
    // advance.
    fields.sourceArtifactDigest = kPreviousDigest;
    const DeploymentIntent rollback(fields);
    // With the operation matching, the digest is what is left to fail: the receipt still names
    // kDigest, not the artifact asked for.
    repository.deployments.front()["payload"]["operation"] = "rollback";
    EXPECT_EQ(failureOf([&] { runTask(service.observe(rollback, runId)); }), Kind::invalid);
    repository.deployments.front()["payload"]["artifact_digest"] = toStd(kPreviousDigest);
    EXPECT_TRUE(runTask(service.observe(rollback, runId)).receipt());
}

TEST_F(GitHubDeploymentObservationTest, AnUnfinishedRunReadsNoDeploymentRecords)
{
    (*repository.run(runId))["status"] = "in_progress";
    (*repository.run(runId))["conclusion"] = nullptr;
    // A fitting receipt is in the repository, yet none is reported, because the records are not
    // read before the run has completed.
    EXPECT_EQ(runTask(service.observe(intent, runId)).receipt(), std::nullopt);
    EXPECT_EQ(callsTo(QStringLiteral("repos/acme/shop/deployments")), 0);
}

TEST_F(GitHubDeploymentServiceTest, PagedReadingEndsAtAShortPageAndRefusesFiveFullOnes)
{
    const QStringList path{"repos", "acme", "shop", "deployments"};
    // Four full pages of 100 and a fifth with 99. The short page marks the end, so five calls are
    // enough.
    repository.deployments = QList<Json>(499, receipt(1, 1));
    EXPECT_EQ(runTask(service.pages(path, std::nullopt)).size(), 499u);
    EXPECT_EQ(callsTo(QStringLiteral("repos/acme/shop/deployments")), 5);
    // With 500 the fifth page is full as well and there may be more. Reading fails here, so a
    // caller never takes a cut-off list for a complete one.
    repository.deployments.append(receipt(1, 1));
    EXPECT_EQ(failureOf([&] { runTask(service.pages(path, std::nullopt)); }), Kind::invalid);
}

} // namespace
} // namespace varnel::projects_app
