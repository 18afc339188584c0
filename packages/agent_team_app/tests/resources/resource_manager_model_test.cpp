/*
 * Drives the resource manager's model over a real monitor that gets its measurements from a
 * scripted reader, its time from a fake clock and its rows from a list in the fixture. Values
 * travel from reader to monitor to model, and the tests read them back as the maps and texts meant
 * for the view. User actions go the other way, through the model to the rows' own actions, which
 * tests can hold or make fail. Background work is awaited with pumpUntil before its results are
 * read.
 */
#include "agent_team_app/resources/resource_manager_model.h"

#include "agent_team_app/tests/resources/scripted_resource_reader.h"
#include "base/completer.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::agent_team_app::testing::ScriptedResourceReader;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Root of the scripted process tree: the shell names it as its parent.
constexpr qint64 ownPid = 100;

// The program (100) with a terminal's shell (300) below it; a finished task's worktree and the project.
class ResourceManagerModelTest : public ::testing::Test {
protected:
    ResourceManagerModelTest()
    {
        // The monitor takes ownership of the reader below. The raw pointer stays usable for
        // scripting only as long as the monitor lives.
        auto made = std::make_unique<ScriptedResourceReader>();
        reader = made.get();
        // The shell is a child of the program but belongs to the terminal's row, so the
        // application row shows 4000 bytes and not 13000.
        reader->table = {ResourceProcess{ownPid, 1, 4000, 1, QStringLiteral("s"), QStringLiteral("/usr/bin/varnel")},
                         ResourceProcess{300, ownPid, 9000, 1, QStringLiteral("s"), QStringLiteral("/bin/bash")}};
        // The cast comes before the shift because 100 << 30 does not fit in a 32-bit int.
        reader->answer = {qint64(8) << 30, qint64(100) << 30, qint64(50) << 30};
        reader->folders = {{QStringLiteral("/repo/shop"), 5000}, {QStringLiteral("/repo/shop/.team/task-1"), 2000}};
        // Tests address these rows by position: 0 is the project, 1 the task, 2 the terminal.
        // Project and terminal share a folder, so three rows need only two disk reads.
        rows = {row(QStringLiteral("project//repo/shop"), QStringLiteral("shop"), QStringLiteral("/repo/shop"), std::nullopt),
                row(QStringLiteral("agent-team/r/task-1"), QStringLiteral("로그인 고치기"), QStringLiteral("/repo/shop/.team/task-1"),
                    QStringLiteral("varnel/team/r/task-1")),
                row(QStringLiteral("terminal/1"), QStringLiteral("터미널 1"), QStringLiteral("/repo/shop"), std::nullopt)};
        rows[0].kindLabel = QStringLiteral("등록된 프로젝트");
        rows[1].running = false;
        // Passes at once unless holdCheck is set, in which case the check, and the scan or removal
        // waiting for it, stalls until the test completes it.
        rows[1].check = [this]() -> QCoro::Task<void> {
            if (holdCheck)
                co_await holdCheck->future();
        };
        // Succeeds without touching rows, so the task stays listed after a removal.
        rows[1].remove = []() -> QCoro::Task<void> { co_return; };
        rows[1].open = [this]() -> QCoro::Task<void> {
            events.append(QStringLiteral("open"));
            co_return;
        };
        rows[2].processId = 300;
        rows[2].running = true;
        // The failure text is read after the hold, and an empty text means success.
        rows[2].stop = [this]() -> QCoro::Task<void> {
            if (holdStop)
                co_await holdStop->future();
            if (!stopFailure.isEmpty())
                throw StateError(stopFailure);
        };
        ResourceMonitor::Options options;
        options.ownPid = ownPid;
        options.cores = 4;
        // Clock and timers share one fake time, so a single advance both fires the refresh and
        // sets the interval that CPU use is computed over.
        options.clock = &time;
        options.timers = &time;
        monitor = std::make_unique<ResourceMonitor>(std::move(made), [this] { return rows; }, options);
        model = std::make_unique<ResourceManagerModel>(monitor.get());
        // Stands in for the confirmation dialog: it records the question and replies at once with
        // the current value of answer.
        model->setConfirm([this](ResourceQuestion question) -> QCoro::Task<bool> {
            questions.append(question);
            co_return answer;
        });
        QObject::connect(model.get(), &ResourceManagerModel::closeRequested, [this] { events.append(QStringLiteral("close")); });
    }

    // The fixed group path puts all rows into one group. Process, running state and actions are
    // left for the constructor to fill in where a test needs them.
    static ResourceWorkspace row(const QString& id, const QString& label, const QString& path, std::optional<QString> detail)
    {
        ResourceWorkspace made;
        made.id = id;
        made.groupPath = QStringLiteral("/repo/shop");
        made.label = label;
        made.path = path;
        made.kindLabel = QStringLiteral("검토");
        made.detail = std::move(detail);
        return made;
    }
    // Two samples, so CPU is known.
    void sampleTwice()
    {
        model->applyShown(true);
        // The first sample must be complete before the table changes. Otherwise it could already
        // read the new value and the difference would be 0.
        ASSERT_TRUE(pumpUntil([&] { return monitor->sampledAt().has_value() && !monitor->refreshing(); }));
        // The shell goes from 1 to 3 CPU seconds while 2 seconds pass. That is one full core, or
        // 25% of the 4 configured cores.
        reader->table[1].cpuSeconds = 3;
        time.advance(std::chrono::seconds(2));
        ASSERT_TRUE(pumpUntil([&] {
            const std::optional<ResourceUsage> shell = monitor->usageOf(QStringLiteral("terminal/1"));
            return shell && shell->cpuPercent.has_value();
        }));
    }
    // Keeps the order in which the model shows the rows, so it serves the sorting tests as well as
    // the search.
    QList<QString> visibleIds() const
    {
        QList<QString> ids;
        for (const ResourceWorkspace& shown : model->visibleRows())
            ids.append(shown.id);
        return ids;
    }
    // Returns an empty map when the row is not shown. Its values then read as false or empty text,
    // so an expectation of false also passes for a missing row.
    QVariantMap entryOf(const QString& id) const
    {
        for (const QVariant& group : model->groups())
            for (const QVariant& entry : group.toMap().value(QStringLiteral("rows")).toList())
                if (entry.toMap().value(QStringLiteral("id")).toString() == id)
                    return entry.toMap();
        return {};
    }

    // Members are destroyed in reverse order: the model goes before the monitor it points to, and
    // the monitor before the time and rows it uses.
    varnel::testing::FakeTime time;
    ScriptedResourceReader* reader = nullptr;
    QList<ResourceWorkspace> rows;
    // Empty means no hold. emplace() arms one and complete() lets the waiting action go on.
    std::optional<Completer<>> holdCheck, holdStop;
    QString stopFailure;
    bool answer = true;
    QList<ResourceQuestion> questions;
    QList<QString> events;
    std::unique_ptr<ResourceMonitor> monitor;
    std::unique_ptr<ResourceManagerModel> model;
};

} // namespace

TEST(ResourceApplicationShown, HiddenSuspendedOrMinimisedPausesButLosingTheFocusDoesNot)
{
    EXPECT_TRUE(resourceApplicationShown(Qt::ApplicationActive, QWindow::Windowed));
    EXPECT_TRUE(resourceApplicationShown(Qt::ApplicationInactive, QWindow::Maximized));
    // Without a known window visibility, the application state alone decides.
    EXPECT_TRUE(resourceApplicationShown(Qt::ApplicationInactive, std::nullopt));
    EXPECT_FALSE(resourceApplicationShown(Qt::ApplicationHidden, QWindow::Windowed));
    EXPECT_FALSE(resourceApplicationShown(Qt::ApplicationSuspended, QWindow::Windowed));
    EXPECT_FALSE(resourceApplicationShown(Qt::ApplicationActive, QWindow::Minimized));
    EXPECT_FALSE(resourceApplicationShown(Qt::ApplicationActive, QWindow::Hidden));
}

TEST_F(ResourceManagerModelTest, HidingPausesTheMonitorAndShowingStartsItAgain)
{
    model->applyShown(false);
    EXPECT_FALSE(monitor->isRunning());
    model->applyShown(true);
    EXPECT_TRUE(monitor->isRunning());
    model->applyShown(false);
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_TRUE(monitor->cpuHistory().isEmpty());
}

// Switching to cleanup starts a scan by itself, but one that only runs the checks; sizes appear
// after an explicit disk scan.
TEST_F(ResourceManagerModelTest, TheFirstSwitchToCleanupChecksWithoutMeasuringAndTheScanMeasures)
{
    EXPECT_EQ(model->title(), QStringLiteral("리소스 관리자"));
    model->showCleanup();
    EXPECT_EQ(model->title(), QStringLiteral("워크스페이스 정리"));
    ASSERT_TRUE(pumpUntil([&] { return monitor->scanned().size() == 3 && !monitor->scanning(); }));
    EXPECT_EQ(reader->diskReads, 0);
    EXPECT_EQ(entryOf(QStringLiteral("agent-team/r/task-1")).value(QStringLiteral("size")), QStringLiteral("측정되지 않음"));
    EXPECT_EQ(entryOf(QStringLiteral("agent-team/r/task-1")).value(QStringLiteral("status")), QStringLiteral("정리 가능 · 삭제 직전 다시 검사"));
    EXPECT_TRUE(entryOf(QStringLiteral("agent-team/r/task-1")).value(QStringLiteral("checkEnabled")).toBool());
    EXPECT_EQ(entryOf(QStringLiteral("terminal/1")).value(QStringLiteral("checkTooltip")), QStringLiteral("검사 통과 항목만 선택할 수 있습니다"));
    EXPECT_EQ(model->cards()[1].toMap().value(QStringLiteral("value")), QStringLiteral("디스크 스캔 전"));

    // Back and forth again: nothing is checked twice.
    model->showProcesses();
    model->showCleanup();
    // A new scan would already be reported here, so the immediate false shows that none was
    // started.
    EXPECT_FALSE(monitor->scanning());

    // Holding the disk read keeps the scan at its start, so the progress label can be read
    // reliably as 0/3.
    reader->holdDisk.emplace();
    model->scanDisks();
    EXPECT_EQ(model->scanLabel(), QStringLiteral("검사 0/3"));
    EXPECT_FALSE(model->scanEnabled());
    reader->holdDisk->complete();
    ASSERT_TRUE(pumpUntil([&] { return !monitor->scanning(); }));
    EXPECT_EQ(model->scanLabel(), QStringLiteral("디스크 스캔 · 상태 검사"));
    EXPECT_EQ(reader->diskReads, 2);
    // The shared folder counts once, and the worktree inside it is not added on top: 5000, not
    // 10000 or 7000.
    EXPECT_EQ(model->cards()[0].toMap().value(QStringLiteral("value")), resourceBytes(5000));
    // Only the task passed its check, so this card shows its 2000 alone.
    EXPECT_EQ(model->cards()[1].toMap().value(QStringLiteral("value")), resourceBytes(2000));
}

TEST_F(ResourceManagerModelTest, ASearchHidesTheApplicationRowAndFindsATaskByItsBranch)
{
    sampleTwice();
    EXPECT_TRUE(model->showApplicationRow());
    EXPECT_EQ(model->applicationRow().value(QStringLiteral("memory")), resourceBytes(4000));
    // The query differs from the program's name only in case, yet the application row still goes:
    // a search hides it whether or not it matches.
    model->setQuery(QStringLiteral("Varnel"));
    EXPECT_FALSE(model->showApplicationRow());
    // Case is ignored, so TASK-1 finds task-1.
    model->setQuery(QStringLiteral("team/r/TASK-1"));
    EXPECT_EQ(visibleIds(), QList<QString>{QStringLiteral("agent-team/r/task-1")});
    model->setQuery(QStringLiteral("nothing like it"));
    EXPECT_TRUE(model->groups().isEmpty());
}

TEST_F(ResourceManagerModelTest, OrderBySizeStaysOnInTheProcessViewWhereCpuOrMemoryDecides)
{
    sampleTwice();
    model->showCleanup();
    ASSERT_TRUE(pumpUntil([&] { return !monitor->scanning(); }));
    // The scan before this one only checked. Without this second one there would be no sizes to
    // sort by.
    model->scanDisks();
    ASSERT_TRUE(pumpUntil([&] { return !monitor->scanning(); }));
    model->toggleSortBySize();
    // Project and terminal tie at 5000 and keep their original order; the task follows with 2000.
    EXPECT_EQ(visibleIds(), (QList<QString>{QStringLiteral("project//repo/shop"), QStringLiteral("terminal/1"), QStringLiteral("agent-team/r/task-1")}));
    model->showProcesses();
    EXPECT_TRUE(model->sortBySize());
    // Memory: only the terminal has processes; the rest follow in size order.
    const QList<QString> processOrder = {QStringLiteral("terminal/1"), QStringLiteral("project//repo/shop"), QStringLiteral("agent-team/r/task-1")};
    // The terminal leads with its 9000 bytes of memory. The other two have no process, so size
    // decides between them: 5000 before 2000.
    EXPECT_EQ(visibleIds(), processOrder);
    model->setSortKey(QStringLiteral("cpu"));
    EXPECT_EQ(model->sortKey(), QStringLiteral("cpu"));
    EXPECT_EQ(visibleIds(), processOrder);
    // The group adds up its rows only, so the program's own 4000 bytes are not part of this total.
    EXPECT_EQ(model->groups()[0].toMap().value(QStringLiteral("usage")), QStringLiteral("25.0% CPU · ") + resourceBytes(9000));
    EXPECT_EQ(entryOf(QStringLiteral("terminal/1")).value(QStringLiteral("cpu")), QStringLiteral("25.0%"));
    EXPECT_EQ(entryOf(QStringLiteral("agent-team/r/task-1")).value(QStringLiteral("memory")), QStringLiteral("—"));
    EXPECT_EQ(entryOf(QStringLiteral("agent-team/r/task-1")).value(QStringLiteral("waiting")), QStringLiteral("실행 중인 프로세스 없음"));
}

TEST_F(ResourceManagerModelTest, NarrowScreensShowNoRowSparklines)
{
    EXPECT_TRUE(entryOf(QStringLiteral("terminal/1")).value(QStringLiteral("showSparkline")).toBool());
    model->setWideScreen(false);
    EXPECT_FALSE(entryOf(QStringLiteral("terminal/1")).value(QStringLiteral("showSparkline")).toBool());
}

TEST_F(ResourceManagerModelTest, OpeningARowClosesTheWindowFirst)
{
    // Both events are awaited, since the row's action runs only after the request to close.
    model->open(QStringLiteral("agent-team/r/task-1"));
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (QList<QString>{QStringLiteral("close"), QStringLiteral("open")}));
}

TEST_F(ResourceManagerModelTest, AFailedStopStaysShownUntilTheNextFailure)
{
    // Armed before the stop begins, so the busy state lasts long enough to be examined.
    holdStop.emplace();
    stopFailure = QStringLiteral("터미널을 종료하지 못했습니다");
    model->stop(QStringLiteral("terminal/1"));
    ASSERT_TRUE(pumpUntil([&] { return model->stopping().contains(QStringLiteral("terminal/1")); }));
    ASSERT_EQ(questions.size(), 1);
    // The question is compared with one built from the same row, which ties the dialog to the
    // terminal being stopped.
    EXPECT_EQ(questions[0], resourceStopQuestion(rows[2]));
    EXPECT_TRUE(model->busy());
    EXPECT_FALSE(model->closeEnabled());
    EXPECT_FALSE(entryOf(QStringLiteral("terminal/1")).value(QStringLiteral("stopEnabled")).toBool());
    model->close();
    EXPECT_TRUE(events.isEmpty()) << "the window stays while a stop runs";
    holdStop->complete();
    ASSERT_TRUE(pumpUntil([&] { return model->stopping().isEmpty(); }));
    EXPECT_EQ(model->stopError(), QStringLiteral("Bad state: 터미널을 종료하지 못했습니다"));
    EXPECT_FALSE(model->busy());

    // A stop that succeeds, or one the user declines, leaves the failure shown.
    holdStop.reset();
    stopFailure.clear();
    // stopRow() can be awaited to its end, unlike stop() above, which needs polling.
    runTask(model->stopRow(QStringLiteral("terminal/1")));
    answer = false;
    // With answer false the row's action is not run, and the earlier failure stays.
    runTask(model->stopRow(QStringLiteral("terminal/1")));
    EXPECT_EQ(model->stopError(), QStringLiteral("Bad state: 터미널을 종료하지 못했습니다"));
    answer = true;
    stopFailure = QStringLiteral("다른 실패");
    runTask(model->stopRow(QStringLiteral("terminal/1")));
    EXPECT_EQ(model->stopError(), QStringLiteral("Bad state: 다른 실패"));
}

TEST_F(ResourceManagerModelTest, TheWindowCannotBeClosedWhileARemovalRuns)
{
    model->showCleanup();
    ASSERT_TRUE(pumpUntil([&] { return !monitor->scanning(); }));
    // The toggle takes effect only because the finished scan found the task eligible.
    model->toggleRow(QStringLiteral("agent-team/r/task-1"));
    EXPECT_EQ(model->selectedText(), QStringLiteral("1개 선택"));
    EXPECT_EQ(model->deleteLabel(), QStringLiteral("선택 항목 삭제 (1)"));
    ASSERT_TRUE(model->deleteEnabled());
    // Set after the scan on purpose: the scan's check had to pass freely, and now the check just
    // before the deletion is the one that stalls.
    holdCheck.emplace();
    model->deleteSelected();
    ASSERT_TRUE(pumpUntil([&] { return monitor->removing(); }));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].title, QStringLiteral("워크트리 1개를 정리할까요?"));
    EXPECT_TRUE(model->busy());
    EXPECT_FALSE(model->closeEnabled());
    EXPECT_EQ(model->deleteLabel(), QStringLiteral("정리 중…"));
    EXPECT_FALSE(model->deleteEnabled());
    // Both calls are ignored while the removal runs, not remembered for later: the events at the
    // end hold a single close.
    model->close();
    model->showProcesses();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(model->cleanupMode()) << "the views do not switch during a removal";
    holdCheck->complete();
    ASSERT_TRUE(pumpUntil([&] { return !monitor->removing(); }));
    EXPECT_TRUE(model->closeEnabled());
    model->close();
    EXPECT_EQ(events, QList<QString>{QStringLiteral("close")});
}

TEST_F(ResourceManagerModelTest, ASampleFailureIsAWarningOfTheProcessViewOnly)
{
    // Set before the monitor starts, so that the very first sample fails.
    reader->failure = QStringLiteral("ps 실패");
    model->applyShown(true);
    ASSERT_TRUE(pumpUntil([&] { return monitor->error().has_value(); }));
    EXPECT_EQ(model->sampleError(), QStringLiteral("갱신 실패 · 이전 측정값: Bad state: ps 실패"));
    // The core count in the note comes from the monitor's options, not from the machine running
    // the test.
    EXPECT_EQ(model->note(), QStringLiteral("CPU: 전체 4코어 기준 · RSS: 실제 메모리 · 2초마다 갱신 · 앱과 하위 프로세스"));
    model->showCleanup();
    EXPECT_TRUE(model->sampleError().isEmpty());
    // Width and height are limited separately. A screen 1280 wide gives 1000 and one 900 wide
    // gives 800; a height of 800 gives 600 and one of 1000 gives 680.
    EXPECT_EQ(model->windowSize(QSizeF(1280, 800)), QSizeF(1000, 600));
    EXPECT_EQ(model->windowSize(QSizeF(900, 1000)), QSizeF(800, 680));
}
