/*
 * Checks that the controller makes its setup, capture and run parts on first use, hands back the
 * same objects afterwards and closes them in a fixed order. Recording subclasses come in through
 * the controller's factory methods and write to one shared log before they pass the call on to the
 * real close, so the order can be compared as a list. The remaining tests use the plain controller
 * to follow a draft edit from updateDraft to the signal, and a run that is refused before a
 * session exists.
 */
#include "store_screenshots_app/screenshots/store_screenshots_controller.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "store_screenshots_app/tests/support/screenshots_launcher.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::store_screenshots_app;
using varnel::testing::runTask;

namespace {

// The parts and the controller keep references to this log, so a test must declare it before the
// controller and let it live longer.
struct CloseLog {
    QList<QString> closed;
};

// The throw comes after the base close has finished. The part therefore counts as closed while its
// failure still travels to whoever awaits it, which is the case the closing order has to survive.
class FailingSetup final : public StoreScreenshotsSetup {
public:
    FailingSetup(LauncherSource launcher, CloseLog& log) : StoreScreenshotsSetup(std::move(launcher), nullptr), log_(log) {}
    QCoro::Task<void> close() override
    {
        log_.closed.append(QStringLiteral("setup"));
        co_await StoreScreenshotsSetup::close();
        throw StateError(QStringLiteral("setup would not close"));
    }

private:
    CloseLog& log_;
};

class RecordedCapture final : public StoreScreenshotsCapture {
public:
    RecordedCapture(LauncherSource launcher, CloseLog& log) : StoreScreenshotsCapture(std::move(launcher)), log_(log) {}
    QCoro::Task<void> close() override
    {
        log_.closed.append(QStringLiteral("capture"));
        co_await StoreScreenshotsCapture::close();
    }

private:
    CloseLog& log_;
};

class RecordedRun final : public StoreScreenshotsRun {
public:
    explicit RecordedRun(CloseLog& log) : StoreScreenshotsRun(Options{}), log_(log) {}
    QCoro::Task<void> close() override
    {
        log_.closed.append(QStringLiteral("run"));
        co_await StoreScreenshotsRun::close();
    }

private:
    CloseLog& log_;
};

class RecordedController final : public StoreScreenshotsController {
public:
    RecordedController(std::shared_ptr<core::ProcessLauncher> launcher, CloseLog& log)
        : StoreScreenshotsController(std::make_shared<StoreScreenshotsDraftSignal>(StoreScreenshotsDraft::empty()), std::move(launcher),
                                     nullptr, std::chrono::seconds(2)),
          log_(log)
    {
    }

protected:
    // The base class supplies the launcher source, so the replacement parts are wired like real
    // ones and differ just in what they log.
    std::unique_ptr<StoreScreenshotsSetup> makeSetup() override { return std::make_unique<FailingSetup>(launcherSource(), log_); }
    std::unique_ptr<StoreScreenshotsCapture> makeCapture() override
    {
        return std::make_unique<RecordedCapture>(launcherSource(), log_);
    }
    std::unique_ptr<StoreScreenshotsRun> makeRun() override { return std::make_unique<RecordedRun>(log_); }

private:
    CloseLog& log_;
};

TEST(StoreScreenshotsControllerTest, ClosesTheMadePartsInOrderWhateverTheirFailures)
{
    CloseLog log;
    RecordedController controller(support::launcherWithPath(QStringLiteral("/usr/bin:/bin")), log);
    runTask(controller.close());
    // No part was asked for, so closing must not make one merely to close it; a part made here
    // would show up in the log.
    EXPECT_TRUE(log.closed.isEmpty());

    RecordedController used(support::launcherWithPath(QStringLiteral("/usr/bin:/bin")), log);
    // The parts are made with run first and setup last, the reverse of the expected closing order,
    // so closing them in order of creation would fail the comparison below.
    StoreScreenshotsRun& run = used.run();
    StoreScreenshotsCapture& capture = used.capture();
    StoreScreenshotsSetup& setup = used.setup();
    EXPECT_EQ(&used.run(), &run);
    EXPECT_EQ(&used.setup(), &setup);
    EXPECT_EQ(&used.capture(), &capture);
    runTask(used.close());
    // Setup throws from its close, yet capture and run must still appear after it.
    EXPECT_EQ(log.closed, (QList<QString>{QStringLiteral("setup"), QStringLiteral("capture"), QStringLiteral("run")}));
    // These references are read after the close, so closing must leave the part objects alive
    // inside the controller.
    EXPECT_TRUE(setup.isClosed());
    EXPECT_TRUE(run.isClosed());
    EXPECT_TRUE(used.closed());
}

TEST(StoreScreenshotsControllerTest, DraftEditsArePublished)
{
    core::testing::InMemoryPreferencesStore preferences;
    const auto launcher = support::launcherWithPath(QStringLiteral("/usr/bin:/bin"));
    StoreScreenshotsController controller(std::make_shared<StoreScreenshotsDraftSignal>(StoreScreenshotsDraft::empty()), launcher,
                                          std::make_shared<settings_app::AgentSettingsStore>(&preferences), std::chrono::seconds(2));
    EXPECT_EQ(controller.launcher(), launcher);
    EXPECT_EQ(controller.draft().value(), StoreScreenshotsDraft::empty());
    int changes = 0;
    // Counting the signal shows that one edit is published once, and not again when the value is
    // read back.
    QObject::connect(&controller.draft(), &StoreScreenshotsDraftSignal::changed, [&changes] { ++changes; });
    const StoreScreenshotsDraft next = controller.updateDraft(
        [](const StoreScreenshotsDraft& draft) { return draft.copyWith({.appName = QStringLiteral("Shop")}); });
    EXPECT_EQ(next.appName, QStringLiteral("Shop"));
    EXPECT_EQ(controller.draft().value(), next);
    EXPECT_EQ(changes, 1);
    runTask(controller.close());
}

} // namespace

// The null argument stands where the draft test passes a settings store. Without it the run cannot
// look up whether the folder is trusted, so start finishes normally, leaves the refusal in error()
// and creates no session.
TEST(StoreScreenshotsControllerTest, WithoutATrustLookUpTheRunStartsNothing)
{
    QTemporaryDir project;
    StoreScreenshotsController controller(std::make_shared<StoreScreenshotsDraftSignal>(StoreScreenshotsDraft::empty()),
                                          support::launcherWithPath(QStringLiteral("/usr/bin:/bin")), nullptr, std::chrono::seconds(2));
    runTask(controller.run().start(QStringLiteral("claude"), QString(), project.path(), StoreScreenshotsRequest{.appName = QStringLiteral("A")}));
    EXPECT_EQ(controller.run().error(), StoreScreenshotsRun::untrustedMessage());
    EXPECT_EQ(controller.run().session(), nullptr);
    runTask(controller.close());
}
