/*
 * Exercises the project's deployment journal through its calls and through the JSON file they
 * leave. A request goes from pending to accepted once a run is attached, then to verified by a
 * successful observation, or straight from pending to rejected. The in-process tests use a
 * temporary project, fake time and hand-built journal files. The tests between processes start
 * this same program as a child, pass it the folder through an environment variable and kill it
 * while it holds the lock or is saving. Parent and child share nothing but that folder and the
 * child's stdout, so what the child signals and when it does so matter as much as its journal
 * calls.
 */
#include "projects_app/deployment/project_deployment_journal.h"

#include "base/completer.h"
#include "base/json.h"
#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"
#include "projects_app/tests/deployment/helper_process.h"
#include "workspace/gate/workspace_mutation_lane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::testing::FakeTime;
using varnel::testing::TempWorkspace;

const QString kJournal = QString::fromLatin1(kDeploymentJournalPath);
const QString kLock = QString::fromLatin1(kDeploymentJournalLockPath);
constexpr char kChildFolder[] = "VARNEL_JOURNAL_TEST_FOLDER";

// Pads n to four digits, so 7 gives "request_0007_0123456789abcdefghij" and ids keep one length up
// to 9999.
QString requestIdOf(int n) { return QStringLiteral("request_%1_0123456789abcdefghij").arg(n, 4, 10, QLatin1Char('0')); }

// The same n and environment build an equal intent each time, so a test can build the intent again
// for a later call instead of keeping the first one.
DeploymentIntent intentOf(int n, DeploymentEnvironment environment = DeploymentEnvironment::production)
{
    DeploymentIntentFields fields = intentFields();
    fields.requestId = requestIdOf(n);
    fields.environment = environment;
    return DeploymentIntent(fields);
}

// A succeeded observation of the request's run, taken at kNow.
DeploymentObservation succeeded(const DeploymentIntent& intent, qint64 runId)
{
    // Id and environment go into both the look's intent and its release so that the two agree with
    // the request. A caller that wants a refusal for the wrong run varies just runId.
    Look look;
    look.intent.requestId = intent.requestId();
    look.intent.environment = intent.environment();
    look.release->requestId = intent.requestId();
    look.release->environment = intent.environment();
    look.run.id = runId;
    return look.observation();
}

// Nothing is checked here, so a test can lay down combinations the journal refuses, such as
// "pending" with run 3. A missing run is written as an explicit null, not left out.
Json entry(const DeploymentIntent& intent, const char* state, std::optional<qint64> runId)
{
    Json json = Json::object();
    json["intent"] = intent.toJson();
    json["state"] = state;
    json["runId"] = runId ? Json(*runId) : Json(nullptr);
    return json;
}

QByteArray journalOf(const Json& requests)
{
    Json json = Json::object();
    json["schema"] = 1;
    json["requests"] = requests;
    return dumpJson(json);
}

// The file's requests as "id state runId" lines, oldest first.
QStringList requestsIn(const TempWorkspace& project)
{
    // Reads the file itself instead of asking the journal, so the tests see what was really saved.
    // Request 1 accepted with run 7 becomes "request_0001_0123456789abcdefghij accepted 7"; a null
    // run shows as "-".
    QStringList lines;
    const Json json = parseJson(project.read(kJournal));
    for (const Json& request : json["requests"]) {
        lines << QStringLiteral("%1 %2 %3")
                     .arg(fromStd(request["intent"]["requestId"].get<std::string>()), fromStd(request["state"].get<std::string>()),
                          request["runId"].is_null() ? QStringLiteral("-") : QString::number(request["runId"].get<qint64>()));
    }
    return lines;
}

// The journal is built from `project` and `time`, so both must stay declared before it. It follows
// the same clock the tests hold: advancing `time` changes how old an observation looks to it.
class ProjectDeploymentJournalTest : public ::testing::Test {
protected:
    TempWorkspace project;
    FakeTime time{kNow};
    ProjectDeploymentJournal journal{project.root(), time};
};

TEST_F(ProjectDeploymentJournalTest, BeginKeepsOneUnresolvedRequestPerEnvironmentAndEveryIdOnce)
{
    runTask(journal.begin(intentOf(1, DeploymentEnvironment::production)));
    runTask(journal.attachRun(intentOf(1, DeploymentEnvironment::production), 7));
    runTask(journal.begin(intentOf(2, DeploymentEnvironment::staging)));
    // Request 1 already has a run but is not resolved yet, so production is still taken.
    EXPECT_EQ(failureOf(journal.begin(intentOf(3, DeploymentEnvironment::production))), DeploymentFailureKind::journal);
    // Development is free, which leaves the repeated id as the reason for this refusal.
    EXPECT_EQ(failureOf(journal.begin(intentOf(2, DeploymentEnvironment::development))), DeploymentFailureKind::journal);
    runTask(journal.reject(intentOf(2, DeploymentEnvironment::staging)));
    // Resolved, the id still counts.
    EXPECT_EQ(failureOf(journal.begin(intentOf(2, DeploymentEnvironment::staging))), DeploymentFailureKind::journal);
    // The refused calls left no entry behind, and the resolved request stays in the file.
    EXPECT_EQ(requestsIn(project), QStringList({requestIdOf(1) + " accepted 7", requestIdOf(2) + " rejected -"}));

    // Accepted requests count as pending too and come back with their run; the rejected one is
    // left out.
    const std::vector<PendingDeployment> pending = runTask(journal.pending());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].intent, intentOf(1));
    EXPECT_EQ(pending[0].runId, 7);
}

TEST_F(ProjectDeploymentJournalTest, TheHundredAndFirstRequestDropsTheOldestResolvedOne)
{
    Json requests = Json::array();
    // The oldest entry is unresolved, so the journal has to step over it when it makes room.
    requests.push_back(entry(intentOf(0, DeploymentEnvironment::production), "pending", std::nullopt));
    // Together with request 0 this fills the journal exactly to its limit. Odd requests are
    // verified with their own number as run, even ones rejected without a run, so staging is free
    // for one more.
    for (int n = 1; n < kMaxDeploymentJournalRequests; ++n)
        requests.push_back(entry(intentOf(n, DeploymentEnvironment::staging), n % 2 ? "verified" : "rejected", n % 2 ? std::optional<qint64>(n) : std::nullopt));
    project.write(kJournal, journalOf(requests));

    runTask(journal.begin(intentOf(500, DeploymentEnvironment::staging)));
    const QStringList after = requestsIn(project);
    ASSERT_EQ(after.size(), kMaxDeploymentJournalRequests);
    EXPECT_EQ(after.first(), requestIdOf(0) + " pending -");
    // Request 1, the oldest resolved one, made room, so request 2 now follows request 0. The size
    // stays at the limit.
    EXPECT_EQ(after[1], requestIdOf(2) + " rejected -");
    EXPECT_EQ(after.last(), requestIdOf(500) + " pending -");
}

TEST_F(ProjectDeploymentJournalTest, AttachRunTakesOnePositiveRunPerRequest)
{
    runTask(journal.begin(intentOf(1)));
    // Run ids start at 1. The refusal leaves the request pending, so the next call can still
    // attach 41.
    EXPECT_EQ(failureOf(journal.attachRun(intentOf(1), 0)), DeploymentFailureKind::journal);
    runTask(journal.attachRun(intentOf(1), 41));
    EXPECT_EQ(failureOf(journal.attachRun(intentOf(1), 42)), DeploymentFailureKind::journal);

    // Staging, because request 1 is still unresolved in production.
    runTask(journal.begin(intentOf(2, DeploymentEnvironment::staging)));
    runTask(journal.attachRun(intentOf(2, DeploymentEnvironment::staging), 42));
    // Attaching the same run again is accepted and changes nothing, unlike attaching a different
    // one.
    runTask(journal.attachRun(intentOf(2, DeploymentEnvironment::staging), 42));
    EXPECT_EQ(requestsIn(project), QStringList({requestIdOf(1) + " accepted 41", requestIdOf(2) + " accepted 42"}));

    // An intent that differs in any field is not the request that was begun.
    DeploymentIntentFields other = intentFields();
    other.requestId = requestIdOf(1);
    other.note = QStringLiteral("다른 메모");
    // 41 is the run already attached, so the refusal comes from the changed intent, not from the
    // run.
    EXPECT_EQ(failureOf(journal.attachRun(DeploymentIntent(other), 41)), DeploymentFailureKind::journal);
    EXPECT_EQ(failureOf(journal.attachRun(intentOf(9), 41)), DeploymentFailureKind::journal);
}

// Each refusal must leave the request as it was, since the same request is acknowledged at the
// end. The observation is taken at kNow, and the clock moves around it to make it too old, too new
// and just fresh enough.
TEST_F(ProjectDeploymentJournalTest, AcknowledgeTakesOnlyAFreshSuccessOfTheAcceptedRun)
{
    const DeploymentIntent intent = intentOf(1);
    runTask(journal.begin(intent));
    EXPECT_EQ(failureOf(journal.acknowledge(succeeded(intent, 42))), DeploymentFailureKind::journal) << "still pending";
    runTask(journal.attachRun(intent, 42));

    Look failed;
    failed.intent.requestId = intent.requestId();
    failed.run.id = 42;
    failed.run.conclusion = QStringLiteral("timed_out");
    // Makes sure the look really reads as a failure; otherwise the refusal below would prove
    // nothing about outcomes.
    ASSERT_EQ(failed.observation().outcome(), DeploymentOutcome::failed);
    EXPECT_EQ(failureOf(journal.acknowledge(failed.observation())), DeploymentFailureKind::journal);
    EXPECT_EQ(failureOf(journal.acknowledge(succeeded(intent, 43))), DeploymentFailureKind::journal) << "another run";
    time.advance(std::chrono::seconds(31));
    EXPECT_EQ(failureOf(journal.acknowledge(succeeded(intent, 42))), DeploymentFailureKind::journal) << "31 s old";
    // 31 - 32 puts the clock at kNow - 1 s, so the observation lies one second ahead of it.
    time.advance(-std::chrono::seconds(32));
    EXPECT_EQ(failureOf(journal.acknowledge(succeeded(intent, 42))), DeploymentFailureKind::journal) << "from the future";
    // -1 + 31 puts the clock at kNow + 30 s. An age of exactly 30 s is still accepted, while 31 s
    // was not.
    time.advance(std::chrono::seconds(31));
    ASSERT_EQ(succeeded(intent, 42).outcome(), DeploymentOutcome::succeeded);
    runTask(journal.acknowledge(succeeded(intent, 42)));
    EXPECT_EQ(requestsIn(project), QStringList({requestIdOf(1) + " verified 42"}));
    EXPECT_TRUE(runTask(journal.pending()).empty());
}

TEST_F(ProjectDeploymentJournalTest, RejectingARejectedRequestWritesNothingAndAnAcceptedOneCannotBeRejected)
{
    runTask(journal.begin(intentOf(1)));
    runTask(journal.reject(intentOf(1)));
    const QByteArray bytes = project.read(kJournal);
    // Equal bytes alone would not show a rewrite with the same content. A replaced file would
    // change the inode, and one written in place the modification time.
    const posix::FileStatus before = posix::statNoFollow(project.path(kJournal));
    runTask(journal.reject(intentOf(1)));
    EXPECT_EQ(project.read(kJournal), bytes);
    const posix::FileStatus after = posix::statNoFollow(project.path(kJournal));
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.modified, before.modified);

    // The rejected request no longer occupies production, so a new one may begin there.
    runTask(journal.begin(intentOf(2)));
    runTask(journal.attachRun(intentOf(2), 5));
    EXPECT_EQ(failureOf(journal.reject(intentOf(2))), DeploymentFailureKind::journal);
}

// Each case spoils one thing and keeps the rest valid, so the refusal can be traced to it. The
// oversized file, for instance, is a valid empty journal followed by spaces, and the linked files
// hold journals that would read well if the links were followed.
TEST_F(ProjectDeploymentJournalTest, ABrokenFileBlocksEveryOperation)
{
    const DeploymentIntent one = intentOf(1);
    const struct {
        const char* what;
        std::function<void(const TempWorkspace&)> lay;
    } cases[] = {
        {"a pending request with a run",
         [&](const TempWorkspace& p) { p.write(kJournal, journalOf(Json::array({entry(one, "pending", 3)}))); }},
        {"two unresolved requests of one environment",
         [&](const TempWorkspace& p) {
             // The ids differ and both entries are valid alone; they clash because intentOf puts
             // both in production.
             p.write(kJournal, journalOf(Json::array({entry(one, "pending", std::nullopt), entry(intentOf(2), "accepted", 4)})));
         }},
        {"an accepted request without a run",
         [&](const TempWorkspace& p) { p.write(kJournal, journalOf(Json::array({entry(one, "accepted", std::nullopt)}))); }},
        {"a request id twice",
         [&](const TempWorkspace& p) {
             // Both entries are resolved, so the rule of one unresolved request per environment is
             // kept and the repeated id is what breaks the file.
             p.write(kJournal, journalOf(Json::array({entry(one, "rejected", std::nullopt), entry(one, "rejected", std::nullopt)})));
         }},
        {"run id 0", [&](const TempWorkspace& p) { p.write(kJournal, journalOf(Json::array({entry(one, "verified", 0)}))); }},
        {"an unknown state", [&](const TempWorkspace& p) { p.write(kJournal, journalOf(Json::array({entry(one, "done", 1)}))); }},
        {"an intent that does not read",
         [&](const TempWorkspace& p) {
             Json broken = entry(one, "rejected", std::nullopt);
             broken["intent"]["sourceSha"] = "nope";
             p.write(kJournal, journalOf(Json::array({broken})));
         }},
        {"schema 2", [&](const TempWorkspace& p) { p.write(kJournal, R"({"schema":2,"requests":[]})"); }},
        {"not JSON", [&](const TempWorkspace& p) { p.write(kJournal, "{"); }},
        {"more than the size limit",
         [&](const TempWorkspace& p) { p.write(kJournal, journalOf(Json::array()) + QByteArray(kMaxDeploymentJournalBytes, ' ')); }},
        {"a link at the journal's path",
         [&](const TempWorkspace& p) {
             p.write(QStringLiteral("elsewhere.json"), journalOf(Json::array()));
             // QFile::link does not create missing parent folders.
             QDir().mkpath(p.path(QStringLiteral(".varnel/editor")));
             QFile::link(p.path(QStringLiteral("elsewhere.json")), p.path(kJournal));
         }},
        {"a folder at the lock's path",
         [&](const TempWorkspace& p) {
             p.write(kJournal, journalOf(Json::array()));
             // The journal itself is valid here, so even pending() has to fail on the lock.
             QDir().mkpath(p.path(kLock));
         }},
        {".varnel/editor is a link",
         [&](const TempWorkspace& p) {
             p.write(QStringLiteral("real/deployment-journal.json"), journalOf(Json::array()));
             QDir().mkpath(p.path(QStringLiteral(".varnel")));
             QFile::link(p.path(QStringLiteral("real")), p.path(QStringLiteral(".varnel/editor")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempWorkspace broken;
        c.lay(broken);
        ProjectDeploymentJournal journalOfBroken(broken.root(), time);
        // Id 7 and development appear in none of the cases, so with a readable file this call
        // would succeed.
        EXPECT_EQ(failureOf(journalOfBroken.begin(intentOf(7, DeploymentEnvironment::development))), DeploymentFailureKind::journal);
        EXPECT_EQ(failureOf(journalOfBroken.attachRun(one, 3)), DeploymentFailureKind::journal);
        EXPECT_EQ(failureOf(journalOfBroken.reject(one)), DeploymentFailureKind::journal);
        // The wrapper drops pending()'s result to give failureOf a task without a value. Its
        // captures live in a temporary closure that ends with this statement, so the task has to
        // finish inside failureOf.
        EXPECT_EQ(failureOf([&]() -> QCoro::Task<void> { co_await journalOfBroken.pending(); }()), DeploymentFailureKind::journal);
    }
}

// Reading must not create anything in a project that has no journal. The first begin creates the
// lock file, which stays behind empty after the transaction.
TEST_F(ProjectDeploymentJournalTest, PendingWithoutAJournalTouchesNothing)
{
    EXPECT_TRUE(runTask(journal.pending()).empty());
    EXPECT_FALSE(project.exists(QStringLiteral(".varnel")));
    runTask(journal.begin(intentOf(1)));
    EXPECT_TRUE(project.exists(kLock));
    EXPECT_EQ(project.read(kLock), QByteArray());
}

TEST_F(ProjectDeploymentJournalTest, TransactionsOfOneProjectRunOneAfterAnotherAndAFailureStopsNoneAfterIt)
{
    // Each transaction reads the file before it awaits its write: run side by side, the second
    // would write its list without the first's request.
    int done = 0;
    std::optional<DeploymentFailureKind> failures[3];
    auto start = [&](int slot, QCoro::Task<void> task) {
        // This lambda captures nothing on purpose. The closure is gone when `start` returns, while
        // parameters live in the coroutine's frame, so the task moves in and the references point
        // at the test's own locals.
        return [](QCoro::Task<void> t, std::optional<DeploymentFailureKind>& failure, int& count) -> QCoro::Task<void> {
            try {
                co_await std::move(t);
            } catch (const DeploymentFailure& error) {
                failure = error.kind();
            }
            ++count;
        }(std::move(task), failures[slot], done);
    };
    auto a = start(0, journal.begin(intentOf(1, DeploymentEnvironment::production)));
    // Reuses id 1 in a free environment, so it fails just when it sees the request the first
    // transaction wrote.
    auto b = start(1, journal.begin(intentOf(1, DeploymentEnvironment::staging)));
    // Needs staging as well. It succeeds because the failed transaction before it left no entry
    // and did not block the queue.
    auto c = start(2, journal.begin(intentOf(2, DeploymentEnvironment::staging)));
    ASSERT_TRUE(pumpUntil([&] { return done == 3; }));
    EXPECT_FALSE(failures[0]);
    EXPECT_EQ(failures[1], DeploymentFailureKind::journal);
    EXPECT_FALSE(failures[2]);
    EXPECT_EQ(requestsIn(project), QStringList({requestIdOf(1) + " pending -", requestIdOf(2) + " pending -"}));
}

TEST_F(ProjectDeploymentJournalTest, AHeldProjectDoesNotHoldUpAnother)
{
    // Our own step holds this project's write lane, so its transaction stays inside its locked section.
    Completer<> release;
    workspace::WorkspaceMutationLane lane(project.root());
    // Occupies the lane until `release` completes, which keeps the journal's own write waiting
    // behind it.
    QCoro::Task<void> held = lane.run<void>([&]() -> QCoro::Task<void> { co_await release.future(); });
    bool firstDone = false;
    // The closure is a named local because the coroutine reaches its captures through it after
    // suspending; a temporary one would be gone by then.
    auto body = [&]() -> QCoro::Task<void> {
        const DeploymentIntent intent = intentOf(1);
        co_await journal.begin(intent);
        firstDone = true;
    };
    QCoro::Task<void> first = body();
    const TempWorkspace other;
    // Same id and environment, but another folder. It finishes while the first is still waiting,
    // so neither the queue nor the lock is shared between projects.
    runTask(ProjectDeploymentJournal(other.root(), time).begin(intentOf(1)));
    EXPECT_FALSE(firstDone);
    release.complete();
    ASSERT_TRUE(pumpUntil([&] { return firstDone; }));
}

// The child side of the tests between processes: started by them, never on its own.
TEST(ProjectDeploymentJournalChild, DISABLED_HoldTheLockInsideATransaction)
{
    const QString root = qEnvironmentVariable(kChildFolder);
    FakeTime time{kNow};
    ProjectDeploymentJournal journal(root, time);
    Completer<> never;
    workspace::WorkspaceMutationLane lane(root);
    // With the lane taken, the begin below gets as far as its write and waits there, holding the
    // file lock.
    QCoro::Task<void> held = lane.run<void>([&]() -> QCoro::Task<void> { co_await never.future(); });
    auto inside = journal.begin(intentOf(1));
    // The parent takes this file as the sign that the lock is held, so it must be written after
    // begin has started.
    posix::writeFileSynced(root + QStringLiteral("/held"), "1");
    // The parent normally kills this process long before. The limit ends a child whose parent is
    // gone.
    pumpUntil([] { return false; }, std::chrono::minutes(5));
}

// Runs many journal operations and says each one it finished on a line of its own.
TEST(ProjectDeploymentJournalChild, DISABLED_RunOperationsUntilKilled)
{
    const QString root = qEnvironmentVariable(kChildFolder);
    FakeTime time{kNow};
    ProjectDeploymentJournal journal(root, time);
    // Writes straight to the descriptor, since a line left in a stdio buffer would be lost in a
    // kill and the parent would count too few operations. The `(void)!` silences the warning about
    // the unused result.
    auto say = [](const QByteArray& line) { (void)!::write(STDOUT_FILENO, line.constData(), size_t(line.size())); };
    // Each pass ends with its request rejected or verified, so the next begin finds its
    // environment free. Odd n takes two operations and even n three, 150 in all. `replayed`
    // mirrors this sequence, so change both together.
    for (int n = 0; n < 60; ++n) {
        const DeploymentIntent intent = intentOf(n, n % 3 == 0 ? DeploymentEnvironment::staging : DeploymentEnvironment::production);
        runTask(journal.begin(intent));
        say("begin\n");
        if (n % 2) {
            runTask(journal.reject(intent));
            say("reject\n");
            continue;
        }
        // n + 1 because run ids must be positive: request 0 gets run 1.
        runTask(journal.attachRun(intent, n + 1));
        say("attach\n");
        runTask(journal.acknowledge(succeeded(intent, n + 1)));
        say("acknowledge\n");
    }
    // Staying here keeps gtest from printing its closing summary to the same stdout, where the
    // parent would count those lines as operations.
    pumpUntil([] { return false; }, std::chrono::minutes(5));
}

// `test` is the name without its suite but with the DISABLED_ prefix, as the filter needs the full
// name.
void startChild(QProcess& child, const QString& folder, const char* test)
{
    startHelper(child, QStringLiteral("ProjectDeploymentJournalChild.") + QString::fromLatin1(test), {{QString::fromLatin1(kChildFolder), folder}});
}

TEST(ProjectDeploymentJournalBetweenProcesses, AnotherInstanceHoldingTheLockFailsAtOnceAndItsDeathFreesIt)
{
    const TempWorkspace project;
    QProcess child;
    startChild(child, project.root(), "DISABLED_HoldTheLockInsideATransaction");
    // Also stops when the child ends early, so a failed start is reported with its output instead
    // of waiting out the time limit.
    const bool held = pumpUntil([&] { return project.exists(QStringLiteral("held")) || child.state() == QProcess::NotRunning; });
    if (!held || !project.exists(QStringLiteral("held"))) {
        killHelper(child);
        FAIL() << child.readAllStandardOutput().toStdString();
    }
    FakeTime time{kNow};
    ProjectDeploymentJournal journal(project.root(), time);
    // Id and environment both differ from the child's request, so the held lock is what refuses
    // it.
    EXPECT_EQ(failureOf(journal.begin(intentOf(2, DeploymentEnvironment::staging))), DeploymentFailureKind::journal);
    EXPECT_EQ(failureOf([&]() -> QCoro::Task<void> { co_await journal.pending(); }()), std::nullopt)
        << "no journal file yet: nothing to lock";

    killHelper(child);
    runTask(journal.begin(intentOf(2, DeploymentEnvironment::staging)));
    // The child was killed while waiting to write, so its request 1 never reached the file.
    EXPECT_EQ(requestsIn(project), QStringList({requestIdOf(2) + " pending -"}));
}

// The file the child's first `done` operations leave, by replaying them here.
QStringList replayed(int done)
{
    QStringList requests;
    // Requests must come in order of n: the first state of request n appends a line at index n,
    // later ones replace it. Nothing is dropped here, so the child's 60 requests have to stay
    // within the journal's limit.
    auto set = [&](int n, const QString& state) {
        const QString line = requestIdOf(n) + u' ' + state;
        if (requests.size() == n)
            requests << line;
        else
            requests[n] = line;
    };
    std::vector<std::function<void()>> operations;
    for (int n = 0; n < 60; ++n) {
        // The copy of `set` still refers to `requests`, so the operations have to run before this
        // function returns.
        operations.push_back([=] { set(n, QStringLiteral("pending -")); });
        if (n % 2) {
            operations.push_back([=] { set(n, QStringLiteral("rejected -")); });
            continue;
        }
        operations.push_back([=] { set(n, QStringLiteral("accepted %1").arg(n + 1)); });
        operations.push_back([=] { set(n, QStringLiteral("verified %1").arg(n + 1)); });
    }
    // Three operations leave request 0 as "verified 1"; a fourth adds request 1 as "pending -".
    // The upper bound matters because the caller also asks for done + 1, which may lie past the
    // last operation.
    for (int i = 0; i < done && i < int(operations.size()); ++i)
        operations[size_t(i)]();
    return requests;
}

TEST(ProjectDeploymentJournalBetweenProcesses, AKillAtAnyMomentLeavesTheDoneOperationsAndAtMostTheOneInFlight)
{
    // The kill comes once the child has reported `afterLines` operations and `delayMicros` more
    // microseconds have passed.
    struct Moment {
        int afterLines;
        int delayMicros;
    };
    std::vector<Moment> moments{{1, 0}, {2, 0}, {3, 0}, {5, 0}, {8, 0}, {13, 0}, {40, 0}};
    // Random delays after the first line land anywhere, the middle of a save included.
    QRandomGenerator random(219);
    // The fixed seed gives the same delays, from 0 to 39999 us, on each run, though where they hit
    // the child still varies.
    for (int i = 0; i < 8; ++i)
        moments.push_back({1, int(random.bounded(40000))});
    for (const Moment& moment : moments) {
        SCOPED_TRACE(::testing::Message() << "after " << moment.afterLines << " lines and " << moment.delayMicros << " us");
        const TempWorkspace project;
        QProcess child;
        startChild(child, project.root(), "DISABLED_RunOperationsUntilKilled");
        QByteArray out;
        // Output can arrive in pieces, so it is collected and counted by line ends. The wait also
        // ends if the child dies early, which is why the count is checked again after the kill.
        const bool reached = pumpUntil([&] {
            out += child.readAllStandardOutput();
            return out.count('\n') >= moment.afterLines || child.state() == QProcess::NotRunning;
        });
        if (moment.delayMicros)
            ::usleep(useconds_t(moment.delayMicros));
        killHelper(child);
        // The child went on working until the kill, so lines written since the last read belong to
        // the count too. Leaving them out would make `done` too small for the file found.
        out += child.readAllStandardOutput();
        ASSERT_TRUE(reached && out.count('\n') >= moment.afterLines) << out.toStdString();

        const int done = int(out.count('\n'));
        FakeTime time{kNow};
        ProjectDeploymentJournal journal(project.root(), time);
        ASSERT_EQ(failureOf([&]() -> QCoro::Task<void> { co_await journal.pending(); }()), std::nullopt);
        const QStringList found = requestsIn(project);
        // A kill between a save and its line leaves one operation more in the file than was
        // reported. Any other difference means a lost or half-written change.
        EXPECT_TRUE(found == replayed(done) || found == replayed(done + 1))
            << found.join(u'\n').toStdString() << "\nafter " << done << " operations";
        // Neither id 900 nor development was used by the child, so this fails just when the kill
        // left something that blocks further work.
        runTask(journal.begin(intentOf(900, DeploymentEnvironment::development)));
    }
}

} // namespace
} // namespace varnel::projects_app
