/*
 * Exercises the task file watch with sources the tests control: one that answers at once, one that
 * can be made to throw, and one whose answers are released by hand in a chosen order. Each refresh
 * asks the source for tasks and, if its answer is accepted, replaces the marks and emits
 * `changed`. The tests count that signal to tell an accepted answer from a dropped or failed one.
 */
#include "crossing_app/watch/task_file_watch.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::crossing_app;
using varnel::testing::runTask;

namespace {

// Lower-casing stands for a file system that ignores case, so "/w/Lib/Main.dart" and
// "/w/lib/main.dart" share one key.
QString keyOf(const QString& path) { return path.toLower(); }

// A source whose answers the test hands out one call at a time.
struct ScriptedSource {
    // One completer for each call, in call order, so a test can answer the second refresh before
    // the first.
    QList<Completer<QList<WatchedTask>>> calls;

    TaskFileWatch::TaskSource source()
    {
        return [this]() -> QCoro::Task<QList<WatchedTask>> {
            // Appended before the wait, so `calls` shows a refresh as soon as it has asked the
            // source.
            calls.append(Completer<QList<WatchedTask>>());
            co_return co_await calls.last().future();
        };
    }
};

// Both tasks name the same file in different case; under `keyOf` it becomes one key that carries
// two marks.
const QList<WatchedTask> kTwoTasks{{QStringLiteral("t1"), {QStringLiteral("/w/Lib/Main.dart"), QStringLiteral("/w/lib/a.dart")}},
                                   {QStringLiteral("t2"), {QStringLiteral("/w/lib/main.dart")}}};

QStringList idsOf(const QList<ui::VarnelTaskFileMark>& marks)
{
    QStringList out;
    for (const ui::VarnelTaskFileMark& mark : marks)
        out.append(mark.id);
    return out;
}

} // namespace

TEST(TaskFileWatch, MarksFilesByTheirKeyAndHidesDismissedOnes)
{
    TaskFileWatch watch([]() -> QCoro::Task<QList<WatchedTask>> { co_return kTwoTasks; }, keyOf);
    QSignalSpy changed(&watch, &TaskFileWatch::changed);
    runTask(watch.refresh());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(watch.isMarked(QStringLiteral("/W/lib/MAIN.dart")));
    EXPECT_EQ(idsOf(watch.marksOf(QStringLiteral("/w/lib/main.dart"))), (QStringList{"t1", "t2"}));
    EXPECT_EQ(watch.markedPaths(), (QSet<QString>{"/w/lib/main.dart", "/w/lib/a.dart"}));
    EXPECT_EQ(watch.pathsOfTasks().value(QStringLiteral("t1")), (QSet<QString>{"/w/lib/main.dart", "/w/lib/a.dart"}));

    watch.dismiss(QStringLiteral("/w/lib/main.dart"));
    // One signal from the refresh and one from the dismissal, although it hid two marks.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(watch.marksOf(QStringLiteral("/w/lib/main.dart")).isEmpty());
    EXPECT_TRUE(watch.isMarked(QStringLiteral("/w/lib/main.dart"))) << "dismissing hides the banner, not the badge";
    EXPECT_EQ(idsOf(watch.marksOf(QStringLiteral("/w/lib/a.dart"))), QStringList{"t1"}) << "dismissed for that file only";

    watch.dismiss(QStringLiteral("/w/lib/main.dart"));
    watch.dismiss(QStringLiteral("/w/lib/none.dart"));
    EXPECT_EQ(changed.count(), 2) << "nothing left to dismiss notifies nobody";
}

TEST(TaskFileWatch, AFailingSourceKeepsTheOldMarksAndIsLogged)
{
    // Captured by reference, so the same watch can succeed first and fail on its second refresh.
    bool fail = false;
    TaskFileWatch watch(
        [&]() -> QCoro::Task<QList<WatchedTask>> {
            if (fail)
                throw StateError(QStringLiteral("task store unreadable"));
            co_return kTwoTasks;
        },
        keyOf);
    runTask(watch.refresh());
    fail = true;

    // The message handler is a plain function pointer, so the lambda cannot capture and the list
    // has to be static. It is cleared because a static outlives one run of the test.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged.append(text); });
    // Created after the first refresh, so it counts only what the failing one emits.
    QSignalSpy changed(&watch, &TaskFileWatch::changed);
    runTask(watch.refresh());
    // Restored before the assertions, since a failed ASSERT returns from the test and would leave
    // the capturing handler installed.
    qInstallMessageHandler(previous);

    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(watch.isMarked(QStringLiteral("/w/lib/a.dart")));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("varnel.crossing: 작업 목록을 읽지 못했습니다 — "))) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(QStringLiteral("task store unreadable")));
}

TEST(TaskFileWatch, AnOvertakenOrLateRefreshChangesNothing)
{
    ScriptedSource scripted;
    TaskFileWatch watch(scripted.source(), keyOf);
    QSignalSpy changed(&watch, &TaskFileWatch::changed);

    auto first = watch.refresh();
    auto second = watch.refresh();
    ASSERT_EQ(scripted.calls.size(), 2);
    // The newer refresh is answered first and taken; when the older one finishes, its generation 1
    // no longer equals the current 2.
    scripted.calls[1].complete(QList<WatchedTask>{{QStringLiteral("late"), {QStringLiteral("/w/b.dart")}}});
    runTask(std::move(second));
    scripted.calls[0].complete(kTwoTasks);
    runTask(std::move(first));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(watch.markedPaths(), QSet<QString>{"/w/b.dart"}) << "the overtaken answer was dropped";

    auto third = watch.refresh();
    watch.close();
    // The third refresh is still the newest, so only the closed state can keep its answer out.
    scripted.calls[2].complete(kTwoTasks);
    runTask(std::move(third));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(watch.markedPaths(), QSet<QString>{"/w/b.dart"});
}

TEST(TaskFileWatch, ThisSystemsSourceMarksNothing)
{
    TaskFileWatch watch(TaskFileWatch::noTasks(), keyOf);
    runTask(watch.refresh());
    EXPECT_TRUE(watch.markedPaths().isEmpty());
    EXPECT_FALSE(watch.isMarked(QStringLiteral("/w/lib/main.dart")));
    EXPECT_TRUE(watch.marksOf(QStringLiteral("/w/lib/main.dart")).isEmpty());
}
