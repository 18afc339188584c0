/*
 * Tests the pseudo-terminal backend from both sides. Most cases put it over a scripted handle,
 * which records what the backend passes down and lets the test choose the output bytes and whether
 * the child exits. The timeout case also replaces the clock, so two seconds pass without waiting
 * for them. The last case starts a real bash child through the native launcher.
 */
#include "terminal/backend/pty_terminal_backend.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "terminal/testing/real_pty_launcher.h"
#include "terminal/testing/scripted_pty_handle.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace std::chrono_literals;
using terminal::PtyTerminalBackend;
using terminal::testing::ScriptedPtyHandle;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Listens before pushing and returns without running an event loop, so the backend has to decode
// and deliver each chunk during the push itself.
QString collect(const QList<QByteArray>& chunks)
{
    auto handle = std::make_shared<ScriptedPtyHandle>();
    auto backend = PtyTerminalBackend::over(handle);
    QString out;
    backend->output()->listen([&](const QString& text) { out += text; });
    for (const QByteArray& chunk : chunks)
        handle->push(chunk);
    return out;
}

} // namespace

TEST(PtyTerminalBackend, DecodesUtf8AcrossChunksAndReplacesMalformedBytes)
{
    // Three bytes in UTF-8, so a chunk border can fall after the first or the second; the decoder
    // must hold the incomplete part until the rest arrives.
    const QByteArray han = QStringLiteral("한").toUtf8();
    struct Case {
        const char* name;
        QList<QByteArray> chunks;
        QString expected;
    } cases[] = {
        {"split after first byte", {"a" + han.left(1), han.mid(1) + "b"}, QStringLiteral("a한b")},
        {"one byte per chunk", {han.left(1), han.mid(1, 1), han.mid(2)}, QStringLiteral("한")},
        {"malformed byte", {"x\xff" "y"}, QStringLiteral("x\uFFFDy")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collect(c.chunks), c.expected) << c.name;
}

TEST(PtyTerminalBackend, ResizeRefusesEmptySizesAndPassesRowsFirst)
{
    auto handle = std::make_shared<ScriptedPtyHandle>();
    auto backend = PtyTerminalBackend::over(handle);
    EXPECT_FALSE(backend->resize(0, 24));
    EXPECT_FALSE(backend->resize(80, -1));
    EXPECT_TRUE(backend->resize(100, 30));
    ASSERT_EQ(handle->resizes.size(), 1);
    // The backend takes columns first and the handle rows first, so resize(100, 30) is recorded as
    // the pair 30, 100. The two refused sizes never reach the handle.
    EXPECT_EQ(handle->resizes[0], std::make_pair(30, 100));
}

TEST(PtyTerminalBackend, DisposeEndsTheChildOnceAndRefusesLaterInput)
{
    auto handle = std::make_shared<ScriptedPtyHandle>();
    auto backend = PtyTerminalBackend::over(handle);
    backend->write(QStringLiteral("ls\r"));
    runTask(backend->dispose());
    runTask(backend->dispose());
    backend->write(QStringLiteral("rm -rf x\r"));
    EXPECT_FALSE(backend->resize(80, 24));
    EXPECT_EQ(handle->written, QByteArray("ls\r"));
    // The second dispose adds no termination. The size is asserted before the element is read, as
    // a failed ASSERT leaves the test.
    ASSERT_EQ(handle->terminations.size(), 1);
    EXPECT_EQ(handle->terminations[0], 2000ms);
    EXPECT_TRUE(handle->resizes.isEmpty());
}

TEST(PtyTerminalBackend, TerminateStopsWaitingForAnExitCodeThatNeverComes)
{
    auto handle = std::make_shared<ScriptedPtyHandle>();
    handle->exitOnTerminate = false;
    varnel::testing::FakeTime time;
    auto backend = PtyTerminalBackend::over(handle, &time);
    bool done = false;
    // The lambda captures nothing, because its closure is gone after this statement while the
    // coroutine is still suspended. Parameters live in the coroutine's own frame; done is a
    // reference to the test's local.
    auto terminating = [](std::shared_ptr<PtyTerminalBackend> backend, bool& done) -> QCoro::Task<void> {
        co_await backend->terminate(100ms);
        done = true;
    }(backend, done);
    // The handle's terminate returns at once but its exit never completes, so only the backend's
    // own limit can end the wait. It falls at 2000 ms of fake time, although the grace passed down
    // is 100 ms: still waiting at 1999, finished one millisecond later.
    time.advance(1999ms);
    EXPECT_FALSE(pumpUntil([&] { return done; }, 50ms));
    time.advance(1ms);
    EXPECT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(handle->terminations.value(0), 100ms);
}

TEST(PtyTerminalBackend, RunsARealChildAndPassesLaunchFailuresOut)
{
    auto launcher = terminal::testing::realPtyLauncher();
    auto backend = runTask(PtyTerminalBackend::start(*launcher, terminal::testing::bashRequest("printf 'héllo\\n'; exit 7")));
    EXPECT_GT(backend->pid(), 0);
    QString out;
    backend->output()->listen([&](const QString& text) { out += text; });
    EXPECT_EQ(runTask(backend->exitCode()), 7);
    // The exit code may arrive before the last output, so the text is pumped for and not checked
    // straight away.
    EXPECT_TRUE(pumpUntil([&] { return out.contains(QStringLiteral("héllo")); }));

    // An executable that can't be started has to surface as an exception from start, not as a
    // backend with an exit code.
    auto missing = terminal::testing::bashRequest("true");
    missing.request.executable = QStringLiteral("/nonexistent/varnel-shell");
    EXPECT_ANY_THROW(runTask(PtyTerminalBackend::start(*launcher, missing)));
}
