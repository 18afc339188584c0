/*
 * Wraps a scripted inner handle in a ManagedPtyHandle and checks what passes through: exit codes
 * and output outwards, terminations inwards. Clock and timers are the real ones, so waits take
 * real time.
 */
#include "toolchain/pty/managed_pty_handle.h"

#include "base/failures.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;
using namespace std::chrono_literals;
using toolchain::ManagedPtyHandle;
using varnel::testing::runTask;

namespace {

// An inner handle that records terminations and exits when told to.
class CountingHandle final : public core::PtyHandle {
public:
    explicit CountingHandle(qint64 pid) : pid_(pid) {}
    qint64 pid() const override { return pid_; }
    std::shared_ptr<core::ByteStream> output() override { return output_; }
    void write(const QByteArray&) override {}
    void resize(int, int) override {}
    // Notes the grace and reports the exit at once, like a child that dies immediately, so whoever
    // waits for the exit goes on.
    QCoro::Task<void> terminate(std::chrono::milliseconds grace) override
    {
        graces.append(grace);
        exit.complete(-1);
        co_return;
    }
    QCoro::Task<int> exitCode() override { return exit.future(); }

    varnel::Completer<int> exit;
    QList<std::chrono::milliseconds> graces;

private:
    qint64 pid_;
    std::shared_ptr<core::ByteStream> output_ = std::make_shared<core::ByteStream>();
};

std::shared_ptr<ManagedPtyHandle> manage(const std::shared_ptr<CountingHandle>& inner)
{
    return ManagedPtyHandle::create(inner, varnel::SystemClock::instance(), varnel::RealTimerSource::instance());
}

} // namespace

TEST(ManagedPtyHandle, OwnsNoGroupForAChildInOurGroupAndSignalsOnlyTheChild)
{
    // Neither pid may be taken for a group of the child's own: for kill, 0 means the caller's
    // group, and getpid() is this test itself.
    for (qint64 pid : {qint64(0), qint64(::getpid())}) {
        auto inner = std::make_shared<CountingHandle>(pid);
        auto handle = manage(inner);
        // Leaves time for a group to be picked up wrongly before checking that there is none.
        varnel::testing::pumpUntil([] { return false; }, 20ms);
        EXPECT_EQ(handle->group(), nullptr) << pid;
        runTask(handle->terminate(300ms));
        EXPECT_EQ(inner->graces, QList<std::chrono::milliseconds>{300ms});
        EXPECT_EQ(runTask(handle->exitCode()), -1);
    }
}

TEST(ManagedPtyHandle, ExitedChildIsNotSignalledAndTerminationRunsOnce)
{
    auto inner = std::make_shared<CountingHandle>(0);
    auto handle = manage(inner);
    inner->exit.complete(7);
    // Lets the wrapper see the exit before it is asked to terminate.
    EXPECT_EQ(runTask(handle->exitCode()), 7);
    runTask(handle->terminate());
    runTask(handle->terminate(1s));
    EXPECT_TRUE(inner->graces.isEmpty());
}

TEST(ManagedPtyHandle, OutputPassesUnchangedToOneListener)
{
    auto inner = std::make_shared<CountingHandle>(0);
    auto handle = manage(inner);
    // Added before anyone listens, so it has to be kept and delivered first.
    inner->output()->add("a\x1b[0m");
    QByteArray seen;
    handle->output()->listen([&](const QByteArray& chunk) { seen += chunk; });
    inner->output()->add("b");
    EXPECT_EQ(seen, QByteArray("a\x1b[0mb"));
    // Each call returns the same stream, so the second listener below meets the first and is
    // rejected.
    EXPECT_EQ(handle->output(), handle->output());
    EXPECT_THROW(handle->output()->listen([](const QByteArray&) {}), varnel::StateError);
    inner->exit.complete(0);
    runTask(handle->exitCode());
}
