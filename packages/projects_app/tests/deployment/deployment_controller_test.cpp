/*
 * Drives a DeploymentController through a fake Git host, a loopback release server and a clock
 * moved by hand, and checks its effects by failure kind, journal state, POST count and selected
 * run. A journal entry begins as pending, becomes accepted once a run is attached, and ends as
 * verified or rejected. Tests that need a moment in the middle of an operation hold an answer of
 * the fake host, start the operation as a Started, pump until the answer is held, act, and then
 * release it. Time moves only when a test advances it, so each observing round has to be
 * triggered.
 */
#include "projects_app/deployment/deployment_controller.h"

#include "base/testing/run_task.h"
#include "projects_app/deployment/deployment_configuration_store.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/tests/deployment/deployment_controller_world.h"
#include "projects_app/tests/deployment/release_document_server.h"
#include "projects_app/tests/deployment/test_authority.h"
#include "toolchain/testing/table_resolver.h"

#include <QDir>
#include <QFile>
#include <QSslSocket>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using testing::HostedGitCall;
using testing::HostedGitWorld;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using Kind = DeploymentFailureKind;
using Environment = DeploymentEnvironment;

// A task started now whose end the test looks at later, without awaiting it.
struct Started {
    // QCoro tasks start eagerly, so the operation has already run to its first suspension when the
    // constructor returns. One that never has to wait is done() at once, without pumping.
    template <class T>
    explicit Started(QCoro::Task<T> task) : state(std::make_shared<State>())
    {
        driver = drive(std::move(task), state);
    }
    bool done() const { return state->done; }
    // Rethrows the stored exception so that failureOf sorts it as it would a direct call. A task
    // still running has no error yet and looks the same as one that succeeded, so check done()
    // first.
    std::optional<Kind> failure() const
    {
        return failureOf([&] {
            if (state->error)
                std::rethrow_exception(state->error);
        });
    }
    struct State {
        bool done = false;
        std::exception_ptr error;
    };
    // Static, with its parameters taken by value: the coroutine frame holds the task and its own
    // share of the state, and does not depend on the address of the Started object.
    template <class T>
    static QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            // Keeps the exception instead of letting it leave the driver, which nobody awaits. It
            // is stored before done is set, so whoever sees done can rely on failure().
            state->error = std::current_exception();
        }
        state->done = true;
    }
    std::shared_ptr<State> state;
    QCoro::Task<void> driver;
};

// The `gh` children this process still has.
int ghChildren()
{
    int count = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process can end between the listing and this open; it is then simply not counted.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The command name stands in parentheses and may itself contain spaces or a closing
        // parenthesis, so the text is cut after the last one. From "4711 (gh) S 4242 ..." this
        // leaves "S 4242 ...": field 0 is the state, field 1 the parent's pid.
        const qsizetype close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        // A zombie has ended and only waits to be reaped, so it does not count as running. The
        // executable's path separates the command-line tool from other children of the test
        // process.
        if (fields.size() > 1 && fields.at(1).toLongLong() == getpid() && fields.at(0) != "Z"
            && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)).contains(QStringLiteral("hosted-cli")))
            ++count;
    }
    return count;
}

class DeploymentControllerTest : public DeploymentControllerWorld {};

TEST_F(DeploymentControllerTest, StartRefusesAPreparationThatIsOldOrNotTheStoredOne)
{
    // The second prepare replaces the first as the stored preparation, so the first is refused
    // while it is still fresh.
    const PreparedDeployment earlier = prepare();
    const PreparedDeployment stored = prepare();
    EXPECT_EQ(failureOf(controller->start(earlier)), Kind::invalid);
    // Nothing has replaced the second preparation; what has changed is that it is now 301 s old.
    advance(301s);
    EXPECT_EQ(failureOf(controller->start(stored)), Kind::invalid);
    // Both refusals come before any effect: nothing was sent to the host and the journal has no
    // entry for the request.
    EXPECT_EQ(posts(), 0);
    EXPECT_EQ(journalState(stored.intent.requestId()), std::nullopt);
}

TEST_F(DeploymentControllerTest, PrepareChecksTheJournalTheReleaseAndAFirstDeployment)
{
    const PreparedDeployment prepared = prepare();
    // The expected active version is taken from the release document that SetUp made the app
    // serve, not from the caller.
    EXPECT_EQ(prepared.intent.expectedActiveSha(), kPrevious);
    EXPECT_EQ(prepared.intent.expectedActiveDigest(), kPreviousDigest);
    EXPECT_EQ(prepared.preparedAt, kNow);
    EXPECT_EQ(controller->prepared()->intent, prepared.intent);

    // Only the probes' clock goes back, so the release is stamped kNow - 31 s while the controller
    // still reads kNow. Moving both clocks would leave no age to notice.
    probeTime.advance(-31s);
    EXPECT_EQ(prepareFailure(), Kind::releaseUnknown) << "a release read 31 s before";
    probeTime.advance(31s);

    // From here on the app has no release document. What prepare makes of that depends on whether
    // the caller declares a first deployment.
    server->answer({.status = 404});
    EXPECT_EQ(prepareFailure({.firstDeployment = true}), Kind::invalid) << "nothing to roll back to";
    const PreparedDeployment first = prepare({.automaticRollback = false, .firstDeployment = true});
    EXPECT_EQ(first.intent.expectedActiveSha(), std::nullopt);
    EXPECT_EQ(first.release, std::nullopt);
    EXPECT_EQ(prepareFailure(), Kind::releaseUnknown) << "no release and not a first deployment";

    // The fields keep their own environment, where stagingIntent would set staging. With run 4242
    // attached the entry is accepted, not yet verified, and so still open.
    DeploymentIntentFields accepted = intentFields();
    journalled(DeploymentIntent(accepted), 4242);
    EXPECT_EQ(prepareFailure({.automaticRollback = false, .firstDeployment = true}), Kind::journal)
        << "an accepted production request blocks staging too";
}

TEST_F(DeploymentControllerTest, PrepareAndRefreshDoNotOverlap)
{
    // Holding the tags answer keeps the refresh suspended halfway, which is the only time the
    // overlap can be seen.
    world.holdWhen([](const HostedGitCall& call) { return call.path.endsWith(u"/tags"); });
    Started refreshing(controller->refresh());
    ASSERT_TRUE(pumpUntil([&] { return world.heldAnswers() == 1; }));
    EXPECT_TRUE(controller->refreshing());
    EXPECT_EQ(prepareFailure(), Kind::invalid);
    // The rule is cleared before the release so that later tags calls are answered at once;
    // otherwise the refresh could stop again at the next one.
    world.holdWhen({});
    world.release();
    ASSERT_TRUE(pumpUntil([&] { return refreshing.done(); }));

    // Now the other way round: the commit lookup belongs to prepare, so holding it keeps the
    // controller working while a refresh is asked for.
    world.holdWhen([](const HostedGitCall& call) { return call.path.contains(u"/commits/"); });
    Started preparing(controller->prepare(Environment::staging, QString(), project.root(), kVersion));
    ASSERT_TRUE(pumpUntil([&] { return world.heldAnswers() == 1; }));
    // No pumping between this line and the check: done() can only be true if refresh returned
    // without waiting for anything.
    Started second(controller->refresh());
    EXPECT_TRUE(second.done()) << "a refresh while working returns at once";
    EXPECT_FALSE(controller->refreshing());
    world.holdWhen({});
    world.release();
    ASSERT_TRUE(pumpUntil([&] { return preparing.done(); }));
    EXPECT_EQ(preparing.failure(), std::nullopt);
}

TEST_F(DeploymentControllerTest, AConnectionChangedAfterPreparingDispatchesNothing)
{
    const PreparedDeployment prepared = prepare();
    // Written straight to the project's file, without telling the controller. The repository
    // connection stays the same and only the staging address gains "/other", which is already
    // enough for start to refuse.
    writeConnection(DeploymentConfiguration(kConnection, {{Environment::staging, QUrl(QStringLiteral("https://") + kStagingHost + QStringLiteral("/other"))}}));
    EXPECT_EQ(failureOf(controller->start(prepared)), Kind::invalid);
    EXPECT_EQ(posts(), 0);
}

TEST_F(DeploymentControllerTest, AStagingDeploymentIsObservedUntilVerified)
{
    const PreparedDeployment prepared = prepare();
    // start returns once the run is known, not once it has finished; the result comes from the
    // observing rounds below.
    runTask(controller->start(prepared));
    ASSERT_TRUE(controller->selected());
    const std::optional<qint64> runId = controller->selected()->runId;
    ASSERT_TRUE(runId);
    EXPECT_EQ(controller->selected()->actor, u"김배포");
    EXPECT_EQ(outcome(), DeploymentOutcome::running);
    EXPECT_EQ(journalState(prepared.intent.requestId()), u"accepted");
    // A started preparation is used up, so the same one cannot be started twice.
    EXPECT_FALSE(controller->prepared());

    // Puts the end of the run 5 s after its dispatch, because completeRun stamps the steps and the
    // receipt with the current time.
    advance(5s);
    completeRun(*runId, prepared.intent.requestId());
    // Allows a second round in case the first does not yet see everything. The loop must stop at
    // success: the timer is then disarmed, and observeRound asserts that it is armed.
    for (int round = 0; round < 2 && outcome() != DeploymentOutcome::succeeded; ++round)
        observeRound(*runId);
    EXPECT_EQ(outcome(), DeploymentOutcome::succeeded);
    EXPECT_EQ(journalState(prepared.intent.requestId()), u"verified");
    EXPECT_FALSE(controller->observeTimerArmed());
    // Counted per request: neither start nor the rounds after it dispatched the request a second
    // time.
    EXPECT_EQ(repository.dispatches.value(prepared.intent.requestId()), 1);
}

TEST_F(DeploymentControllerTest, AFailedRunIsRefreshedEvery10SecondsAndStaysAccepted)
{
    const PreparedDeployment prepared = prepare();
    runTask(controller->start(prepared));
    const qint64 runId = *controller->selected()->runId;
    completeRun(runId, prepared.intent.requestId(), "failure");
    // Each round asserts an armed timer before it advances 10 s, so three rounds show that a
    // failed outcome does not end the observing.
    for (int round = 0; round < 3; ++round)
        observeRound(runId);
    EXPECT_EQ(outcome(), DeploymentOutcome::failed);
    EXPECT_TRUE(controller->observeTimerArmed());
    // A failed run does not close its journal entry.
    EXPECT_EQ(journalState(prepared.intent.requestId()), u"accepted");
}

TEST_F(DeploymentControllerTest, AfterARestartAPendingRequestIsFoundByItsTitleAndVerified)
{
    const DeploymentIntent intent = stagingIntent(kNow - 20s);
    // An entry without a run id is what an instance leaves behind if it stops between dispatching
    // and learning the run. The run below was created 5 s after the intent and carries its request
    // id.
    journalled(intent);
    Json run = repository.makeRun(9300, intent.requestId(), kWorkflow, kNow - 15s);
    repository.runs.append(run);

    runTask(controller->refresh());
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller->forProject(project.root());
    ASSERT_TRUE(snapshot);
    ASSERT_EQ(snapshot->pending.size(), 1);
    // The refresh only reports the open request. Finding the run and attaching it is left to
    // resume.
    EXPECT_EQ(snapshot->pending.front().runId, std::nullopt);

    runTask(controller->resume(project.root(), snapshot->pending.front()));
    EXPECT_EQ(controller->selected()->runId, 9300);
    // The journal entry was not made through this controller, so no actor is claimed, unlike after
    // start.
    EXPECT_EQ(controller->selected()->actor, std::nullopt);
    EXPECT_EQ(journalState(intent.requestId()), u"accepted");
    completeRun(9300, intent.requestId());
    for (int round = 0; round < 2 && outcome() != DeploymentOutcome::succeeded; ++round)
        observeRound(9300);
    EXPECT_EQ(outcome(), DeploymentOutcome::succeeded);
    EXPECT_EQ(journalState(intent.requestId()), u"verified");
    EXPECT_EQ(posts(), 0) << "the one dispatch was the earlier instance's";
}

TEST_F(DeploymentControllerTest, AnUncertainStartIsSelectedWithoutARunAndALaterRoundFindsIt)
{
    // The host takes the dispatch but its answer names no run. The controller cannot tell whether
    // a run exists, so it reports uncertain and leaves the entry pending instead of rejecting it.
    repository.dispatchAnswer = testing::HostedGitRepository::DispatchAnswer::empty;
    const PreparedDeployment prepared = prepare();
    EXPECT_EQ(failureOf(controller->start(prepared)), Kind::uncertain);
    ASSERT_TRUE(controller->selected());
    EXPECT_EQ(controller->selected()->runId, std::nullopt);
    EXPECT_EQ(controller->message(), deploymentFailureMessage(DeploymentFailure(Kind::uncertain)));
    EXPECT_EQ(journalState(prepared.intent.requestId()), u"pending");

    ASSERT_TRUE(controller->observeTimerArmed());
    // observeRound cannot be used here, since it waits for reads of a known run id. The wait is
    // for the id to appear and for the refresh that found it to end.
    advance(10s);
    ASSERT_TRUE(pumpUntil([&] { return controller->selected()->runId.has_value() && !controller->refreshing(); }));
    EXPECT_EQ(journalState(prepared.intent.requestId()), u"accepted");
    // The later round looked for the run and did not dispatch again, which would have deployed
    // twice.
    EXPECT_EQ(repository.dispatches.value(prepared.intent.requestId()), 1);
}

TEST_F(DeploymentControllerTest, ConnectKeepsTheConnectionOfAPendingRequest)
{
    // A pending entry can only be resolved through the connection it was dispatched with, so
    // connect must not replace that connection while the entry is open.
    journalled(stagingIntent(kNow - 20s));
    const QByteArray before = project.read(QString::fromLatin1(kDeploymentConnectionPath));
    const DeploymentConnection other(QStringLiteral("acme/shop"), QStringLiteral("release.yml"), QStringLiteral("main"));
    EXPECT_EQ(failureOf(controller->connect(project.root(), DeploymentConfiguration(other, configuration.applicationUrls()))), Kind::journal);
    // Compared as bytes, so even a rewrite with the same meaning would show.
    EXPECT_EQ(project.read(QString::fromLatin1(kDeploymentConnectionPath)), before);
    // The failed connect has also given up its claim on the controller; otherwise later operations
    // would be refused.
    EXPECT_FALSE(controller->working());
}

TEST_F(DeploymentControllerTest, ConnectingANewProjectWritesItsFileAndRefreshes)
{
    varnel::testing::TempWorkspace fresh;
    // The folder has to be in the registry first, because a refresh keeps snapshots only for the
    // projects listed there.
    entries.append(ProjectEntry{.path = fresh.root(), .name = QStringLiteral("새 가게"), .addedAt = kNow});
    runTask(controller->connect(fresh.root(), configuration));
    // Read back through a separate store, so this checks the file and not something the controller
    // remembers.
    EXPECT_EQ(runTask(DeploymentConfigurationStore(fresh.root()).load()), configuration);
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller->forProject(fresh.root());
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->configuration, configuration);
    // The test never calls refresh itself; the release was read by the refresh that connect runs.
    EXPECT_TRUE(snapshot->releases.contains(Environment::staging));
}

TEST_F(DeploymentControllerTest, StoppingDuringPrepareEndsItsGhCallsAndLaterWorkStartsAfresh)
{
    world.holdWhen([](const HostedGitCall& call) { return call.path.contains(u"/commits/"); });
    Started preparing(controller->prepare(Environment::staging, QString(), project.root(), kVersion));
    ASSERT_TRUE(pumpUntil([&] { return world.heldAnswers() == 1; }));
    // Makes sure a child is running before the stop, since the count of zero below would otherwise
    // prove nothing.
    ASSERT_EQ(ghChildren(), 1);
    runTask(controller->stopObserving());
    // The held answer is never released before this point, so the prepare can only end because the
    // stop cut it off.
    ASSERT_TRUE(pumpUntil([&] { return preparing.done(); }));
    EXPECT_EQ(preparing.failure(), Kind::closed);
    EXPECT_TRUE(pumpUntil([] { return ghChildren() == 0; })) << "the backend's gh children have ended";
    EXPECT_FALSE(controller->working());

    world.holdWhen({});
    world.release();
    EXPECT_NO_THROW(prepare());
}

TEST_F(DeploymentControllerTest, ARefreshFollowsTheRegistry)
{
    runTask(controller->refresh());
    ASSERT_TRUE(controller->forProject(project.root()));

    varnel::testing::TempWorkspace unconnected;
    // Replaces the whole registry: the connected project leaves, and one without a connection file
    // but with an open journal entry takes its place.
    entries = {ProjectEntry{.path = unconnected.root(), .name = QStringLiteral("옛 가게"), .addedAt = kNow}};
    runTask(ProjectDeploymentJournal(unconnected.root(), time).begin(stagingIntent(kNow)));
    // A trap: a refresh of a connected project asks for tags, so had the old backend been asked
    // again, its call would be held and counted below.
    world.holdWhen([](const HostedGitCall& call) { return call.path.endsWith(u"/tags"); });
    runTask(controller->refresh());
    EXPECT_EQ(controller->forProject(project.root()), std::nullopt);
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller->forProject(unconnected.root());
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->message, u"미해결 배포 기록이 있어요. 원래 연결 설정을 복구하거나 실행 상태를 확인해 주세요.");
    // The journal alone is enough for a snapshot, so an open request stays visible even when the
    // connection is gone.
    EXPECT_EQ(snapshot->configuration, std::nullopt);
    EXPECT_EQ(world.heldAnswers(), 0) << "the removed project's backend asked nothing more";
}

TEST_F(DeploymentControllerTest, ResumeAndOpenHistoryCheckWhatTheyAreGiven)
{
    const DeploymentIntent intent = stagingIntent(kNow - 20s);
    const PendingDeployment pending = journalled(intent, 9400);
    Look verified;
    verified.intent.environment = Environment::staging;
    verified.intent.createdAt = intent.createdAt();
    verified.run.id = 9400;
    verified.release->environment = Environment::staging;
    // Another instance verified it meanwhile.
    runTask(ProjectDeploymentJournal(project.root(), time).acknowledge(verified.observation()));
    // `pending` was taken while the entry was accepted and is now out of date. resume goes by the
    // journal, not by the value it is handed.
    ASSERT_EQ(journalState(intent.requestId()), u"verified");
    EXPECT_EQ(failureOf(controller->resume(project.root(), pending)), Kind::journal);

    const DeploymentHistoryRecord record(DeploymentHistoryRecordFields{
        .id = 1, .requestId = kRequestId, .workflowRunId = 9400, .runAttempt = 1, .sha = kSource, .workflowSha = kWorkflow});
    EXPECT_EQ(failureOf(controller->openHistory(project.root(), record)), Kind::invalid) << "no snapshot yet";
    // The snapshot is still missing, so both reasons to refuse now apply, and the kind returned
    // shows which check runs first.
    remoteAllowed = false;
    EXPECT_EQ(failureOf(controller->openHistory(project.root(), record)), Kind::denied) << "the gate comes first";
}

TEST_F(DeploymentControllerTest, ClosingAPendingRequestWaitsForTheRunChecksWindow)
{
    // 299 s old: the run could still turn up, so closing is refused and the entry stays as it was.
    const PendingDeployment young = journalled(stagingIntent(kNow - 299s));
    EXPECT_EQ(failureOf(controller->closePending(project.root(), young)), Kind::invalid);
    EXPECT_EQ(journalState(young.intent.requestId()), u"pending");

    // 299 s + 2 s makes the request 301 s old. The host has no run for it, so closing now marks it
    // rejected.
    advance(2s);
    runTask(controller->closePending(project.root(), young));
    EXPECT_EQ(journalState(young.intent.requestId()), u"rejected");
    EXPECT_TRUE(controller->forProject(project.root())->pending.isEmpty());
    EXPECT_NO_THROW(prepare()) << "the environment is free again";
}

TEST_F(DeploymentControllerTest, ClosingAPendingRequestWhoseRunExistsAttachesIt)
{
    const PendingDeployment request = journalled(stagingIntent(kNow - 301s));
    // The request is old enough to close, but a run created 1 s after it carries its id. Rejecting
    // it would lose track of a real deployment, so closePending attaches the run instead.
    repository.runs.append(repository.makeRun(9500, request.intent.requestId(), kWorkflow, kNow - 300s));
    runTask(controller->closePending(project.root(), request));
    EXPECT_EQ(journalState(request.intent.requestId()), u"accepted");
    EXPECT_EQ(controller->forProject(project.root())->pending.front().runId, 9500);
}

TEST_F(DeploymentControllerTest, ExportWithoutCatalogsIsAnEmptyList)
{
    EXPECT_EQ(controller->exportHistory(), "[]");
}

TEST_F(DeploymentControllerTest, AfterDisposeNothingRunsAgain)
{
    runTask(controller->start(prepare()));
    ASSERT_TRUE(controller->observeTimerArmed());
    int notified = 0;
    // Connected before dispose, so a signal sent by dispose itself would be counted too.
    QObject::connect(controller.get(), &DeploymentController::changed, [&] { ++notified; });
    controller->dispose();
    EXPECT_FALSE(controller->observeTimerArmed());
    const qsizetype seen = world.calls().size();
    runTask(controller->refresh());
    // Six observing intervals of 10 s: a timer that had survived would fire here and add calls.
    advance(60s);
    QCoreApplication::processEvents();
    EXPECT_EQ(world.calls().size(), seen);
    const DeploymentHistoryRecord record(DeploymentHistoryRecordFields{
        .id = 1, .requestId = kRequestId, .workflowRunId = 9400, .runAttempt = 1, .sha = kSource, .workflowSha = kWorkflow});
    // remoteAllowed is still true, so this refusal comes from the disposal and not from the gate.
    EXPECT_EQ(failureOf(controller->openHistory(project.root(), record)), Kind::denied);
    EXPECT_EQ(notified, 0) << "listeners were released";
}

TEST_F(DeploymentControllerTest, AStartWhoseRunCouldNotBeRecordedSaysSo)
{
    const PreparedDeployment prepared = prepare();
    const QString dispatchPath = QStringLiteral("repos/acme/shop/actions/workflows/deploy.yml/dispatches");
    world.holdWhen([&](const HostedGitCall& call) { return call.path == dispatchPath; });
    Started starting(controller->start(prepared));
    // Once the dispatch is held, the pending entry has already been written. The lock below must
    // not be taken earlier, or it would meet that write instead of the one that records the run.
    ASSERT_TRUE(pumpUntil([&] { return world.heldAnswers() == 1; }));
    // Another instance holds the journal while the dispatch answer comes back.
    const QByteArray lockPath = (project.root() + u'/' + QString::fromLatin1(kDeploymentJournalLockPath)).toLocal8Bit();
    // flock locks belong to the open file description, so a second open in this same process
    // conflicts just as another process would.
    const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    // Without LOCK_NB a lock held elsewhere would block the thread that also runs the event loop,
    // and the test would hang.
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    // The next hold is set before the dispatch is released. It stops start at its first read of
    // the run, while the lock is still held and the message is on show.
    world.holdWhen([](const HostedGitCall& call) { return call.path.startsWith(u"repos/acme/shop/actions/runs/"); });
    world.release();
    ASSERT_TRUE(pumpUntil([&] { return controller->selected().has_value(); }));
    EXPECT_EQ(controller->selected()->message, u"실행은 접수됐지만 이 컴퓨터에 실행 번호를 저장하지 못했어요.");
    EXPECT_TRUE(controller->selected()->runId);
    // The run id is known in memory only; on disk the entry still looks as if the dispatch had not
    // been answered.
    EXPECT_EQ(journalState(prepared.intent.requestId()), u"pending");

    ::close(lock);
    // The lock is gone before the reads continue, so the next attempt to record the run can
    // succeed.
    world.holdWhen({});
    world.release();
    ASSERT_TRUE(pumpUntil([&] { return starting.done(); }));
    // The deployment was accepted, so the missed write is shown as a message and does not make
    // start fail.
    EXPECT_EQ(starting.failure(), std::nullopt);
    observeRound(*controller->selected()->runId);
    EXPECT_EQ(journalState(prepared.intent.requestId()), u"accepted") << "a later round recorded the run";
    EXPECT_EQ(controller->selected()->message, std::nullopt);
}

TEST_F(DeploymentControllerTest, ARollbackTargetMustBeAVerifiedEarlierRun)
{
    repository.runs.append(repository.makeRun(9600, kPreviousRequest, kWorkflow, kNow - 60s));
    completeRun(9600, kPreviousRequest);
    // completeRun numbers a deployment 800 plus the count so far, so the first is 800 + 0 = 800,
    // and this status belongs to it.
    repository.statuses[800] = {Json{{"state", "success"}}};
    const DeploymentController::PrepareOptions rollback{.operation = DeploymentOperation::rollback, .sourceArtifactDigest = kDigest};
    EXPECT_EQ(prepare(rollback).intent.sourceArtifactDigest(), kDigest) << "the verified run may be restored";

    // The receipt from completeRun names kDigest, so no run in the history vouches for
    // kPreviousDigest.
    EXPECT_EQ(prepareFailure({.operation = DeploymentOperation::rollback, .sourceArtifactDigest = kPreviousDigest}), Kind::invalid)
        << "no earlier run deployed that digest";
    // The options are the ones accepted above; only this field of the receipt has changed.
    repository.deployments[0]["payload"]["health_passed"] = false;
    EXPECT_EQ(prepareFailure(rollback), Kind::invalid) << "its receipt does not say the health check passed";
}

TEST_F(DeploymentControllerTest, AProjectLeavingTheRegistryLosesItsBackendAndSnapshot)
{
    runTask(controller->refresh());
    ASSERT_TRUE(controller->forProject(project.root()));
    world.holdWhen([](const HostedGitCall& call) { return call.path.startsWith(u"repos/acme/shop/actions/runs/"); });
    const DeploymentHistoryRecord record(DeploymentHistoryRecordFields{
        .id = 1, .requestId = kRequestId, .workflowRunId = 9400, .runAttempt = 1, .sha = kSource, .workflowSha = kWorkflow});
    // The held read keeps this call, and the process behind it, alive while its project is taken
    // out of the registry.
    Started opening(controller->openHistory(project.root(), record));
    ASSERT_TRUE(pumpUntil([&] { return world.heldAnswers() == 1; }));
    ASSERT_EQ(ghChildren(), 1);

    entries.clear();
    runTask(controller->refresh());
    EXPECT_EQ(controller->forProject(project.root()), std::nullopt);
    // The answer is still held, so the call ends because its backend was closed and not because it
    // was answered.
    EXPECT_TRUE(pumpUntil([&] { return opening.done() && ghChildren() == 0; })) << "the backend's gh children have ended";
    EXPECT_EQ(opening.failure(), Kind::closed);
}

TEST_F(DeploymentControllerTest, CancelAsksForTheSelectedRunAndTheOverviewDropsTheSelection)
{
    runTask(controller->cancelSelected());
    EXPECT_EQ(posts(), 0) << "nothing is selected";

    runTask(controller->start(prepare()));
    const qint64 runId = *controller->selected()->runId;
    runTask(controller->cancelSelected());
    // start has already sent a POST of its own, so the cancel is counted by its path and not with
    // posts().
    EXPECT_EQ(callsTo(QStringLiteral("repos/acme/shop/actions/runs/%1/cancel").arg(runId)), 1);
    EXPECT_FALSE(controller->working());
    EXPECT_TRUE(controller->forProject(project.root())) << "a refresh followed";

    int notified = 0;
    QObject::connect(controller.get(), &DeploymentController::changed, [&] { ++notified; });
    controller->showOverview();
    EXPECT_FALSE(controller->selected());
    // At least one, because the refresh that showOverview sets off may notify as well.
    EXPECT_GE(notified, 1);
    // Whether to arm the timer again is settled by that refresh, so the check has to wait until it
    // ends.
    ASSERT_TRUE(pumpUntil([&] { return !controller->refreshing(); }));
    EXPECT_FALSE(controller->observeTimerArmed()) << "nothing left to observe";
}

} // namespace
} // namespace varnel::projects_app
