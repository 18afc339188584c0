/*
 * Puts files and a write journal into a temporary workspace, replays the journal and checks the
 * verdicts, the filed records and whether the journal is still there. A record is judged by
 * comparing the disk with its two states: the after-state gives completed and files the record,
 * the before-state gives discarded, and anything else gives unresolved. Records already in their
 * chains are recognised without regard to the disk. One unresolved record keeps the journal for a
 * later replay; otherwise it is removed. The order of records matters, since a discarded one
 * settles those after it.
 */
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/recovery/write_journal_recovery.h"
#include "workspace/tests/history/record_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::testing::runTask;
using varnel::workspace::testing::makeRecord;
using Verdict = WriteRecoveryVerdict;
namespace posix = varnel::posix;

namespace {

// The members build on each other in declaration order, and replay and the id helpers share one
// chain store, so the assertions see what recovery filed. The normalizer does not fold case; the
// test that needs folding makes its own store.
class RecoveryTest : public varnel::testing::WorkspaceTest {
protected:
    VarnelLayout layout{workspace.root()};
    PathKeyNormalizer normalizer{false};
    SnapshotChainStore chains{layout, normalizer};
    WriteJournalStore journals{layout};

    QList<WriteRecoveryReport> replay() { return runTask(WriteJournalRecovery(layout, chains).replay()); }
    // Journals are written for task t1, so records passed in must belong to t1 for filedIds to
    // find them.
    void writeJournal(const QString& opId, const QList<SnapshotRecord>& records)
    {
        runTask(journals.write(WriteJournal(opId, "t1", 0, varnel::nowTimestamp(), records)));
    }
    bool journalExists(const QString& opId) const { return QFileInfo::exists(journals.fileOf(opId)); }
    QList<QString> filedIds() { return idsOf(runTask(chains.snapshotsOfTask("t1"))); }
    QList<QString> versionIds(const QString& path) { return idsOf(runTask(chains.versionsOf(path))); }
    static QList<QString> idsOf(const QList<SnapshotRecord>& records)
    {
        QList<QString> ids;
        for (const SnapshotRecord& r : records)
            ids.append(r.snapshotId);
        return ids;
    }
    // Drops the record ids but keeps the order of the report's entries, which the tests compare
    // position by position with the records of the journal.
    static QList<Verdict> verdictsOf(const WriteRecoveryReport& report)
    {
        QList<Verdict> out;
        for (const auto& entry : report.verdicts())
            out.append(entry.second);
        return out;
    }
};

} // namespace

// Files are changed in record order, so the first record found not applied marks where the commit
// stopped.
TEST_F(RecoveryTest, NothingAfterADiscardedRecordIsJudged)
{
    workspace.write("a.txt", "a1");
    workspace.write("b.txt", "b0");
    // Already holds the after-content of the third record. Judged alone it would be completed, but
    // b.txt still has b0, so the commit never got as far as c.txt and this content came from
    // elsewhere.
    workspace.write("c.txt", "c1");
    writeJournal("w-1", {makeRecord("t1", 0, "a.txt", "a0", "a1"), makeRecord("t1", 1, "b.txt", "b0", "b1"),
                         makeRecord("t1", 2, "c.txt", "c0", "c1")});

    const QList<WriteRecoveryReport> reports = replay();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(verdictsOf(reports[0]), (QList<Verdict>{Verdict::completed, Verdict::discarded, Verdict::discarded}));
    EXPECT_TRUE(reports[0].resolved());
    // Set by the first record alone, the one that was completed and filed.
    EXPECT_TRUE(reports[0].appendedAny());
    EXPECT_EQ(reports[0].taskId(), QStringLiteral("t1"));
    EXPECT_EQ(reports[0].toString(), QStringLiteral("WriteRecoveryReport(w-1: {t1-0: WriteRecoveryVerdict.completed, "
                                                    "t1-1: WriteRecoveryVerdict.discarded, t1-2: WriteRecoveryVerdict.discarded})"));
    EXPECT_FALSE(journalExists("w-1"));
    EXPECT_EQ(filedIds(), QList<QString>{"t1-0"});
    EXPECT_EQ(versionIds("a.txt"), QList<QString>{"t1-0"});
    // The discarded third record must not reach the path chain, even though its after-content is
    // on disk.
    EXPECT_TRUE(versionIds("c.txt").isEmpty());
}

// Content equal to neither a0 nor a1 cannot be put down to the commit or to the state before it,
// so replay decides nothing and keeps the journal.
TEST_F(RecoveryTest, ThirdContentLeavesTheJournalUntilTheFileIsRestored)
{
    workspace.write("a.txt", "edited by a person");
    writeJournal("w-1", {makeRecord("t1", 0, "a.txt", "a0", "a1"), makeRecord("t1", 1, "n/b.txt", "b", "b", QStringLiteral("b.txt"))});

    // The second run shows that an unresolved replay changes nothing: the same journal gives the
    // same verdict again.
    for (int run = 0; run < 2; ++run) {
        const QList<WriteRecoveryReport> reports = replay();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0].verdictOf("t1-0"), Verdict::unresolved);
        EXPECT_FALSE(reports[0].resolved());
        // Lists the path of each record and, for the rename, its old name after the new one.
        EXPECT_EQ(reports[0].paths(), (QList<QString>{"a.txt", "n/b.txt", "b.txt"}));
        EXPECT_TRUE(journalExists("w-1"));
    }

    // Back at a0 the first record is discarded, and that settles the second one too, although
    // neither b.txt nor n/b.txt exists on disk.
    workspace.write("a.txt", "a0");
    const QList<WriteRecoveryReport> reports = replay();
    EXPECT_EQ(verdictsOf(reports[0]), (QList<Verdict>{Verdict::discarded, Verdict::discarded}));
    EXPECT_FALSE(journalExists("w-1"));
}

// Each case has a journal of one record, so its verdict depends on the disk alone and not on a
// neighbouring record.
TEST_F(RecoveryTest, SingleRecordVerdictsFromTheDisk)
{
    struct Case {
        const char* name;
        SnapshotRecord record;
        std::function<void(const varnel::testing::TempWorkspace&)> layOut;
        Verdict verdict;
    };
    // An empty workspace means opposite things by kind: a delete whose file is gone is done, a
    // create whose file is missing never happened.
    auto none = [](const varnel::testing::TempWorkspace&) {};
    // Content alone does not decide. The link leads to a file holding y, the expected
    // after-content, yet it is unresolved because the target itself is not a regular file. A
    // rename needs exactly one of its two names present; with both there it is unresolved even
    // though their contents match.
    const QList<Case> cases = {
        {"delete done", makeRecord("t1", 0, "x.txt", "x", std::nullopt), none, Verdict::completed},
        {"delete not done", makeRecord("t1", 0, "x.txt", "x", std::nullopt), [](auto& w) { w.write("x.txt", "x"); }, Verdict::discarded},
        {"create never appeared", makeRecord("t1", 0, "x.txt", std::nullopt, "x"), none, Verdict::discarded},
        {"create done", makeRecord("t1", 0, "x.txt", std::nullopt, "x"), [](auto& w) { w.write("x.txt", "x"); }, Verdict::completed},
        {"folder at target", makeRecord("t1", 0, "x.txt", std::nullopt, "x"), [](auto& w) { w.write("x.txt/inner", "x"); }, Verdict::unresolved},
        {"link at target", makeRecord("t1", 0, "x.txt", "x", "y"),
         [](auto& w) { w.write("real.txt", "y"); QFile::link(w.path("real.txt"), w.path("x.txt")); }, Verdict::unresolved},
        {"rename done", makeRecord("t1", 0, "d/y.txt", "r", "r", QStringLiteral("x.txt")), [](auto& w) { w.write("d/y.txt", "r"); },
         Verdict::completed},
        {"rename not done", makeRecord("t1", 0, "d/y.txt", "r", "r", QStringLiteral("x.txt")), [](auto& w) { w.write("x.txt", "r"); },
         Verdict::discarded},
        {"rename both present", makeRecord("t1", 0, "d/y.txt", "r", "r", QStringLiteral("x.txt")),
         [](auto& w) { w.write("x.txt", "r"); w.write("d/y.txt", "r"); }, Verdict::unresolved},
        {"rename source is a folder", makeRecord("t1", 0, "d/y.txt", "r", "r", QStringLiteral("x.txt")),
         [](auto& w) { w.write("x.txt/inner", "r"); }, Verdict::unresolved},
    };
    for (const Case& c : cases) {
        // A new workspace for each case keeps files, chains and journals of the previous one from
        // influencing the verdict.
        varnel::testing::TempWorkspace fresh;
        VarnelLayout freshLayout(fresh.root());
        SnapshotChainStore freshChains(freshLayout, normalizer);
        c.layOut(fresh);
        runTask(WriteJournalStore(freshLayout).write(WriteJournal("w-1", "t1", 0, varnel::nowTimestamp(), {c.record})));
        const QList<WriteRecoveryReport> reports = runTask(WriteJournalRecovery(freshLayout, freshChains).replay());
        ASSERT_EQ(reports.size(), 1) << c.name;
        EXPECT_EQ(verdictsOf(reports[0]), QList<Verdict>{c.verdict}) << c.name;
        // Filing goes with completed and nothing else: discarded and unresolved records must stay
        // out of the chains.
        const bool filed = runTask(freshChains.isFullyRecorded(c.record));
        EXPECT_EQ(filed, c.verdict == Verdict::completed) << c.name;
        // The journal outlives the replay just when the verdict is unresolved.
        EXPECT_EQ(QFileInfo::exists(freshLayout.writeJournalFile("w-1")), c.verdict == Verdict::unresolved) << c.name;
    }
}

TEST_F(RecoveryTest, CaseOnlyRenameOnAFoldingVolumeIsJudgedByExactSpelling)
{
    // Folding is switched on in the store whatever the test volume does. Both names then have the
    // same key, so a lookup by key could not tell whether the rename took place; the spelling on
    // disk has to.
    SnapshotChainStore folding(layout, PathKeyNormalizer(true));
    const SnapshotRecord rename = makeRecord("t1", 0, "a.txt", "x", "x", QStringLiteral("A.txt"));

    workspace.write("A.txt", "x");
    writeJournal("w-1", {rename});
    EXPECT_EQ(verdictsOf(runTask(WriteJournalRecovery(layout, folding).replay())[0]), QList<Verdict>{Verdict::discarded});

    // The same record can be journaled again because the first replay discarded it and filed
    // nothing; had it been filed, the verdict would be alreadyRecorded.
    QFile::rename(workspace.path("A.txt"), workspace.path("a.txt"));
    writeJournal("w-2", {rename});
    EXPECT_EQ(verdictsOf(runTask(WriteJournalRecovery(layout, folding).replay())[0]), QList<Verdict>{Verdict::completed});
    // Old and new name lead to the same chain here, so the record must appear there once and not
    // once per name.
    EXPECT_EQ(idsOf(runTask(folding.versionsOf("A.txt"))), QList<QString>{"t1-0"});
}

// The chains are consulted before the file. This content matches neither a0 nor a1 and would
// otherwise give unresolved, but a record that is fully filed no longer depends on what the file
// holds now.
TEST_F(RecoveryTest, FullyFiledRecordsAreAlreadyRecordedAndNotFiledTwice)
{
    const SnapshotRecord record = makeRecord("t1", 0, "a.txt", "a0", "a1");
    workspace.write("a.txt", "someone changed it since");
    runTask(chains.append(record));
    writeJournal("w-1", {record});
    EXPECT_EQ(verdictsOf(replay()[0]), QList<Verdict>{Verdict::alreadyRecorded});
    EXPECT_FALSE(journalExists("w-1"));
    EXPECT_EQ(filedIds(), QList<QString>{"t1-0"});
}

TEST_F(RecoveryTest, CorruptFilesAreReportedAfterJournalsOnEveryReplayAndStay)
{
    // Replay has to give an empty result both before the test creates the journal folder and while
    // that folder is empty.
    EXPECT_TRUE(replay().isEmpty());
    posix::createDirectories(layout.writeJournalDir());
    EXPECT_TRUE(replay().isEmpty());

    // Valid JSON, but not a journal, so the corrupt verdict does not depend on a syntax error. The
    // text file beside it must not be reported at all.
    posix::writeFileSynced(layout.writeJournalDir() + "/a-broken.json", "{\"v\":2}");
    posix::writeFileSynced(layout.writeJournalDir() + "/notes.txt", "ignored");
    workspace.write("z.txt", "z1");
    writeJournal("w-9", {makeRecord("t1", 0, "z.txt", std::nullopt, "z1")});
    for (int run = 0; run < 2; ++run) {
        const QList<WriteRecoveryReport> reports = replay();
        // The first run reports w-9 and the corrupt file. w-9 is completed and its journal
        // removed, so the second run has just the corrupt one left.
        ASSERT_EQ(reports.size(), run == 0 ? 2 : 1);
        // Corrupt files come last although a-broken sorts before w-9 by name.
        const WriteRecoveryReport& corrupt = reports.last();
        EXPECT_TRUE(corrupt.corrupt());
        EXPECT_FALSE(corrupt.resolved());
        // No operation id can be read from such a file, so its file name stands in, and task and
        // paths stay empty.
        EXPECT_EQ(corrupt.opId(), QStringLiteral("a-broken.json"));
        EXPECT_EQ(corrupt.taskId(), std::nullopt);
        EXPECT_TRUE(corrupt.paths().isEmpty());
        EXPECT_EQ(corrupt.toString(), QStringLiteral("WriteRecoveryReport(a-broken.json: corrupt)"));
    }
    EXPECT_TRUE(QFileInfo::exists(layout.writeJournalDir() + "/a-broken.json"));
}
