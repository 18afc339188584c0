// The verification runner against stand-ins of the project toolchain: real children that play the
// scenario the test wrote into the worktree for their check.
#include "agent_team_app/run_engine/team_verification_runner.h"

#include "agent_team_app/run_engine/agent_team_sandbox.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/testing/fake_containment_runtime.h"
#include "toolchain/testing/fake_policy_proxy.h"
#include "toolchain/testing/fake_seatbelt_profile_source.h"
#include "toolchain/testing/stand_in.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// How long a test waits for the children it started before it gives up on them: only a hung child
// ever uses it up, so it is generous enough for a machine whose every core is busy.
constexpr std::chrono::seconds kChildBudget{60};

// Records "<tool> <arguments>" and its process id, then plays .scenario/<check> when there is one;
// without one analysis passes and a test run reports one passed test.
const QByteArray toolchainStandIn = R"sh(
printf '%s %s\n' "$(basename "$0")" "$*" >> "$PWD/.calls"
echo $$ >> "$PWD/.pids"
check=unit
[ "$1" = analyze ] && check=analyze
for argument in "$@"; do
  case "$argument" in
    integration_test/*) check=integration ;;
    *golden*|*/figma/*) check=golden ;;
  esac
done
[ -f "$PWD/.scenario/$check" ] && exec /bin/sh "$PWD/.scenario/$check"
[ "$check" = analyze ] && exit 0
echo '{"type":"testDone","testID":1,"result":"success","hidden":false,"skipped":false}'
echo '{"type":"done","success":true}'
)sh";

// One line of shell without a trailing newline, so scripts built from these pieces put "\n"
// between them. The quotes around the JSON keep the shell from touching it.
const QByteArray passedTest = R"(echo '{"type":"testDone","testID":1,"result":"success","hidden":false,"skipped":false}')";
const QByteArray doneSuccess = R"(echo '{"type":"done","success":true}')";
// Runs until terminated; the shell takes the signal at once because it waits on a background child,
// and waits for that child's end so that nothing outlives the tool.
// ".ready" tells the test that the trap is in place.
// The background sleep keeps no end of the tool's output pipes: when a kill reaches the shell alone,
// the runner still sees the output end at once instead of when the sleep does.
const QByteArray runsUntilTerminated = "trap 'kill $!; wait $!; exit 143' TERM\nsleep 30 </dev/null >/dev/null 2>&1 &\ntouch \"$PWD/.ready\"\nwait\n";

// Has no Flutter dependency, so the runner is expected to start dart for it, as the recorded calls
// show. The Flutter pubspec below makes it start flutter with other arguments.
const QByteArray dartPubspec = "name: sample\ndependencies:\n  path: ^1.0.0\n";
const QByteArray flutterPubspec = "name: app\ndependencies:\n  flutter:\n    sdk: flutter\ndev_dependencies:\n  flutter_test:\n    sdk: flutter\n";

QList<TeamCheckState> statesOf(const QList<TeamCheckResult>& results)
{
    QList<TeamCheckState> states;
    for (const TeamCheckResult& result : results)
        states.append(result.state);
    return states;
}

class TeamVerificationTest : public ::testing::Test {
protected:
    // Outside /tmp: a contained run has a private /tmp of its own.
    TeamVerificationTest() : dir_(QStringLiteral("/var/tmp/varnel-verify-XXXXXX"))
    {
        tools = dir_.path() + QStringLiteral("/tools");
        worktree = dir_.path() + QStringLiteral("/wt");
        repository = dir_.path() + QStringLiteral("/main");
        // Both tools are the same script. It records the name it was called by, which is how a
        // test tells a dart launch from a flutter one.
        toolchain::testing::writeStandIn(tools + QStringLiteral("/dart"), toolchainStandIn);
        toolchain::testing::writeStandIn(tools + QStringLiteral("/flutter"), toolchainStandIn);
        QDir().mkpath(worktree);
        QDir().mkpath(repository);
    }

    QString write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = worktree + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        posix::writeFileSynced(path, bytes);
        return path;
    }
    void scenario(const char* check, const QByteArray& script) const
    {
        write(QStringLiteral(".scenario/") + QString::fromLatin1(check), script);
    }
    void dartPackage() const
    {
        write(QStringLiteral("pubspec.yaml"), dartPubspec);
        write(QStringLiteral("lib/sample.dart"), "void main() {}\n");
    }
    // Returns the launches in the order the tools started, or an empty list when none has started
    // and the file doesn't exist. The tools append, so a test that verifies twice removes the file
    // in between to see the second run alone.
    QList<QString> calls() const
    {
        QFile file(worktree + QStringLiteral("/.calls"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::shared_ptr<core::ProcessLauncher> bareLauncher() const
    {
        toolchain::ToolchainProcessLauncher::Options options;
        options.policyProxy = std::make_shared<toolchain::testing::FakePolicyProxy>();
        options.seatbeltProfiles = std::make_shared<toolchain::testing::FakeSeatbeltProfileSource>(false);
        options.containmentRuntime = toolchain::testing::FakeContainmentRuntime::factory(
            false, std::nullopt, std::make_shared<toolchain::testing::FakeContainmentRuntime::Record>());
        options.hostEnvironment = core::EnvironmentMap{{QStringLiteral("PATH"), tools + QStringLiteral(":/usr/bin:/bin")}};
        return std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options));
    }

    QList<TeamCheckResult> verify(TeamVerificationRunner& runner)
    {
        // Starts from an empty list so that the updates a test counts belong to this run alone.
        updates.clear();
        const TeamVerificationRunner::OnUpdate onUpdate = [this](const QList<TeamCheckResult>& results) { updates.append(results); };
        return runTask(runner.run(onUpdate, repository, worktree), kChildBudget);
    }
    QList<TeamCheckResult> verify()
    {
        TeamVerificationRunner runner(bareLauncher(), untimed());
        return verify(runner);
    }
    // Time that only moves when a test says so: no check times out however slow the machine, and
    // the time-out sleepers left behind are woken when the test ends.
    TeamVerificationRunner::Options untimed() { return {.clock = &time, .timers = &time}; }
    void TearDown() override { time.advance(std::chrono::hours(1)); }

    // Declared first, so it is destroyed last and the directory outlives the other members.
    QTemporaryDir dir_;
    QString tools, worktree, repository;
    // One entry for each update, holding the whole list of results as it stood at that moment, not
    // just the check that changed.
    QList<QList<TeamCheckResult>> updates;
    varnel::testing::FakeTime time;
};

} // namespace

// The result at position i belongs to TeamCheck(i), so the position alone identifies a check: 0 is
// analysis, 1 the unit tests and 3 the integration tests.
TEST_F(TeamVerificationTest, WithoutPubspecNothingIsStarted)
{
    const QList<TeamCheckResult> results = verify();
    ASSERT_EQ(results.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(results.at(i), (TeamCheckResult{.check = TeamCheck(i), .state = TeamCheckState::noTarget,
                                                  .reason = TeamCheckReason::noPubspec}));
    EXPECT_TRUE(calls().isEmpty());
    // Each check reported running, then its result.
    EXPECT_EQ(updates.size(), 8);
    EXPECT_EQ(updates.first().first().state, TeamCheckState::running);
    EXPECT_EQ(statesOf(updates.first()).mid(1), QList<TeamCheckState>(3, TeamCheckState::notRun));
}

TEST_F(TeamVerificationTest, ADartPackageWithoutTestsPassesAnalysisAndFindsNothingToTest)
{
    dartPackage();
    const QList<TeamCheckResult> results = verify();
    EXPECT_EQ(results.at(0).state, TeamCheckState::passed);
    EXPECT_EQ(results.at(0).exitCode, 0);
    EXPECT_TRUE(results.at(0).durationMs.has_value());
    // Analysis yields no test report, so its counts stay unset instead of being zero.
    EXPECT_FALSE(results.at(0).passedTests.has_value());
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(results.at(i), (TeamCheckResult{.check = TeamCheck(i), .state = TeamCheckState::noTarget,
                                                  .reason = TeamCheckReason::noTests}));
    // A single call shows that a check without test files is settled without starting a tool.
    EXPECT_EQ(calls(), QList<QString>{QStringLiteral("dart analyze --format machine")});
}

TEST_F(TeamVerificationTest, IntegrationTestsOfAFlutterProjectNeedTheDesktopFolder)
{
    write(QStringLiteral("pubspec.yaml"), flutterPubspec);
    write(QStringLiteral("lib/main.dart"), "void main() {}\n");
    write(QStringLiteral("test/widget_test.dart"), "");
    write(QStringLiteral("integration_test/app_test.dart"), "");
    const QList<TeamCheckResult> without = verify();
    EXPECT_EQ(statesOf(without), (QList<TeamCheckState>{TeamCheckState::passed, TeamCheckState::passed, TeamCheckState::noTarget,
                                                        TeamCheckState::noTarget}));
    // The integration test file exists, so the missing desktop folder is what leaves this check
    // without a target, and the reason has to say so instead of claiming that there are no tests.
    EXPECT_EQ(without.at(3).reason, TeamCheckReason::noDesktopTarget);
    EXPECT_EQ(without.at(1).passedTests, 1);
    EXPECT_EQ(calls(), (QList<QString>{"flutter analyze --no-pub --machine", "flutter test --no-pub --machine test/widget_test.dart"}));

    // An empty folder is enough to turn the same project into one with a desktop target.
    QDir().mkpath(worktree + QStringLiteral("/macos"));
    QFile::remove(worktree + QStringLiteral("/.calls"));
    EXPECT_EQ(verify().at(3).state, TeamCheckState::passed);
    EXPECT_EQ(calls().last(), QStringLiteral("flutter test --no-pub --machine -d macos integration_test/app_test.dart"));
}

TEST_F(TeamVerificationTest, JudgesEachTestRunFromItsExitStatusAndReport)
{
    dartPackage();
    write(QStringLiteral("test/a_test.dart"), "");
    struct Case {
        const char* name;
        QByteArray script;
        TeamCheckState state;
        std::optional<TeamCheckReason> reason;
    };
    // The exit status and the report must both be good for a pass. A line that starts with a brace
    // but doesn't parse, such as '{oops', spoils the report, while 'hello {world}' is skipped as
    // ordinary output. A skipped test alone counts as nothing tested, so exit 0 with success true
    // still gives noTarget. A hidden test that ends in error doesn't count, but an error event
    // fails the run even when the report ends with success.
    const QList<Case> table{
        {"exit 0 without done", passedTest, TeamCheckState::unavailable, TeamCheckReason::incompleteReport},
        {"done with success false", passedTest + "\n" + R"(echo '{"type":"done","success":false}')", TeamCheckState::failed,
         TeamCheckReason::processFailed},
        {"only a skipped test", R"(echo '{"type":"testDone","testID":1,"result":"success","skipped":true}')" "\n" + doneSuccess,
         TeamCheckState::noTarget, TeamCheckReason::noTests},
        {"a line that looks like JSON", passedTest + "\necho '{oops'\n" + doneSuccess, TeamCheckState::unavailable,
         TeamCheckReason::incompleteReport},
        {"a plain text line", passedTest + "\necho 'hello {world}'\n" + doneSuccess, TeamCheckState::passed, std::nullopt},
        {"a failed test", R"(echo '{"type":"testDone","testID":1,"result":"failure"}')" "\n" + doneSuccess, TeamCheckState::failed,
         TeamCheckReason::processFailed},
        {"a hidden failure", passedTest + "\n" + R"(echo '{"type":"testDone","testID":2,"result":"error","hidden":true}')" "\n" +
                                 doneSuccess,
         TeamCheckState::passed, std::nullopt},
        {"an error event", passedTest + "\n" + R"(echo '{"type":"error","error":"x"}')" "\n" + doneSuccess, TeamCheckState::failed,
         TeamCheckReason::processFailed},
        {"a non-zero exit", passedTest + "\n" + doneSuccess + "\nexit 3", TeamCheckState::failed, TeamCheckReason::processFailed},
    };
    for (const Case& entry : table) {
        SCOPED_TRACE(entry.name);
        scenario("unit", entry.script);
        const QList<TeamCheckResult> results = verify();
        EXPECT_EQ(results.at(0).state, TeamCheckState::passed);
        EXPECT_EQ(results.at(1).state, entry.state);
        EXPECT_EQ(results.at(1).reason, entry.reason);
        // Checks that the counts are present, not their values: a zero count passes too. They are
        // filled in even when the report was judged incomplete.
        EXPECT_TRUE(results.at(1).passedTests && results.at(1).failedTests && results.at(1).skippedTests);
    }

    scenario("unit", "echo '{\"type\":\"testDone\",\"testID\":1,\"result\":\"failure\"}'\necho '{\"type\":\"done\",\"success\":false}'\nexit 1");
    const TeamCheckResult failed = verify().at(1);
    // The duration is copied from the result itself, which takes it out of the comparison. All
    // other fields are pinned: one failed testDone and exit 1 give 0 passed, 1 failed and 0
    // skipped.
    EXPECT_EQ(failed, (TeamCheckResult{.check = TeamCheck::unit, .state = TeamCheckState::failed,
                                       .reason = TeamCheckReason::processFailed, .exitCode = 1, .durationMs = failed.durationMs,
                                       .passedTests = 0, .failedTests = 1, .skippedTests = 0}));
}

TEST_F(TeamVerificationTest, AFailingAnalysisStopsTheVerification)
{
    dartPackage();
    // With a unit test in place, the later notRun can only come from the stop after analysis;
    // without a test file the check could have ended as noTarget.
    write(QStringLiteral("test/a_test.dart"), "");
    scenario("analyze", "echo 'ERROR|COMPILE_TIME_ERROR|x'\nexit 2");
    const QList<TeamCheckResult> failing = verify();
    EXPECT_EQ(failing.at(0).state, TeamCheckState::failed);
    EXPECT_EQ(failing.at(0).exitCode, 2);
    EXPECT_EQ(statesOf(failing).mid(1), QList<TeamCheckState>(3, TeamCheckState::notRun));

    // Analysis is judged by its exit status alone. The same kind of broken JSON line that makes a
    // test run unavailable leaves analysis passed as long as the tool exits 0.
    scenario("analyze", "echo '{ not json'\nexit 0");
    EXPECT_EQ(verify().at(0).state, TeamCheckState::passed);
}

TEST_F(TeamVerificationTest, BoundsOutputLinesRecordsAndTargets)
{
    dartPackage();
    write(QStringLiteral("test/a_test.dart"), "");
    // Bounds far below the real ones keep the outputs small; the reader's and the report's own tests
    // hold the real bounds.
    TeamVerificationRunner::Options bounded = untimed();
    // The line in the script below is 131,072 characters long, twice this bound.
    bounded.maxLineLength = 65'536;
    bounded.maxRecords = 100;
    TeamVerificationRunner longLineRunner(bareLauncher(), bounded);
    // A line past the bound, then more than a pipe holds: the tool only exits 0 when all of it was read.
    scenario("unit", "head -c 131072 /dev/zero | tr '\\0' x\necho\nhead -c 262144 /dev/zero | tr '\\0' '\\n'\n" + passedTest +
                         "\n" + doneSuccess);
    const TeamCheckResult longLine = verify(longLineRunner).at(1);
    EXPECT_EQ(longLine.state, TeamCheckState::unavailable);
    EXPECT_EQ(longLine.reason, TeamCheckReason::outputLimit);
    // The output limit outranks a good exit and the passing report at the end of the output. The
    // exit code is still reported, which proves that the runner went on reading after the bound:
    // otherwise the tool would block on the full pipe and never finish.
    EXPECT_EQ(longLine.exitCode, 0);

    // The report overflows on the line after the one that took it past its bound.
    TeamVerificationRunner recordsRunner(bareLauncher(), bounded);
    // The loop runs from 0 to 101 and so prints 102 events. With a bound of 100, the 101st goes
    // past it and the 102nd is the line on which the overflow shows. The backslashes are doubled
    // because the text passes through C++ first and then through awk's own string rules.
    scenario("unit", "awk 'BEGIN { for (i = 0; i <= 101; i++) printf \"{\\\"type\\\":\\\"testDone\\\",\\\"testID\\\":%d,"
                     "\\\"result\\\":\\\"success\\\"}\\n\", i }'\n" + doneSuccess);
    const TeamCheckResult records = verify(recordsRunner).at(1);
    EXPECT_EQ(records.state, TeamCheckState::unavailable);
    EXPECT_EQ(records.reason, TeamCheckReason::outputLimit);

    // Without a scenario a unit run would pass, so an unavailable result below has to come from
    // the number or length of the targets. The call record is cleared so that it counts the last
    // run only.
    QFile::remove(worktree + QStringLiteral("/.scenario/unit"));
    QFile::remove(worktree + QStringLiteral("/.calls"));
    // Empty files that nothing reads back, so not synced one by one.
    const QString longName = QString(100, QLatin1Char('n'));
    // The names are long as well as many: the 200 relative paths add up to over 23,000 characters,
    // before the earlier a_test.dart is counted.
    for (int i = 0; i < 200; ++i) {
        QFile test(worktree + QStringLiteral("/test/%1_%2_test.dart").arg(longName).arg(i));
        ASSERT_TRUE(test.open(QIODevice::WriteOnly));
    }
    const QList<TeamCheckResult> many = verify();
    // Exit code, duration and counts are expected to be unset because the unit tool was never
    // started.
    EXPECT_EQ(many.at(1), (TeamCheckResult{.check = TeamCheck::unit, .state = TeamCheckState::unavailable,
                                           .reason = TeamCheckReason::tooManyTargets}));
    EXPECT_EQ(calls().size(), 1) << "only analysis ran";
}

TEST_F(TeamVerificationTest, TimesOutAToolAndWaitsForItsRealExit)
{
    dartPackage();
    write(QStringLiteral("test/a_test.dart"), "");
    // Answers the terminate signal only once the test lets it (or after 30 s), so the runner must wait
    // for the real exit.
    scenario("unit", "trap 'n=0; until [ -f \"$PWD/.release\" ] || [ $n -ge 600 ]; do sleep 0.05; n=$((n+1)); done; "
                     "kill $!; wait $!; touch \"$PWD/.exited\"; exit 1' TERM\n"
                     "sleep 30 &\ntouch \"$PWD/.ready\"\nwait\n");
    TeamVerificationRunner runner(bareLauncher(), untimed());
    const TeamVerificationRunner::OnUpdate onUpdate = [this](const QList<TeamCheckResult>& results) { updates.append(results); };
    // The task starts running as soon as it is created, so the test can pump the event loop and
    // look at the runner while the run is still under way.
    QCoro::Task<QList<TeamCheckResult>> running = runner.run(onUpdate, repository, worktree);
    // The unit tool runs and waits on its time-out beside the analysis's spent one.
    ASSERT_TRUE(pumpUntil([&] {
        // All four conditions are needed before time moves. Two sleepers mean that the unit tool's
        // time-out is armed; if time moved earlier, that time-out would be counted from a later
        // start and never fire. The ".ready" file means that the trap is set; before that, the
        // terminate signal would simply end the shell and there would be no slow exit to wait for.
        return !updates.isEmpty() && updates.last().at(1).state == TeamCheckState::running && runner.currentProcess()
            && time.sleepers() == 2 && QFile::exists(worktree + QStringLiteral("/.ready"));
    }, kChildBudget));
    // Spends the time-out without any real waiting. The runner measures durations with the same
    // clock, so the result below can demand exactly 30000 ms.
    time.advance(std::chrono::seconds(30));
    const QList<TeamCheckResult> results = runTask(std::move(running), kChildBudget);
    // No exit code is expected: the run gives its results while the tool is still held in its
    // trap.
    EXPECT_EQ(results.at(1), (TeamCheckResult{.check = TeamCheck::unit, .state = TeamCheckState::timedOut, .durationMs = 30000}));
    EXPECT_EQ(statesOf(results).mid(2), QList<TeamCheckState>(2, TeamCheckState::notRun));

    ASSERT_TRUE(runner.currentProcess()) << "the killed tool has not exited yet";
    // The run is over but its tool is not, and a new run must be refused until that process is
    // gone; otherwise two tools could work in the same worktree at once.
    const StateError busy = varnel::testing::expectFailure<StateError>(runner.run(onUpdate, repository, worktree));
    EXPECT_EQ(busy.message(), QStringLiteral("Verifier busy"));
    // The trap looks for this file every 0.05 s, so the tool ends soon after. It gives up by
    // itself after 600 rounds, about 30 s, so a test that stops early leaves no child hanging.
    write(QStringLiteral(".release"), "");
    runTask(runner.waitForExit(), kChildBudget);
    // The tool creates this file just before it exits, so finding it here shows that waitForExit
    // did not return ahead of the real end.
    EXPECT_TRUE(QFile::exists(worktree + QStringLiteral("/.exited")));
    EXPECT_FALSE(runner.currentProcess());
}

TEST_F(TeamVerificationTest, CancellingDuringUnitTestsLeavesTheLaterChecksNotRun)
{
    dartPackage();
    write(QStringLiteral("test/a_test.dart"), "");
    // Gives a check after the unit tests something to run, so that its notRun comes from the
    // cancellation and not from a lack of targets.
    write(QStringLiteral("test/golden/b_test.dart"), "");
    scenario("unit", runsUntilTerminated);
    TeamVerificationRunner runner(bareLauncher(), untimed());
    const TeamVerificationRunner::OnUpdate onUpdate = [this](const QList<TeamCheckResult>& results) { updates.append(results); };
    QCoro::Task<QList<TeamCheckResult>> running = runner.run(onUpdate, repository, worktree);
    // Waits for the trap, so that the cancellation meets a tool that handles the terminate signal
    // and exits with a status of its own.
    ASSERT_TRUE(pumpUntil([&] { return QFile::exists(worktree + QStringLiteral("/.ready")) && runner.currentProcess(); },
                          kChildBudget));
    EXPECT_TRUE(runner.isBusy());
    runner.cancel();
    // A second cancel while the first is still taking effect must change nothing.
    runner.cancel();
    const QList<TeamCheckResult> results = runTask(std::move(running), kChildBudget);
    EXPECT_EQ(results.at(0).state, TeamCheckState::passed);
    EXPECT_EQ(results.at(1).state, TeamCheckState::cancelled);
    EXPECT_FALSE(results.at(1).reason);
    // Unlike a timed-out check, a cancelled one carries an exit code here, because the tool
    // answers the signal promptly and the runner sees it exit. The script uses 143, the shell's
    // usual 128 + 15 for SIGTERM.
    EXPECT_TRUE(results.at(1).exitCode.has_value());
    EXPECT_EQ(statesOf(results).mid(2), QList<TeamCheckState>(2, TeamCheckState::notRun));
    EXPECT_FALSE(runner.isBusy());
    runTask(runner.waitForExit(), kChildBudget);
    EXPECT_FALSE(runner.currentProcess());
}

// The worktree pins 3.22.0 while the main repository's SDK reports 3.19.0. The runner must not
// fall back to that SDK or to the dart on the PATH, since a result from another version would say
// nothing about the pinned one.
TEST_F(TeamVerificationTest, APinNobodyHasMakesAnalysisUnavailable)
{
    dartPackage();
    write(QStringLiteral(".fvmrc"), R"({"flutter":"3.22.0"})");
    const QString sdk = repository + QStringLiteral("/.fvm/flutter_sdk");
    QDir().mkpath(sdk + QStringLiteral("/bin/cache"));
    posix::writeFileSynced(sdk + QStringLiteral("/bin/cache/flutter.version.json"), R"({"frameworkVersion":"3.19.0"})");
    const QList<TeamCheckResult> results = verify();
    EXPECT_EQ(results.at(0), (TeamCheckResult{.check = TeamCheck::analyze, .state = TeamCheckState::unavailable,
                                              .reason = TeamCheckReason::pinnedSdkUnavailable}));
    // An unavailable analysis stops the verification just as a failed one does.
    EXPECT_EQ(statesOf(results).mid(1), QList<TeamCheckState>(3, TeamCheckState::notRun));
    EXPECT_TRUE(calls().isEmpty());
}

// The runner's launches through the team sandbox's own launcher: the pinned SDK of the main
// repository runs inside bubblewrap, in a process namespace of its own, in the worktree.
TEST_F(TeamVerificationTest, RunsThePinnedSdkOfTheMainRepositoryContained)
{
    write(QStringLiteral("pubspec.yaml"), flutterPubspec);
    write(QStringLiteral("lib/main.dart"), "void main() {}\n");
    write(QStringLiteral(".fvmrc"), R"({"flutter":"3.22.0"})");
    const QString sdk = repository + QStringLiteral("/.fvm/flutter_sdk");
    toolchain::testing::writeStandIn(sdk + QStringLiteral("/bin/flutter"), toolchainStandIn);
    QDir().mkpath(sdk + QStringLiteral("/bin/cache"));
    posix::writeFileSynced(sdk + QStringLiteral("/bin/cache/flutter.version.json"), R"({"frameworkVersion":"3.22.0"})");

    // Declared before the runner, so it is destroyed after it and outlives the launcher's use.
    AgentTeamSandbox sandbox;
    TeamVerificationRunner runner(sandbox.launcherFor(core::AgentNetworkPolicy{.cli = core::AgentCli::claude}), untimed());
    const QList<TeamCheckResult> results = verify(runner);
    EXPECT_EQ(results.at(0).state, TeamCheckState::passed) << results.at(0).toString().toStdString();
    EXPECT_EQ(calls(), QList<QString>{QStringLiteral("flutter analyze --no-pub --machine")});
    QFile pids(worktree + QStringLiteral("/.pids"));
    ASSERT_TRUE(pids.open(QIODevice::ReadOnly));
    // The shell writes its process id as it sees it. In a new process namespace numbering starts
    // at 1, so the id is tiny, while on the host it would normally be far higher. Only analysis
    // ran, so the file holds a single number.
    EXPECT_LT(pids.readAll().trimmed().toInt(), 10) << "not contained";
    // Closing is asynchronous, so it is run to its end here, while the sandbox still exists.
    runTask(sandbox.close());
}
