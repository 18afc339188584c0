// Crash states of a gate commit laid out on disk step by step, each recovered by a fresh replay:
// every file must end whole-old or whole-new, every change that happened filed exactly once, and no
// journal left behind.

#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/gate/atomic_replace.h"
#include "workspace/history/blob_store.h"
#include "workspace/journal/replace_retry.h"
#include "workspace/recovery/write_journal_recovery.h"
#include "workspace/tests/history/record_fixture.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::testing::runTask;
using varnel::workspace::testing::makeRecord;
using Verdict = WriteRecoveryVerdict;
namespace posix = varnel::posix;

namespace {

// Which optionals are set decides the kind of change: before and after together mean a replace, or
// a rename once from is set too; before alone is a delete, after alone a create.
struct Change {
    QString path;
    std::optional<QString> from; // renames
    std::optional<QByteArray> before;
    std::optional<QByteArray> after;
};

// One commit of four changes of every kind.
const QList<Change> changes = {
    {"src/a.txt", std::nullopt, "a-old", "a-new"},
    {"dir/b2.txt", QStringLiteral("b.txt"), "b", "b"},
    {"c.txt", std::nullopt, "c", std::nullopt},
    {"새/d.txt", std::nullopt, std::nullopt, "d"},
};

// How far the simulated commit got before the process ended.
struct CrashPoint {
    const char* name;
    bool journal = true;
    // The files that changed are a prefix of the change list, so a count is enough: 3 means
    // replace, rename and delete have happened and the create has not.
    int mutated = 0;     // files changed, in record order
    int filed = 0;       // records filed in every chain
    // filed + taskOnly must not exceed the four records, and must stay below four when tornLine is
    // set, because crashAt then indexes one record further.
    int taskOnly = 0;    // records after those filed in the task chain only
    bool tornLine = false;      // the next record's task-chain line cut off mid-write
    bool unterminated = false;  // the last task-chain line lost only its line feed
};

// A workspace holding the before-state of the commit, with one earlier record of the task filed.
class CommitScene {
public:
    // Declaration order matters here: members are initialised top to bottom, layout needs
    // workspace.root() and chains needs layout.
    varnel::testing::TempWorkspace workspace;
    VarnelLayout layout{workspace.root()};
    SnapshotChainStore chains{layout, PathKeyNormalizer(false)};
    QList<SnapshotRecord> records;

    // Numbering starts at 4, so the four changes become t7-4 to t7-7 and follow the earlier t7-3
    // in the task chain.
    CommitScene()
    {
        for (int i = 0; i < changes.size(); ++i) {
            const Change& c = changes[i];
            records.append(makeRecord("t7", 4 + i, c.path, c.before, c.after, c.from));
            // A rename's old content goes under its old name, b.txt and not dir/b2.txt. A create
            // has no before-state, so its path stays absent.
            if (c.before)
                workspace.write(c.from.value_or(c.path), *c.before);
        }
        // Gives the task chain a record that is not in the journal. Recovery has to leave it in
        // place and put the recovered ones after it, which expectFiled checks by order.
        runTask(chains.append(makeRecord("t7", 3, "earlier.txt", std::nullopt, "e")));
    }

    QList<WriteRecoveryReport> replay() { return runTask(WriteJournalRecovery(layout, chains).replay()); }

    // Goes through the steps in commit order (blobs, journal, files, chain records) and stops
    // where the point says, so that each layout is one a real interruption could leave.
    void crashAt(const CrashPoint& point)
    {
        BlobStore blobs(layout);
        for (const Change& c : changes) {
            if (c.before)
                runTask(blobs.write(*c.before));
            if (c.after)
                runTask(blobs.write(*c.after));
        }
        // Without a journal nothing later is laid out, whatever the remaining fields of the point
        // hold.
        if (!point.journal)
            return;
        // The journal lists all four records even if fewer files were changed; replay has to find
        // out from the disk how far the commit got.
        runTask(WriteJournalStore(layout).write(WriteJournal("w-18f2a-3c", "t7", 0, varnel::nowTimestamp(), records)));
        for (int i = 0; i < point.mutated; ++i)
            mutate(changes[i]);
        // Counts on through both loops and the torn line, so it is the index of the first record
        // not yet whole in the task chain: filed 1 and taskOnly 1 leave it at 2.
        int next = 0;
        for (; next < point.filed; ++next)
            runTask(chains.append(records[next]));
        // Writing the line straight to the task file bypasses the store, so the path chains lack
        // the record. Recovery must add it there without repeating it in the task chain.
        for (int i = 0; i < point.taskOnly; ++i, ++next)
            posix::appendFileSynced(layout.taskChainFile("t7"), records[next].toJsonLine());
        // After three filed records this is the create, whose path starts with a three-byte UTF-8
        // character. The length is fixed, so changing what comes before the path in the line moves
        // the cut.
        if (point.tornLine)
            posix::appendFileSynced(layout.taskChainFile("t7"), records[next].toJsonLine().left(66));
        // The last record is still complete and counts as filed; just its terminator is gone. The
        // danger lies in the next append, which could end up on the same line.
        if (point.unterminated) {
            const QByteArray content = posix::readFile(layout.taskChainFile("t7"));
            posix::writeFileSynced(layout.taskChainFile("t7"), content.chopped(1));
        }
    }

    // The rename test comes first because a rename also carries after-content and would otherwise
    // be written as a plain replace, leaving the old name behind.
    void mutate(const Change& c)
    {
        const QString target = workspace.path(c.path);
        if (c.from) {
            posix::createDirectories(QFileInfo(target).path());
            runTask(replaceWithRetry(workspace.path(*c.from), target));
        } else if (c.after) {
            runTask(replaceWithRetryFrom(target, *c.after));
        } else {
            runTask(removeWithRetry(target));
        }
    }

    // What each file holds after the first `done` changes, and nothing else: whole-old or whole-new.
    void expectFiles(int done)
    {
        for (int i = 0; i < changes.size(); ++i) {
            const Change& c = changes[i];
            const bool applied = i < done;
            const std::optional<QByteArray> content = applied ? c.after : c.before;
            // A rename is checked by both names, exactly one of which may exist. Its content is
            // the same before and after, so comparing with before serves either state.
            if (c.from) {
                EXPECT_EQ(workspace.exists(c.path), applied) << c.path.toStdString();
                EXPECT_EQ(workspace.exists(*c.from), !applied) << c.path.toStdString();
                EXPECT_EQ(workspace.read(applied ? c.path : *c.from), *c.before);
            } else if (content) {
                EXPECT_EQ(workspace.read(c.path), *content) << c.path.toStdString();
            } else {
                // Reached by a delete that was applied and by a create that was not.
                EXPECT_FALSE(workspace.exists(c.path)) << c.path.toStdString();
            }
        }
    }

    // Records of applied changes appear exactly once in every chain they belong to; the others in none.
    void expectFiled(int done)
    {
        // The comparison covers order as well as membership: done = 2 expects t7-3, t7-4, t7-5.
        QList<QString> expected{"t7-3"};
        for (int i = 0; i < done; ++i)
            expected.append(records[i].snapshotId);
        QList<QString> filed;
        for (const SnapshotRecord& r : runTask(chains.snapshotsOfTask("t7")))
            filed.append(r.snapshotId);
        EXPECT_EQ(filed, expected);
        for (int i = 0; i < changes.size(); ++i) {
            // A rename is filed under the new and the old path, so t7-5 must turn up for
            // dir/b2.txt and for b.txt alike.
            QList<QString> paths{records[i].path};
            if (records[i].prev)
                paths.append(*records[i].prev);
            for (const QString& path : paths) {
                QList<QString> versions;
                for (const SnapshotRecord& r : runTask(chains.versionsOf(path)))
                    versions.append(r.snapshotId);
                EXPECT_EQ(versions, i < done ? QList<QString>{records[i].snapshotId} : QList<QString>{}) << path.toStdString();
            }
        }
    }

    // Reads the raw files instead of asking the store, so damage that the store's own reader might
    // tolerate still shows up.
    void expectChainFilesWellFormed()
    {
        QDirIterator it(layout.historyDir(), {"*.jsonl"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QByteArray content = posix::readFile(it.next());
            EXPECT_TRUE(content.endsWith('\n')) << it.filePath().toStdString();
            // Dropping the final line feed keeps split from yielding an empty last piece. An empty
            // line in the middle still fails, as does a torn piece joined to the record after it.
            for (const QByteArray& line : content.chopped(1).split('\n'))
                EXPECT_TRUE(varnel::Json::accept(line.toStdString())) << line.toStdString();
        }
    }
};

} // namespace

TEST(CrashRecovery, EveryCrashPointRecoversToOneWholeState)
{
    const int n = int(changes.size());
    // Values follow the field order of CrashPoint: true, n, 3, 0, true means journal written, all
    // files changed, three records filed, none in the task chain alone, next line torn.
    const QList<CrashPoint> points = {
        {"blobs written, no journal", false},
        {"journal written", true, 0},
        {"first file changed", true, 1},
        {"three of four files changed", true, 3},
        {"all changed, none filed", true, n},
        {"all changed, first filed, second in the task chain only", true, n, 1, 1},
        {"all changed, three filed, last line torn inside a character", true, n, 3, 0, true},
        {"all filed, last line without line feed", true, n, n, 0, false, true},
        {"all filed, journal left", true, n, n},
    };
    for (const CrashPoint& point : points) {
        SCOPED_TRACE(point.name);
        CommitScene scene;
        scene.crashAt(point);
        const QList<WriteRecoveryReport> reports = scene.replay();
        ASSERT_EQ(reports.size(), point.journal ? 1 : 0);
        // Recovery neither finishes nor undoes file changes, so the files must still be as the
        // crash left them. Without a journal that is the before-state.
        const int done = point.journal ? point.mutated : 0;
        if (point.journal) {
            // A record in the task chain alone counts as completed, not as already recorded. With
            // all files changed, filed 1 and taskOnly 1, the list is alreadyRecorded followed by
            // three times completed.
            QList<Verdict> expected;
            for (int i = 0; i < n; ++i) {
                if (i >= done)
                    expected.append(Verdict::discarded);
                else if (i < point.filed)
                    expected.append(Verdict::alreadyRecorded);
                else
                    expected.append(Verdict::completed);
            }
            QList<Verdict> actual;
            for (const auto& entry : reports[0].verdicts())
                actual.append(entry.second);
            EXPECT_EQ(actual, expected);
            EXPECT_TRUE(reports[0].resolved());
        }
        EXPECT_FALSE(QFileInfo::exists(scene.layout.writeJournalFile("w-18f2a-3c")));
        scene.expectFiles(done);
        scene.expectFiled(done);

        // The history keeps working: the next record appends cleanly.
        runTask(scene.chains.append(makeRecord("t7", 9, "src/a.txt", std::nullopt, "later")));
        // Comes after the extra append because that is when a torn or unterminated tail would
        // merge two records into one line. The append itself waits until expectFiled is done,
        // which would otherwise see t7-9.
        scene.expectChainFilesWellFormed();
    }
}

// The leftover sits beside c.txt, whose delete had not happened yet. Replay must judge the record
// by c.txt itself, and it leaves the temporary file where it is.
TEST(CrashRecovery, TemporaryFileOfAnInterruptedReplaceStaysAndChangesNothing)
{
    CommitScene scene;
    scene.crashAt({"first file changed", true, 1});
    const QString leftover = scene.workspace.path(".c.txt.varnel-tmp-18f2a-3c");
    posix::writeFileSynced(leftover, "half");
    const QList<WriteRecoveryReport> reports = scene.replay();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].resolved());
    scene.expectFiles(1);
    scene.expectFiled(1);
    EXPECT_TRUE(QFileInfo::exists(leftover));
}
