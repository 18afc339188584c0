/*
 * Runs real child processes on pseudo-terminals through NativePtySpawner and checks what they see,
 * what they print and how they end. A PtyTest builds a launch, spawns it through the fixture,
 * which records the child's process group, then reads output through a listener while pumpUntil or
 * runTask drives the event loop. TearDown closes each such test by requiring the recorded groups
 * to have disappeared. Several tests synchronise with their shell scripts through files in the
 * workspace, so the order of commands inside a script matters as much as the C++ around it.
 */
#include "toolchain/pty/native_pty_spawner.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/pty/managed_pty_handle.h"
#include "toolchain/pty/owned_pty_process_group.h"
#include "toolchain/testing/stand_in.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace varnel;
using namespace std::chrono_literals;
using core::ResolvedPtyLaunch;
using toolchain::NativePtySpawner;
using toolchain::OwnedPtyProcessGroup;
using toolchain::testing::writeStandIn;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Collects a handle's output and waits for text in it.
class Screen {
public:
    explicit Screen(core::PtyHandle& handle)
    {
        // Chunks are joined into one buffer, so a needle split across two reads is still found.
        // The listener captures this, so the Screen must stay alive while output can still arrive.
        handle.output()->listen([this](const QByteArray& chunk) { text_ += chunk; });
    }
    bool waitFor(const QByteArray& needle, std::chrono::milliseconds timeout = 15s)
    {
        // Searches everything received since the start, so text that arrived earlier satisfies the
        // wait at once. A test needs a needle that cannot have appeared before the step it checks.
        return pumpUntil([&] { return text_.contains(needle); }, timeout);
    }
    const QByteArray& text() const { return text_; }

private:
    QByteArray text_;
};

// Gone within a moment: a killed process stays a zombie until its reaper has run.
bool gone(const std::function<bool()>& signalable)
{
    return pumpUntil([&] { return !signalable(); }, 1s);
}

// Reads the pid a script wrote. A file that cannot be opened counts as gone, while an empty one
// parses to 0 and gives false.
bool gone(const QString& pidFile)
{
    QFile file(pidFile);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const pid_t pid = pid_t(file.readAll().trimmed().toLongLong());
    // Signal 0 delivers nothing and just tests that the process exists. The pid > 0 guard matters
    // because kill with pid 0 addresses the caller's own process group.
    return pid > 0 && gone([pid] { return ::kill(pid, 0) == 0; });
}

class PtyTest : public varnel::testing::WorkspaceTest {
protected:
    ResolvedPtyLaunch launch(const QString& executable, QList<QString> arguments = {})
    {
        ResolvedPtyLaunch out;
        out.executable = executable;
        out.arguments = std::move(arguments);
        out.environment = {{"PATH", "/usr/bin:/bin"}, {"HOME", workspace.root()}, {"TERM", "xterm"}};
        out.rows = 30;
        out.columns = 100;
        return out;
    }
    // A script that runs `body` in /bin/bash.
    QString script(const QString& name, const QByteArray& body)
    {
        return writeStandIn(workspace.path(name), body, "/bin/bash");
    }
    // A negative pid makes kill address the whole group, so a background process left behind by an
    // exited leader is noticed too.
    void TearDown() override
    {
        // Every group a test made must be gone by its end.
        for (qint64 group : groups)
            EXPECT_TRUE(gone([group] { return ::kill(-pid_t(group), 0) == 0; })) << "group " << group << " outlived its test";
    }
    std::shared_ptr<core::PtyHandle> spawn(const ResolvedPtyLaunch& resolved)
    {
        auto handle = spawner.spawnPty(resolved);
        // The child leads its own group, so its pid doubles as the group id that TearDown probes.
        groups.append(handle->pid());
        return handle;
    }

    NativePtySpawner spawner;
    QList<qint64> groups;
};

} // namespace

TEST_F(PtyTest, BashSeesTheSizeAndItsInputAndOutputFlow)
{
    // Without startup files nothing can replace the PS1 set below or print ahead of it.
    auto resolved = launch(QStringLiteral("/bin/bash"), {QStringLiteral("--norc"), QStringLiteral("--noprofile")});
    resolved.environment.set(QStringLiteral("PS1"), QStringLiteral("ready> "));
    auto handle = spawn(resolved);
    Screen screen(*handle);
    ASSERT_TRUE(screen.waitFor("ready> ")) << screen.text().toStdString();
    // The terminal echoes the typed line, but that echo holds the unexpanded marker-$((6*7)).
    // Seeing marker-42 therefore proves that bash ran the command.
    handle->write("stty size; echo marker-$((6*7))\n");
    ASSERT_TRUE(screen.waitFor("30 100")) << screen.text().toStdString();
    ASSERT_TRUE(screen.waitFor("marker-42"));
    // Rows come first, as in the output of stty size, so this must read back as "12 40".
    handle->resize(12, 40);
    handle->write("stty size\n");
    ASSERT_TRUE(screen.waitFor("12 40")) << screen.text().toStdString();
    handle->write("exit 3\n");
    EXPECT_EQ(runTask(handle->exitCode()), 3);
}

TEST_F(PtyTest, ChildGetsExactlyTheLaunchEnvironmentAndItsOwnSession)
{
    auto resolved = launch(QStringLiteral("/bin/bash"),
                       {QStringLiteral("-c"), QStringLiteral("env | sort; ps -o sid=,pgid= -p $$; tty")});
    // Replaces the fixture's PATH, HOME and TERM altogether, so a HOME in the output could not
    // have come from this launch.
    resolved.environment = {{"B", "x y"}, {"A", "1"}};
    resolved.workingDirectory = workspace.root();
    auto handle = spawn(resolved);
    Screen screen(*handle);
    EXPECT_EQ(runTask(handle->exitCode()), 0);
    ASSERT_TRUE(screen.waitFor("/dev/pts/"));
    const QString text = QString::fromUtf8(screen.text());
    // Bash adds PWD by itself, and it sorts after A and B, so the prefix shows that no other
    // variable sorts before or between them. Lines end in \r\n because the terminal translates the
    // child's newlines.
    EXPECT_TRUE(text.startsWith(QStringLiteral("A=1\r\nB=x y\r\nPWD=") + workspace.root())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("HOME="))) << text.toStdString();
    const QString ids = QString::number(handle->pid());
    // A session and group leader has its own pid as both ids, so for pid 4321 the ps line must
    // read "4321 4321", with any number of spaces between.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1 +%1\\b").arg(ids)))) << text.toStdString();
}

TEST_F(PtyTest, EmptyEnvironmentGivesAChildWithoutVariables)
{
    // Runs env directly, since a shell in between would add variables such as PWD.
    auto resolved = launch(QStringLiteral("/usr/bin/env"));
    resolved.environment = {};
    auto handle = spawn(resolved);
    Screen screen(*handle);
    EXPECT_EQ(runTask(handle->exitCode()), 0);
    // The condition never holds, so this simply pumps events for 50 ms to let late output show up
    // before the check for none.
    pumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(screen.text(), QByteArray());
}

TEST_F(PtyTest, ChildThatCannotBeExecutedReportsOnItsTerminal)
{
    workspace.write("bin/plain-file", "echo never\n");
    struct Case {
        QString executable;
        int code;
        QByteArray message;
    };
    // Failing to execute is not a spawn failure: a handle still comes back, and the child reports
    // through its exit code and terminal. The codes follow the shell convention, 127 for a command
    // not found and 126 for a file that exists but may not be executed.
    const Case cases[] = {
        {QStringLiteral("no-such-command"), 127, "no-such-command: No such file or directory"},
        {workspace.path("bin/plain-file"), 126, "plain-file: Permission denied"},
    };
    for (const Case& c : cases) {
        auto handle = spawn(launch(c.executable));
        Screen screen(*handle);
        EXPECT_EQ(runTask(handle->exitCode()), c.code) << c.executable.toStdString();
        EXPECT_TRUE(screen.waitFor(c.message)) << screen.text().toStdString();
    }
}

TEST_F(PtyTest, BareNameIsFoundInTheLaunchPathOnly)
{
    writeStandIn(workspace.path("private/greeter"), "echo hello-from-private\n");
    auto resolved = launch(QStringLiteral("greeter"));
    // The private directory is on the launch's PATH and not on that of the test process, so
    // finding greeter shows which of the two is searched.
    resolved.environment.set(QStringLiteral("PATH"), workspace.path("private") + QStringLiteral(":/usr/bin:/bin"));
    auto handle = spawn(resolved);
    Screen screen(*handle);
    EXPECT_EQ(runTask(handle->exitCode()), 0);
    EXPECT_TRUE(screen.waitFor("hello-from-private"));
}

TEST_F(PtyTest, FloodArrivesWholeAndInOrderBeforeTheExitCode)
{
    // Far more than the terminal and our queue hold at once, so the reader waits for room in both.
    constexpr int lines = 300000;
    // Raw mode turns off output translation, so each newline arrives as a single \n and the bytes
    // can be compared directly with the expected text.
    auto handle = spawn(launch(script("flood", "stty raw -echo\nseq 1 " + QByteArray::number(lines) + "\nexit 4\n")));
    QByteArray received;
    bool ended = false;
    // A slow listener, so output queues up in several chunks behind the one being handed on.
    handle->output()->listen(
        [&](const QByteArray& chunk) {
            received += chunk;
            std::this_thread::sleep_for(1ms);
        },
        [&] { ended = true; });
    qsizetype atExit = -1;
    // Notes the size at the moment the exit code arrives. Measuring after runTask returned could
    // hide output that slipped in later. The lambda is a named variable because its coroutine
    // reaches the captures through the lambda object, which must outlive it.
    auto exitCode = [&]() -> QCoro::Task<int> {
        const int code = co_await handle->exitCode();
        atExit = received.size();
        co_return code;
    };
    EXPECT_EQ(runTask(exitCode()), 4);
    // The numbers 1 to 300000 with their newlines come to 1988895 bytes.
    QByteArray expected;
    for (int line = 1; line <= lines; ++line)
        expected += QByteArray::number(line) + '\n';
    EXPECT_EQ(atExit, expected.size()) << "output came after the exit code";
    ASSERT_EQ(received.size(), expected.size());
    // Compared inside EXPECT_TRUE so that a failure does not print both buffers of nearly 2 MB.
    EXPECT_TRUE(received == expected) << "the output arrived out of order";
    EXPECT_TRUE(pumpUntil([&] { return ended; }, 15s));
}

TEST_F(PtyTest, InterruptKeyDropsTheOutputNotYetHandedOn)
{
    // 3 MiB written while nobody takes the output: all of it is read and queued ahead of the owner
    // (the queue holds 4 MiB, the terminal far less), and the marker says the child has written the
    // last of it.
    const QString marker = workspace.path("written");
    // Echo is off so that typed input does not appear in the output, and the ignored INT lets the
    // script survive the interrupt key and reach its read. The marker file is created after the
    // pipeline has finished.
    const QByteArray body = "stty -echo\ntrap '' INT\nhead -c 3145728 /dev/zero | tr '\\0' x\n: > '" + marker.toUtf8() +
                            "'\nread line\necho \"after-$line\"\n";
    auto handle = spawn(launch(script("flood", body)));
    QElapsedTimer waited;
    waited.start();
    // Sleeps instead of pumping events, so no output is handed on while the child fills the queue.
    while (!QFile::exists(marker) && waited.elapsed() < 15000)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(QFile::exists(marker));
    QByteArray received;
    handle->output()->listen([&](const QByteArray& chunk) { received += chunk; });
    // The hex escape ends before g, which is no hex digit, so this sends byte 3 followed by "go"
    // and a newline. The script's read then yields "go", which gives "after-go".
    handle->write("\x03go\n");
    EXPECT_EQ(runTask(handle->exitCode()), 0);
    EXPECT_TRUE(received.contains("after-go")) << received.right(200).constData();
    // At most the read under way when the key came, and what the terminal had left.
    EXPECT_LT(received.size(), 512 * 1024) << "queued output went on after the interrupt";
}

TEST_F(PtyTest, StragglerThatHonoursTermEndsBeforeTheExitCode)
{
    const QString pidFile = workspace.path("straggler.pid");
    const QString marker = workspace.path("got-term");
    // The straggler ignores the hang-up, so that TERM is what ends it, and sets both traps before
    // it writes its pid. The leader waits for that file to be non-empty, so it cannot exit before
    // the traps are in place. $BASHPID gives the subshell's pid, where $$ would give the leader's.
    const QString leader = script("leader", QStringLiteral("(trap '' HUP; trap 'echo term > %1; exit 0' TERM; echo $BASHPID > %2; "
                                                           "while :; do sleep 0.05; done) &\n"
                                                           "while [ ! -s %2 ]; do sleep 0.01; done\nexit 5\n")
                                                 .arg(marker, pidFile)
                                                 .toUtf8());
    auto handle = spawn(launch(leader));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(runTask(handle->exitCode()), 5);
    // A straggler that obeys TERM must not cost the full grace, which the next test expects to
    // last at least 1900 ms.
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_TRUE(gone(pidFile));
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(PtyTest, StragglerThatIgnoresTermIsKilledAfterTheGrace)
{
    const QString pidFile = workspace.path("straggler.pid");
    // With TERM ignored as well, the straggler can be ended just by a kill. The sleep processes it
    // starts inherit the ignored signals.
    const QString leader = script("leader", QStringLiteral("(trap '' HUP TERM; echo $BASHPID > %1; while :; do sleep 0.05; done) &\n"
                                                           "while [ ! -s %1 ]; do sleep 0.01; done\nexit 0\n")
                                                 .arg(pidFile)
                                                 .toUtf8());
    auto handle = spawn(launch(leader));
    QElapsedTimer clock;
    clock.start();
    // The result is the leader's own status, unaffected by the kill of its straggler.
    EXPECT_EQ(runTask(handle->exitCode()), 0);
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_TRUE(gone(pidFile));
}

TEST_F(PtyTest, TerminateSignalsOnceAndForcesAChildThatIgnoresHangUp)
{
    const QString hups = workspace.path("hups");
    // Counts hang-ups and ignores them, so the grace has to run out.
    const QString stubborn = script("stubborn", QStringLiteral("trap 'echo hup >> %1' HUP\necho ready\nwhile :; do sleep 0.02; done\n")
                                                    .arg(hups)
                                                    .toUtf8());
    auto handle = spawn(launch(stubborn));
    Screen screen(*handle);
    ASSERT_TRUE(screen.waitFor("ready"));
    QElapsedTimer clock;
    clock.start();
    // The grace leaves a loaded machine time to run the trap before the kill.
    auto first = varnel::SharedOperation<void>(handle->terminate(1000ms));
    // Asks again while the first termination is under way, with a longer grace that must not take
    // effect.
    auto second = varnel::SharedOperation<void>(handle->terminate(5s));
    runTask(second.future());
    EXPECT_TRUE(first.isCompleted());
    // The limit lies under the second call's 5 s grace, so waiting that grace out would fail here.
    EXPECT_LT(clock.elapsed(), 4500) << "the second call must not start a termination of its own";
    // Death by a signal is reported as the negated signal number, here -9.
    EXPECT_EQ(runTask(handle->exitCode()), -SIGKILL);
    QFile counted(hups);
    ASSERT_TRUE(counted.open(QIODevice::ReadOnly));
    // The trap appends a line for each hang-up, so a second signal would leave "hup" twice.
    EXPECT_EQ(counted.readAll(), QByteArray("hup\n"));
}

TEST_F(PtyTest, TerminatingAnExitedChildOnlyAwaitsTheGroup)
{
    auto handle = spawn(launch(QStringLiteral("/bin/true")));
    EXPECT_EQ(runTask(handle->exitCode()), 0);
    // The 1 s limit fails the test if terminating an exited child waits for something that never
    // comes.
    runTask(handle->terminate(), 1s);
}

// A captured id may later be signalled as a group, so the refused values are the dangerous ones.
// For kill, 0 means the caller's own group, and negating -4 would address the single process 4.
TEST(OwnedPtyProcessGroup, CapturesOnlyAGroupTheChildLeadsAndNeverOurs)
{
    auto& clock = varnel::SystemClock::instance();
    auto& timers = varnel::RealTimerSource::instance();
    EXPECT_EQ(OwnedPtyProcessGroup::capture(0, clock, timers), nullptr);
    EXPECT_EQ(OwnedPtyProcessGroup::capture(-4, clock, timers), nullptr);
    // When the test process leads its group, this is the same id as the one below. Otherwise it is
    // a process that leads no group. Both must be refused.
    EXPECT_EQ(OwnedPtyProcessGroup::capture(::getpid(), clock, timers), nullptr);
    EXPECT_EQ(OwnedPtyProcessGroup::capture(::getpgid(0), clock, timers), nullptr);
}
