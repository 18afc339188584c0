/*
 * Drives the monitor through sampling, pausing, disk scans and clean-ups with every outside input
 * under the test's control. Samples come from a reader that holds each request until the test
 * answers or fails it, time moves only when the test advances it, and du is a canned process. A
 * typical step starts a refresh, waits for the request to reach the reader, answers it, and waits
 * until the monitor is no longer refreshing. Histories, usage and failures are then read from the
 * monitor itself.
 */
#include "agent_team_app/resources/resource_monitor.h"

#include "agent_team_app/tests/resources/canned_resource_launcher.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::agent_team_app::testing::CannedResourceLauncher;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Every sample waits until the test answers it, so a test decides when and how it ends.
class GatedResourceReader final : public ResourceReader {
public:
    explicit GatedResourceReader(std::shared_ptr<CannedResourceLauncher> launcher, TimerSource& timers)
        : ResourceReader(launcher, ResourceSource::commands, timers), launcher(std::move(launcher))
    {
    }
    // Copies of a completer share one future, so completing the copy in the list resumes the
    // coroutine waiting here. The list also shows the tests how many samples are out at the
    // moment.
    QCoro::Task<QList<ResourceProcess>> sample() override
    {
        Completer<QList<ResourceProcess>> answer;
        pending.append(answer);
        QList<ResourceProcess> table;
        table = co_await answer.future();
        co_return table;
    }
    // Answers at once, unlike a sample, so capacity needs no step of its own in the tests.
    QCoro::Task<ResourceCapacity> capacity() override
    {
        ++capacityReads;
        co_return ResourceCapacity{1 << 30, 100, 50};
    }
    // Answers the oldest request. One must be pending, since taking from an empty list is not
    // allowed; answerNext waits for that first.
    void answer(QList<ResourceProcess> table) { pending.takeFirst().complete(std::move(table)); }
    void fail(const QString& message) { pending.takeFirst().fail(std::make_exception_ptr(StateError(message))); }

    std::shared_ptr<CannedResourceLauncher> launcher;
    QList<Completer<QList<ResourceProcess>>> pending;
    int capacityReads = 0;
};

class ResourceMonitorTest : public ::testing::Test {
protected:
    ResourceMonitorTest()
    {
        // The raw pointer is taken before the monitor becomes the owner, because the tests go on
        // answering through it.
        auto made = std::make_unique<GatedResourceReader>(launcher, time);
        reader = made.get();
        ResourceMonitor::Options options;
        // Matches the program's pid in table, so that process becomes the application's usage.
        // With two cores, one CPU second per second reads as 50%.
        options.ownPid = 100;
        options.cores = 2;
        // The clock that measures the time between samples and the timers that trigger them are
        // the same object, so one advance moves both.
        options.clock = &time;
        options.timers = &time;
        // The rows are fetched through the callback whenever the monitor needs them. Changing the
        // fixture's list is therefore enough to simulate a task that ends or starts.
        monitor = std::make_unique<ResourceMonitor>(std::move(made), [this] { return rows; }, options);
        QObject::connect(monitor.get(), &ResourceMonitor::changed, [this] { ++notices; });
    }
    // The program (100) and a task's tool (200) under it, with these CPU times.
    static QList<ResourceProcess> table(double ownCpu, double taskCpu)
    {
        return {ResourceProcess{100, 1, 1000, ownCpu, QStringLiteral("s"), QStringLiteral("varnel")},
                ResourceProcess{200, 100, 500, taskCpu, QStringLiteral("s"), QStringLiteral("tool")}};
    }
    // Waits on both sides: before the answer, because the request may not have reached the reader
    // yet, and after it, so that the caller sees the finished histories.
    void answerNext(QList<ResourceProcess> processes)
    {
        ASSERT_TRUE(pumpUntil([&] { return !reader->pending.isEmpty(); }));
        reader->answer(std::move(processes));
        ASSERT_TRUE(pumpUntil([&] { return !monitor->refreshing(); }));
    }

    varnel::testing::FakeTime time;
    std::shared_ptr<CannedResourceLauncher> launcher = std::make_shared<CannedResourceLauncher>();
    GatedResourceReader* reader = nullptr;
    // The row names process 200 and is marked as running. That process is a child of the program,
    // yet its 500 bytes count for the task and not for the application.
    QList<ResourceWorkspace> rows = {ResourceWorkspace{QStringLiteral("agent-team/r/task-1"), {}, {}, QStringLiteral("/w"), {}, {}, 200, true}};
    // Declared after the time, the launcher and the rows, so it is destroyed before them and its
    // pointers and callback stay valid to the end.
    std::unique_ptr<ResourceMonitor> monitor;
    int notices = 0;
};

} // namespace

TEST_F(ResourceMonitorTest, SamplesBuildHistoriesAndAPauseStartsThemAfresh)
{
    monitor->start();
    EXPECT_TRUE(monitor->refreshing());
    ASSERT_TRUE(pumpUntil([&] { return monitor->capacityChecked(); }));
    EXPECT_EQ(monitor->capacity(), (ResourceCapacity{1 << 30, 100, 50}));
    answerNext(table(10, 1));
    // The first sample: memory, and no CPU yet.
    EXPECT_EQ(monitor->memoryHistory(), QList<double>{1500});
    // CPU is the growth of CPU time between two samples, so a single sample cannot give one.
    // Memory needs no earlier value: 1000 + 500 = 1500.
    EXPECT_TRUE(monitor->cpuHistory().isEmpty());
    EXPECT_EQ(monitor->usageOf(QStringLiteral("application"))->rssBytes, 1000);
    EXPECT_EQ(monitor->usageOf(QStringLiteral("agent-team/r/task-1"))->rssBytes, 500);
    EXPECT_TRUE(monitor->sampledAt());

    // The tick two seconds later samples; one more tick while that sample is out does nothing.
    time.advance(std::chrono::seconds(2));
    ASSERT_TRUE(pumpUntil([&] { return reader->pending.size() == 1; }));
    time.advance(std::chrono::seconds(2));
    EXPECT_EQ(reader->pending.size(), 1);
    // The elapsed time runs until the answer arrives, not until the tick that asked for it, so it
    // is 4 s here and not 2. The program's growth of 1 s gives 1 / (4 * 2) = 12.5%, the tool's 2 s
    // give 25%, and the total is their sum.
    reader->answer(table(11, 3));
    ASSERT_TRUE(pumpUntil([&] { return !monitor->refreshing(); }));
    // 1 s over 4 s on 2 cores, and 2 s over 4 s on 2 cores.
    EXPECT_EQ(monitor->workspaceCpuHistory().value(QStringLiteral("application")), QList<double>{12.5});
    EXPECT_EQ(monitor->workspaceCpuHistory().value(QStringLiteral("agent-team/r/task-1")), QList<double>{25});
    EXPECT_EQ(monitor->cpuHistory(), QList<double>{37.5});
    EXPECT_EQ(monitor->processCpu().value(200), std::optional<double>(25));
    EXPECT_EQ(monitor->memoryHistory().size(), 2);

    // A sample that a pause overtakes keeps nothing but ends the refresh.
    time.advance(std::chrono::seconds(2));
    ASSERT_TRUE(pumpUntil([&] { return reader->pending.size() == 1; }));
    monitor->pause();
    // The pause clears the histories at once, without waiting for the sample that is still out.
    // The last usage stays readable.
    EXPECT_TRUE(monitor->memoryHistory().isEmpty());
    const quint64 usageBefore = monitor->usageOf(QStringLiteral("application"))->rssBytes;
    // The 9999 bytes are chosen to stand out: if this late answer were kept, the usage below would
    // change. The refresh must still end, or the monitor would count as refreshing for good.
    reader->answer({ResourceProcess{100, 1, 9999, 50, QStringLiteral("s"), QStringLiteral("varnel")}});
    ASSERT_TRUE(pumpUntil([&] { return !monitor->refreshing(); }));
    EXPECT_EQ(monitor->usageOf(QStringLiteral("application"))->rssBytes, qint64(usageBefore));
    EXPECT_TRUE(monitor->memoryHistory().isEmpty());
    // Four seconds would be two ticks, so an empty list shows that the pause stopped the timer.
    time.advance(std::chrono::seconds(4));
    EXPECT_TRUE(reader->pending.isEmpty());

    // After the next start, the first sample again has memory and no CPU.
    monitor->start();
    // The CPU times from before the pause are no longer a base, so these larger values give no CPU
    // reading.
    answerNext(table(20, 10));
    EXPECT_EQ(monitor->memoryHistory().size(), 1);
    EXPECT_TRUE(monitor->cpuHistory().isEmpty());
    EXPECT_TRUE(monitor->workspaceCpuHistory().isEmpty());
    monitor->pause();
}

TEST_F(ResourceMonitorTest, HistoriesStopAtThirtyAndAGoneGroupLosesItsHistory)
{
    // 35 samples give 35 memory values and 34 CPU values, so both pass the limit and old values
    // have to be dropped. The clock moves by a second each round because CPU needs some elapsed
    // time to divide by.
    for (int i = 0; i < 35; ++i) {
        // Started without being awaited: it cannot finish until answerNext has supplied the
        // sample.
        detach(monitor->refresh(), QStringLiteral("sample"));
        answerNext(table(i, i));
        time.advance(std::chrono::seconds(1));
    }
    EXPECT_EQ(monitor->memoryHistory().size(), ResourceMonitor::historyLimit);
    EXPECT_EQ(monitor->cpuHistory().size(), ResourceMonitor::historyLimit);
    EXPECT_EQ(monitor->workspaceCpuHistory().value(QStringLiteral("agent-team/r/task-1")).size(), ResourceMonitor::historyLimit);

    // Process 200 is still in the next table; only its row is gone. That alone must drop the
    // task's history, while the application's stays full.
    rows.clear();
    detach(monitor->refresh(), QStringLiteral("sample"));
    answerNext(table(40, 40));
    EXPECT_FALSE(monitor->workspaceCpuHistory().contains(QStringLiteral("agent-team/r/task-1")));
    EXPECT_EQ(monitor->workspaceCpuHistory().value(QStringLiteral("application")).size(), ResourceMonitor::historyLimit);
}

TEST_F(ResourceMonitorTest, AFailedSampleKeepsTheLastUsageUntilOneSucceeds)
{
    detach(monitor->refresh(), QStringLiteral("sample"));
    answerNext(table(1, 1));
    detach(monitor->refresh(), QStringLiteral("sample"));
    ASSERT_TRUE(pumpUntil([&] { return !reader->pending.isEmpty(); }));
    reader->fail(QStringLiteral("/bin/ps: gone"));
    ASSERT_TRUE(pumpUntil([&] { return !monitor->refreshing(); }));
    // The failure is kept as text next to the old readings, so the view can show both. The two
    // usage entries are the application and the task, and the history gains no value for the
    // failed round.
    EXPECT_EQ(monitor->error(), QStringLiteral("Bad state: /bin/ps: gone"));
    EXPECT_EQ(monitor->usage().size(), 2);
    EXPECT_EQ(monitor->memoryHistory().size(), 1);
    detach(monitor->refresh(), QStringLiteral("sample"));
    answerNext(table(2, 2));
    EXPECT_EQ(monitor->error(), std::nullopt);
    EXPECT_EQ(monitor->memoryHistory().size(), 2);
}

TEST_F(ResourceMonitorTest, DisposalKillsARunningDuAndNotifiesNobody)
{
    // This du must still be running when the monitor is disposed, otherwise there would be nothing
    // to kill.
    launcher->answers.insert(QStringLiteral("/usr/bin/du"), {"", "", 0, true});
    rows = {ResourceWorkspace{QStringLiteral("project//w"), {}, {}, QStringLiteral("/w")}};
    detach(monitor->scan(), QStringLiteral("scan"));
    ASSERT_TRUE(pumpUntil([&] { return launcher->processes.size() == 1; }));
    EXPECT_TRUE(monitor->scanning());
    // Counted before the disposal, so a notice sent by dispose itself would fail the test as well.
    const int before = notices;
    monitor->dispose();
    EXPECT_EQ(launcher->processes[0]->kills, 1);
    // After disposal each of these calls has to return without effect: no notice, no request to
    // the reader and no new process. The capacity refresh is awaited, so it must also finish.
    monitor->start();
    detach(monitor->refresh(), QStringLiteral("sample"));
    runTask(monitor->refreshCapacity());
    EXPECT_EQ(notices, before);
    EXPECT_TRUE(reader->pending.isEmpty());
    EXPECT_EQ(launcher->processes.size(), 1);
}

TEST_F(ResourceMonitorTest, CleanUpsExcludeEachOtherAndARowThatChangedIsNotRemoved)
{
    // The gate decides how a check behaves: empty lets it pass at once, a completer makes it wait.
    // It is shared because the row, with its callbacks, is copied into the fixture's list, and
    // every copy must see the same gate.
    auto gate = std::make_shared<std::optional<Completer<>>>();
    auto removals = std::make_shared<int>(0);
    ResourceWorkspace row{QStringLiteral("agent-team/r/task-1"), {}, {}, QStringLiteral("/w"), {}, {}, {}, false};
    row.check = [gate]() -> QCoro::Task<void> {
        if (*gate) {
            // A copy of its own, because the test empties the gate while this coroutine may still
            // be waiting on it.
            const Completer<> wait = **gate;
            co_await wait.future();
        }
    };
    row.remove = [removals]() -> QCoro::Task<void> {
        ++*removals;
        co_return;
    };
    // Both kinds of removal raise the same counter, so a count of 0 rules out either.
    row.forceRemove = row.remove;
    rows = {row};

    // While a scan waits in a check, nothing else starts and a forced removal is refused.
    *gate = Completer<>();
    // Passing false runs the checks without measuring folders, so no du is needed. The scan counts
    // as running as soon as it is started, which is why the next line does not wait.
    detach(monitor->scan(false), QStringLiteral("scan"));
    ASSERT_TRUE(monitor->scanning());
    // A forced removal reports the conflict as an error, while removing the selection simply does
    // nothing.
    EXPECT_EQ(varnel::agent_team_app::testing::failureText(monitor->forceRemove(row.id)),
              QStringLiteral("Bad state: 다른 정리가 진행 중입니다. 잠시 후 다시 시도해 주세요."));
    runTask(monitor->removeSelected());
    EXPECT_FALSE(monitor->removing());
    (*gate)->complete();
    // Empties the gate, so checks made after this one do not wait.
    gate->reset();
    ASSERT_TRUE(pumpUntil([&] { return !monitor->scanning(); }));
    EXPECT_TRUE(monitor->eligible(row));
    monitor->toggle(row);
    EXPECT_EQ(monitor->selected(), QList<QString>{row.id});

    // The row started running after the scan: the removal refuses it and keeps the reason.
    rows[0].running = true;
    // Only the list's copy is now running; the local row still says it is not. The removal
    // therefore has to fetch the rows again instead of relying on what the scan found.
    runTask(monitor->removeSelected());
    EXPECT_EQ(*removals, 0);
    // The selection is emptied even though nothing was removed. The reason is stored both as a
    // removal and as a check failure, and it makes the row ineligible, so it cannot simply be
    // selected again.
    EXPECT_TRUE(monitor->selected().isEmpty());
    const QString changed = QStringLiteral("Bad state: 실행 상태가 변경되어 정리할 수 없습니다.");
    EXPECT_EQ(monitor->removalFailures().value(row.id), changed);
    EXPECT_EQ(monitor->checkFailures().value(row.id), changed);
    EXPECT_FALSE(monitor->eligible(rows[0]));
}
