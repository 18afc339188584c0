#include "projects_app/deployment/github_deployment_api.h"

#include "base/completer.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/testing/hosted_git_world.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace std::chrono_literals;
using deployment_fixtures::failureOf;
using testing::HostedGitWorld;
using testing::StandInAnswer;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using Kind = DeploymentFailureKind;

const QStringList kRunPath{"repos", "o", "r", "actions", "runs", "7"};
// The segments of `kRunPath` joined by slashes; none of them holds a character that needs
// encoding, so both forms name the same endpoint.
const QString kRunEndpoint = QStringLiteral("repos/o/r/actions/runs/7");

// Holds every start until the test opens the gate, then starts for real.
class GatedLauncher final : public core::ProcessLauncher {
public:
    explicit GatedLauncher(std::shared_ptr<core::ProcessLauncher> inner) : inner_(std::move(inner)) {}
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override { return inner_->runRaw(std::move(request)); }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override
    {
        return inner_->startPty(std::move(request));
    }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        // Only `start` waits at the gate; the other two calls pass straight through to the inner
        // launcher.
        co_await gate.future();
        started = co_await inner_->start(std::move(request));
        // A copy: what co_return names is moved from.
        std::shared_ptr<core::LaunchedProcess> process = started;
        co_return process;
    }

    Completer<> gate;
    // Keeps a share in the process, so the test can still ask for its exit code after the API has
    // given up on the call.
    std::shared_ptr<core::LaunchedProcess> started;

private:
    std::shared_ptr<core::ProcessLauncher> inner_;
};

class GitHubDeploymentApiTest : public ::testing::Test {
protected:
    // Tests of the time limit pass a fake timer source; the others run on real time. With `withGh`
    // false the launcher finds no client to start.
    std::unique_ptr<GitHubDeploymentApi> runner(TimerSource& timers = RealTimerSource::instance(), bool withGh = true)
    {
        return std::make_unique<GitHubDeploymentApi>(HostedGitWorld::launcher(home.path(), withGh), access(), GitHubDeploymentSettings{},
                                                     timers);
    }

    // Fails from the `refuseFrom`-th check on.
    DeploymentAccessCheck access()
    {
        // The check keeps a pointer to the fixture and counts in it, so it must not be called once
        // the fixture is gone.
        return [this]() -> QCoro::Task<void> {
            ++accessChecks;
            // The counter has already gone up, so counting starts at one: with `refuseFrom` 2 the
            // first check passes and the second throws.
            if (refuseFrom && accessChecks >= *refuseFrom)
                throw StateError(QStringLiteral("not trusted"));
            co_return;
        };
    }

    std::optional<Kind> failureOfCall(GitHubDeploymentApi& api, std::optional<Json> body = std::nullopt)
    {
        // The body decides the method: without one the call is a GET, with one, even an empty
        // object, a POST.
        return failureOf([&] { runTask(api.request(kRunPath, std::move(body))); });
    }

    QTemporaryDir home;
    HostedGitWorld world{home.path()};
    int accessChecks = 0;
    std::optional<int> refuseFrom;
};

TEST_F(GitHubDeploymentApiTest, GetRunsTheClientWithTheExactCommandLine)
{
    // The slash in feature/x belongs to the segment and has to arrive as %2F. Left as it is, it
    // would split the name into two segments and ask for a different resource.
    world.script(QStringLiteral("GET"), QStringLiteral("repos/o/r/commits/feature%2Fx"), StandInAnswer::json({{"sha", "abc"}}));
    const auto api = runner();
    const std::optional<Json> answer = runTask(api->get({"repos", "o", "r", "commits", "feature/x"}, {{"per_page", "1"}}));

    EXPECT_EQ(answer, (Json{{"sha", "abc"}}));
    ASSERT_EQ(world.calls().size(), 1);
    const auto& call = world.calls().front();
    EXPECT_EQ(call.program, u"gh");
    // Compared as a whole list, so an added, missing or reordered argument fails. The host is
    // named outright, so the call does not depend on the host the client is set up for.
    EXPECT_EQ(call.arguments, (QStringList{"api", "repos/o/r/commits/feature%2Fx?per_page=1", "--hostname", "github.com", "--method", "GET",
                                           "--header", "Accept: application/vnd.github+json", "--header",
                                           "X-GitHub-Api-Version: 2026-03-10"}));
    EXPECT_TRUE(call.input.isEmpty());
}

TEST_F(GitHubDeploymentApiTest, PostSendsItsBodyOnStandardInputAndClosesIt)
{
    world.script(QStringLiteral("POST"), kRunEndpoint, StandInAnswer{});
    // The Korean note makes sure that text outside ASCII reaches the client as the same bytes that
    // `dumpJson` produces.
    const Json body{{"ref", "main"}, {"inputs", {{"note", "첫 출시"}, {"automatic_rollback", true}}}};
    const auto api = runner();
    // The stand-in forwards the call only once its standard input has ended.
    EXPECT_EQ(runTask(api->request(kRunPath, body)), std::nullopt);

    ASSERT_EQ(world.calls().size(), 1);
    const auto& call = world.calls().front();
    EXPECT_EQ(call.arguments.mid(4, 2), (QStringList{"--method", "POST"}));
    // The ten arguments before these are the ones a GET has too, apart from the method; the dash
    // tells the client to read the body from standard input.
    EXPECT_EQ(call.arguments.mid(10), (QStringList{"--input", "-"}));
    EXPECT_EQ(call.input, dumpJson(body));
    // One check before the client starts and one more before the body is written.
    EXPECT_EQ(accessChecks, 2);
}

TEST_F(GitHubDeploymentApiTest, EveryEndingHasItsKind)
{
    // The two quotes count as well, so the text is exactly `kOutputLimit` bytes long and still
    // valid JSON.
    const QByteArray fullAnswer = '"' + QByteArray(GitHubDeploymentApi::kOutputLimit - 2, 'a') + '"';
    struct Case {
        const char* name;
        StandInAnswer answer;
        bool post;
        std::optional<Kind> kind;
    };
    // The same ending can have two kinds, depending on whether a body was sent. A 500, a lost
    // connection or an unreadable answer makes a read unavailable or invalid, but leaves a write
    // uncertain. A clear refusal such as 403 or 422 keeps its own kind even after the body. An
    // HTTP marker in the diagnostics comes before the exit status: status 4 alone means
    // authentication, status 4 with "HTTP 404" means not found. The extra byte is a space, so the
    // oversized answer would still parse and fails by its size alone.
    const Case cases[] = {
        {"404", StandInAnswer::httpError(404), false, Kind::notFound},
        {"404 within other text", {.diagnostics = "warning\nrequest failed: HTTP 404, giving up", .exitCode = 1}, false, Kind::notFound},
        {"401", StandInAnswer::httpError(401), false, Kind::authentication},
        {"403", StandInAnswer::httpError(403), true, Kind::denied},
        {"400", StandInAnswer::httpError(400), false, Kind::invalid},
        {"422 after the body", StandInAnswer::httpError(422), true, Kind::invalid},
        {"500", StandInAnswer::httpError(500), false, Kind::unavailable},
        {"500 after the body", StandInAnswer::httpError(500), true, Kind::uncertain},
        {"no marker", {.diagnostics = "connection reset", .exitCode = 1}, false, Kind::unavailable},
        {"no marker after the body", {.diagnostics = "connection reset", .exitCode = 1}, true, Kind::uncertain},
        {"status 4 without marker", {.diagnostics = "To get started with GitHub CLI, please run:  gh auth login", .exitCode = 4}, true,
         Kind::authentication},
        {"status 4 with a marker", {.diagnostics = "HTTP 404", .exitCode = 4}, false, Kind::notFound},
        {"a full answer", {.output = fullAnswer}, false, std::nullopt},
        {"one byte more", {.output = fullAnswer + ' '}, false, Kind::invalid},
        {"one byte more after the body", {.output = fullAnswer + ' '}, true, Kind::uncertain},
        {"empty", {}, false, std::nullopt},
        {"not JSON", {.output = "<html>"}, false, Kind::invalid},
        {"not JSON after the body", {.output = "{\"id\":"}, true, Kind::uncertain},
        {"not UTF-8", {.output = "\"\xff\""}, false, Kind::invalid},
    };
    const auto api = runner();
    for (const Case& c : cases) {
        world.script(c.post ? QStringLiteral("POST") : QStringLiteral("GET"), kRunEndpoint, c.answer);
        EXPECT_EQ(failureOfCall(*api, c.post ? std::optional<Json>(Json::object()) : std::nullopt), c.kind) << c.name;
    }
}

TEST_F(GitHubDeploymentApiTest, AnswersAreDecodedAndTheLimitIsExact)
{
    const QByteArray fullAnswer = '"' + QByteArray(GitHubDeploymentApi::kOutputLimit - 2, 'a') + '"';
    world.script(QStringLiteral("GET"), kRunEndpoint, {.output = fullAnswer});
    const auto api = runner();
    const std::optional<Json> full = runTask(api->get(kRunPath));
    ASSERT_TRUE(full && full->is_string());
    // Without the two quotes the decoded text is two bytes shorter than the answer.
    EXPECT_EQ(full->get<std::string>().size(), size_t(GitHubDeploymentApi::kOutputLimit - 2));

    // Scripting the same endpoint again replaces the long answer. Empty output with a good exit is
    // a success without a value, not a parse error.
    world.script(QStringLiteral("GET"), kRunEndpoint, {});
    EXPECT_EQ(runTask(api->get(kRunPath)), std::nullopt);
}

TEST_F(GitHubDeploymentApiTest, FloodedDiagnosticsDoNotBlockTheChild)
{
    // Five MiB is far more than a pipe holds. If the diagnostics were not read while the client
    // runs, it would block on writing and never exit.
    world.script(QStringLiteral("GET"), kRunEndpoint, {.output = "[1]", .diagnostics = QByteArray(5 * 1024 * 1024, 'x')});
    const auto api = runner();
    EXPECT_EQ(runTask(api->get(kRunPath)), Json::array({1}));
}

TEST_F(GitHubDeploymentApiTest, RefusedAccessStopsTheCallBeforeAnythingIsSent)
{
    const auto api = runner();
    // Set after the API object was made: the check reads the value at each call.
    refuseFrom = 1;
    EXPECT_EQ(failureOfCall(*api), Kind::denied);
    EXPECT_TRUE(world.calls().isEmpty());

    // Refused between the start and the body: the write surely did not happen.
    accessChecks = 0;
    refuseFrom = 2;
    // Here the client has been started already, but no body is written, so the failure can be the
    // definite "denied" and need not be "uncertain".
    EXPECT_EQ(failureOfCall(*api, Json::object()), Kind::denied);
    EXPECT_EQ(accessChecks, 2);
    EXPECT_TRUE(world.calls().isEmpty());
}

TEST_F(GitHubDeploymentApiTest, RefusesEmptyPathsWithoutStartingAnything)
{
    const auto api = runner();
    // No segments, an empty one in the middle, and a parent step that would climb out of the
    // intended path.
    for (const QStringList& path : {QStringList{}, QStringList{"repos", "", "r"}, QStringList{"repos", ".."}})
        EXPECT_EQ(failureOf([&] { runTask(api->get(path)); }), Kind::invalid) << path.join(u'|').toStdString();
    EXPECT_TRUE(world.calls().isEmpty());
}

TEST_F(GitHubDeploymentApiTest, AClientThatNeverEndsIsKilledAtTheTimeLimit)
{
    FakeTime time;
    world.script(QStringLiteral("GET"), kRunEndpoint, {.output = "{}", .untilKilled = true});
    const auto api = runner(time);
    QCoro::Task<std::optional<Json>> pending = api->get(kRunPath);
    // The clock may only move once the client is running and its call recorded; otherwise the test
    // would not show that a running child is ended.
    ASSERT_TRUE(pumpUntil([&] { return world.openConnections() == 1 && world.calls().size() == 1; }));
    time.advance(29s);
    // Gives a kill that came too early the chance to show before the connection is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(world.openConnections(), 1);
    // 29 + 1 reaches the limit of 30 seconds exactly.
    time.advance(1s);
    EXPECT_EQ(failureOf([&] { runTask(std::move(pending)); }), Kind::unavailable);
    // The caller gets its failure without this proving that the child is gone, so its end is
    // awaited separately.
    EXPECT_TRUE(pumpUntil([&] { return world.openConnections() == 0; }));
}

TEST_F(GitHubDeploymentApiTest, AStartThatCompletesTooLateIsKilledAtOnce)
{
    FakeTime time;
    auto gated = std::make_shared<GatedLauncher>(HostedGitWorld::launcher(home.path()));
    GitHubDeploymentApi api(gated, access(), GitHubDeploymentSettings{}, time);
    QCoro::Task<std::optional<Json>> pending = api.request(kRunPath, Json::object());
    // The one sleeper is the call's time limit. It is already counting while the start hangs at
    // the gate, and advancing earlier would leave the limit with its full 30 seconds to run.
    ASSERT_TRUE(pumpUntil([&] { return time.sleepers() == 1; }));
    time.advance(30s);
    // Although this is a write, the ending is not uncertain: the process did not exist yet, so no
    // body can have gone out.
    EXPECT_EQ(failureOf([&] { runTask(std::move(pending)); }), Kind::unavailable);

    gated->gate.complete();
    ASSERT_TRUE(pumpUntil([&] { return gated->started != nullptr; }));
    // The late process belongs to no waiting call any more and must not be left running. An end by
    // signal shows as the negative signal number.
    EXPECT_EQ(runTask(gated->started->exitCode()), -SIGTERM);
    EXPECT_TRUE(world.calls().isEmpty());
}

TEST_F(GitHubDeploymentApiTest, CloseKillsRunningClientsAndRefusesLaterCalls)
{
    world.script(QStringLiteral("GET"), kRunEndpoint, {.untilKilled = true});
    const auto api = runner();
    QCoro::Task<std::optional<Json>> pending = api->get(kRunPath);
    ASSERT_TRUE(pumpUntil([&] { return world.openConnections() == 1 && world.calls().size() == 1; }));
    api->close();
    EXPECT_EQ(failureOf([&] { runTask(std::move(pending)); }), Kind::closed);
    EXPECT_TRUE(pumpUntil([&] { return world.openConnections() == 0; }));

    // The fixture's count goes on across calls, so the value after the close is the one to compare
    // with. It must not rise: a closed API refuses before it even asks for access.
    const int checks = accessChecks;
    EXPECT_EQ(failureOfCall(*api), Kind::closed);
    EXPECT_EQ(accessChecks, checks);
    EXPECT_EQ(world.calls().size(), 1);
}

TEST_F(GitHubDeploymentApiTest, AMissingClientIsUnavailableAndSaysSo)
{
    const auto api = runner(RealTimerSource::instance(), /*withGh=*/false);
    // `failureOf` would give only the kind; the failure itself is needed here for its missing-tool
    // flag and its message.
    try {
        runTask(api->get(kRunPath));
        FAIL() << "the call succeeded";
    } catch (const DeploymentFailure& failure) {
        EXPECT_EQ(failure.kind(), Kind::unavailable);
        // The kind is shared with network failures and timeouts, and only this flag tells that the
        // client is not installed.
        EXPECT_TRUE(failure.isToolMissing());
        EXPECT_TRUE(deploymentFailureMessage(failure).contains(u"GitHub CLI(gh)"));
    }
}

TEST(GitHubDeploymentEndpoint, EncodesEachSegmentAndTheQueryInItsOrder)
{
    EXPECT_EQ(GitHubDeploymentApi::endpoint({"repos", "o", "r", "git", "ref", "heads/a b?#%"}, {}),
              u"repos/o/r/git/ref/heads%2Fa%20b%3F%23%25");
    // The parameters stay in the order given, z before a, and are not sorted. An ampersand or
    // equals sign inside a value is encoded so that it cannot start another parameter, and the
    // Korean letter becomes its three UTF-8 bytes.
    EXPECT_EQ(GitHubDeploymentApi::endpoint({"x"}, {{"z", "1"}, {"a", "b&c=d e"}, {"ref", "한"}}), u"x?z=1&a=b%26c%3Dd%20e&ref=%ED%95%9C");
    // A path that begins with dashes would be taken by the client as an option instead of an
    // endpoint.
    for (const QStringList& path : {QStringList{}, QStringList{"a", ""}, QStringList{"a", "."}, QStringList{"--hostname"}})
        EXPECT_EQ(failureOf([&] { GitHubDeploymentApi::endpoint(path, {}); }), Kind::invalid) << path.join(u'|').toStdString();
}

} // namespace
} // namespace varnel::projects_app
