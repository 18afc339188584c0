// Bulk output through a real pseudo-terminal into a session: the event loop must stay responsive
// while the emulator digests it. The benchmark (disabled; run with
// --gtest_also_run_disabled_tests --gtest_filter=*Benchmark*) prints the rate for 100 MB.

#include "terminal/session/varnel_xterm_session.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "terminal/testing/real_pty_launcher.h"
#include "terminal/testing/terminal_output_corpus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <ctime>
#include <gtest/gtest.h>

using namespace varnel;
using terminal::PtyTerminalBackend;
using terminal::VarnelXtermSession;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

void writeMixedOutput(const QString& path, qint64 bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(terminal::testing::colourHeavy(bytes));
}

struct Outcome {
    double seconds = 0;
    qint64 maxGapMs = 0;
    // The longest stretch of this thread's own processor time between two ticks: the work that kept
    // the timer waiting, without the time a busy machine left the thread waiting for a processor.
    qint64 maxBusyMs = 0;
    qint64 bytes = 0;
};

qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

Outcome pushThrough(qint64 bytes)
{
    varnel::testing::TempWorkspace workspace;
    const QString path = workspace.path("output.txt");
    writeMixedOutput(path, bytes);
    Outcome outcome;
    outcome.bytes = QFileInfo(path).size();

    auto launcher = terminal::testing::realPtyLauncher();
    auto request = terminal::testing::bashRequest(QStringLiteral("stty -echo -onlcr; cat '%1'").arg(path));
    auto backend = runTask(PtyTerminalBackend::start(*launcher, request));

    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 busyAtTick = threadCpuMs();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        outcome.maxGapMs = std::max(outcome.maxGapMs, sinceTick.restart());
        const qint64 busy = threadCpuMs();
        outcome.maxBusyMs = std::max(outcome.maxBusyMs, busy - busyAtTick);
        busyAtTick = busy;
    });
    ticker.start(5);

    QElapsedTimer clock;
    clock.start();
    VarnelXtermSession session(backend, 1000);
    EXPECT_TRUE(pumpUntil([&] { return session.exitCode().has_value(); }, std::chrono::minutes(10)));
    outcome.seconds = clock.elapsed() / 1000.0;
    EXPECT_EQ(session.exitCode(), 0);
    EXPECT_TRUE(session.terminal().text().contains(QLatin1String(terminal::testing::endMarker)));
    runTask(session.dispose());
    return outcome;
}

} // namespace

TEST(SessionThroughput, BulkOutputDoesNotStallTheEventLoop)
{
    const Outcome outcome = pushThrough(8 * 1024 * 1024);
    // A timer due every 5 ms never waits long for the event loop's work, whatever the amount of output
    // queued behind it.
    EXPECT_LT(outcome.maxBusyMs, 500) << "longest work between timer ticks (wall-clock gap " << outcome.maxGapMs << " ms)";
}

TEST(SessionThroughput, DISABLED_Benchmark100MB)
{
    const Outcome outcome = pushThrough(100LL * 1024 * 1024);
    const double megabytes = outcome.bytes / (1024.0 * 1024.0);
    std::printf("session throughput: %.1f MB in %.2f s = %.1f MB/s; longest event-loop gap %lld ms\n", megabytes,
                outcome.seconds, megabytes / outcome.seconds, static_cast<long long>(outcome.maxGapMs));
    EXPECT_LT(outcome.maxGapMs, 500);
}
