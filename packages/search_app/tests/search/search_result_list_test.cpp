/*
 * Drives a SearchResultList with key presses and added hits, then checks its rows, its cursor and
 * the calls it makes through its callbacks. The fixture joins the list to a real collector, looks
 * for files in a temporary workspace and writes previews and opens down as "path:line". Hits go
 * into the collector, become rows on refresh(), a turn of the event loop or a frame tick, and are
 * then walked with handleKey(). The callbacks are coroutines, so the tests let the event loop run
 * before they read what was recorded.
 */
#include "search_app/search/search_result_list.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QFile>
#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

using varnel::testing::pumpUntil;
using workspace::SearchHit;

// Only path and line vary, because those are the two values the recording callbacks write down.
SearchHit hitIn(const QString& path, qint64 line)
{
    return {path, line, 1, QStringLiteral("foo"), 3};
}

// The list over a real collector and real files: a hit "exists" while its file does.
class SearchResultListTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        list.setCallbacks(callbacks());
        list.setCollector(&collector);
    }

    SearchResultCallbacks callbacks()
    {
        return {
            [this](QString path) -> QCoro::Task<bool> {
                // Counting the checks lets a test prove that a file known to be gone is not looked
                // up again.
                ++existsChecks;
                co_return QFile::exists(workspace.path(path));
            },
            [this](SearchHit hit) -> QCoro::Task<bool> {
                previewed.append(hit.path + u':' + QString::number(hit.line));
                co_return true;
            },
            [this](SearchHit hit) -> QCoro::Task<bool> {
                opened.append(hit.path + u':' + QString::number(hit.line));
                co_return true;
            },
        };
    }

    // a.txt with two hits, b.txt with one: group a, a:1, a:2, group b, b:5.
    void addTwoFiles()
    {
        workspace.write("a.txt", "foo\nfoo\n");
        workspace.write("b.txt", "foo\n");
        for (const auto& hit : {hitIn("a.txt", 1), hitIn("a.txt", 2), hitIn("b.txt", 5)})
            collector.add(hit);
        list.refresh();
    }

    QStringList rowKeys() const
    {
        QStringList keys;
        // section(u'.', 2) drops the first two dot-separated pieces and keeps the rest with its
        // dots, so the ".txt" of a group key survives.
        for (int row = 0; row < list.rowCount(); ++row)
            keys.append(list.data(list.index(row), SearchResultList::KeyRole).toString().section(u'.', 2));
        return keys;
    }

    void keys(std::initializer_list<int> sequence)
    {
        for (const int key : sequence)
            list.handleKey(key);
        // The callbacks run as tasks, so one turn of the event loop gives work started by the keys
        // a chance to finish.
        QCoreApplication::processEvents();
    }

    SearchResultCollector collector;
    SearchResultList list;
    int existsChecks = 0;
    QStringList previewed, opened;
};

TEST_F(SearchResultListTest, GroupsHitsByFileInFirstHitOrderWithTheCursorOnTheFirstHit)
{
    addTwoFiles();
    EXPECT_EQ(rowKeys(), QStringList({"result_group.a.txt", "result_row.0", "result_row.1", "result_group.b.txt",
                                      "result_row.2"}));
    // Row 0 is the header of a.txt, so its first hit is row 1.
    EXPECT_EQ(list.cursor(), 1);

    // A hit for an earlier file than the last arrives out of turn: it still joins its group.
    collector.add(hitIn("a.txt", 9));
    // The number in a result_row key follows arrival, not position: a.txt:9 is the fourth hit and
    // becomes result_row.3, yet it stands above result_row.2 of b.txt.
    collector.add(hitIn("c.txt", 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(rowKeys(), QStringList({"result_group.a.txt", "result_row.0", "result_row.1", "result_row.3",
                                      "result_group.b.txt", "result_row.2", "result_group.c.txt", "result_row.4"}));
    EXPECT_EQ(list.data(list.index(0), SearchResultList::CountRole).toLongLong(), 3);
}

TEST_F(SearchResultListTest, KeySequencesMoveCollapseAndActivate)
{
    // Each case starts with the cursor on row 1, a.txt:1. Four Downs go to row 2 (preview
    // a.txt:2), row 3 (a header, no preview), row 4 (preview b.txt:5) and stay there without a
    // second preview. In the flip case Up reaches the header, Return collapses it, and Down lands
    // on row 1, which is by then the header of b.txt.
    const struct {
        const char* name;
        QList<int> keys;
        int cursor;
        QStringList previewed, opened;
        QStringList collapsed;
    } cases[] = {
        {"up past the first row stops", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 0, {}, {}, {}},
        {"down past the last row stops", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 4,
         {"a.txt:2", "b.txt:5"}, {}, {}},
        {"right on an expanded group", {Qt::Key_Up, Qt::Key_Right}, 0, {}, {}, {}},
        {"left on a hit collapses its group", {Qt::Key_Down, Qt::Key_Left}, 0, {"a.txt:2"}, {}, {"a.txt"}},
        {"left on a collapsed group", {Qt::Key_Left, Qt::Key_Left}, 0, {}, {}, {"a.txt"}},
        {"enter on a group flips it", {Qt::Key_Up, Qt::Key_Return, Qt::Key_Down}, 1, {}, {}, {"a.txt"}},
        {"enter on a hit opens it", {Qt::Key_Return}, 1, {}, {"a.txt:1"}, {}},
    };
    addTwoFiles();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        previewed.clear();
        opened.clear();
        // Cursor and collapsed groups belong to the list, so each case gets a new one over the
        // shared collector. No refresh() follows, so setCollector() itself has to bring in the
        // hits already collected.
        SearchResultList fresh;
        fresh.setCallbacks(callbacks());
        fresh.setCollector(&collector);
        for (const int key : testCase.keys) {
            // A key the list knows counts as handled even when nothing moves, such as Up on row 0.
            EXPECT_TRUE(fresh.handleKey(key));
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(fresh.cursor(), testCase.cursor);
        EXPECT_EQ(previewed, testCase.previewed);
        EXPECT_EQ(opened, testCase.opened);
        QStringList collapsed;
        for (const auto& path : QStringList{"a.txt", "b.txt"}) {
            if (fresh.isCollapsed(path))
                collapsed.append(path);
        }
        EXPECT_EQ(collapsed, testCase.collapsed);
    }
    EXPECT_FALSE(list.handleKey(Qt::Key_A));
}

TEST_F(SearchResultListTest, AVanishedFileIsMarkedOnceAndAlertedOnEveryAttempt)
{
    addTwoFiles();
    QFile::remove(workspace.path("a.txt"));
    int alerts = 0;
    // The signal may also announce that the path was cleared; adding the bool counts only the
    // notices that carry a missing path.
    QObject::connect(&list, &SearchResultList::missingPathChanged, &list, [&] { alerts += list.hasMissingPath(); });

    keys({Qt::Key_Return});
    ASSERT_TRUE(pumpUntil([&] { return list.hasMissingPath(); }));
    EXPECT_EQ(list.missingPath(), "a.txt");
    EXPECT_TRUE(list.data(list.index(0), SearchResultList::GoneRole).toBool());
    // Rows 0 to 2 are the header and both hits of a.txt, so one failed check marks the whole
    // group, while row 3, the header of b.txt, stays unmarked.
    EXPECT_TRUE(list.data(list.index(2), SearchResultList::GoneRole).toBool());
    EXPECT_FALSE(list.data(list.index(3), SearchResultList::GoneRole).toBool());
    EXPECT_EQ(existsChecks, 1);

    // Down moves to a.txt:2, already known as gone, so it is not previewed; Return raises the
    // second alert without a second check.
    keys({Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(alerts, 2);
    EXPECT_EQ(existsChecks, 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(previewed.isEmpty());

    keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(opened, QStringList{"b.txt:5"});
    EXPECT_FALSE(list.hasMissingPath());
}

TEST_F(SearchResultListTest, ANewRunClearsGoneMarksAndKeepsCollapsedPaths)
{
    addTwoFiles();
    QFile::remove(workspace.path("b.txt"));
    // From row 1 three Downs reach b.txt:5 on row 4, where the preview attempt finds the file
    // gone; Left then collapses its group.
    keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left});
    ASSERT_TRUE(pumpUntil([&] { return list.gonePaths().contains("b.txt"); }));
    ASSERT_TRUE(list.isCollapsed("b.txt"));

    collector.clear();
    collector.add(hitIn("b.txt", 1));
    collector.add(hitIn("b.txt", 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.gonePaths().isEmpty());
    // The path is still collapsed, so both new hits stay hidden behind the header, though the
    // count includes them.
    EXPECT_EQ(rowKeys(), QStringList{"result_group.b.txt"});
    EXPECT_EQ(list.data(list.index(0), SearchResultList::CountRole).toLongLong(), 2);
}

TEST_F(SearchResultListTest, OnAFrameClockHitsBecomeRowsOnceAFrameAndTheEditorIsFocusedAfterIt)
{
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler(&frames);
    list.setFrameScheduler(&scheduler);
    workspace.write("a.txt", "foo\nfoo\n");
    int changes = 0;
    // Rows may be announced by insertion or by a reset, so both signals count as a change.
    QObject::connect(&list, &QAbstractItemModel::rowsInserted, &list, [&changes] { ++changes; });
    QObject::connect(&list, &QAbstractItemModel::modelReset, &list, [&changes] { ++changes; });

    // Three notices within one frame, and turns of the event loop between them.
    for (const qint64 line : {1, 2, 3}) {
        collector.add(hitIn("a.txt", line));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(changes, 0) << "nothing before the frame";
    frames.tick();
    EXPECT_EQ(rowKeys(), QStringList({"result_group.a.txt", "result_row.0", "result_row.1", "result_row.2"}));
    EXPECT_GT(changes, 0);

    int focus = 0;
    QObject::connect(&list, &SearchResultList::focusEditorRequested, &list, [&focus] { ++focus; });
    // The open callback has run by the time the task ends, but the focus request waits for the
    // next tick.
    varnel::testing::runTask(list.openHit(hitIn("a.txt", 2)));
    EXPECT_EQ(opened, QStringList{"a.txt:2"});
    EXPECT_EQ(focus, 0) << "not before the frame is done";
    frames.tick();
    EXPECT_EQ(focus, 1);
}

} // namespace
} // namespace varnel::search_app
