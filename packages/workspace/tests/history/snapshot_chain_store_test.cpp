/*
 * Checks the files in which snapshot records are kept: one chain per task and one per path, the
 * latter starting with a header line. Appending files the same JSON line in the task's chain and
 * in the chain of each path the record names. The tests compare file contents byte for byte, or
 * use put() to lay down damaged and half-written files and then watch how reading,
 * isFullyRecorded() and the next append deal with them.
 */
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/history/snapshot_chain_store.h"
#include "workspace/tests/history/record_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::FormatError;
using varnel::testing::expectFailure;
using varnel::testing::runTask;
using varnel::workspace::testing::makeRecord;

namespace {

class ChainStoreTest : public varnel::testing::WorkspaceTest {
protected:
    VarnelLayout layout{workspace.root()};
    // Does not fold case; the test for a folding volume builds a second store on the same layout.
    SnapshotChainStore chains{layout, PathKeyNormalizer(false)};

    QString taskFile(const QString& task) const { return layout.taskChainFile(task); }
    // folds has to match the store under test, since the key decides which file is looked at.
    QString pathFile(const QString& path, bool folds = false) const { return layout.pathChainFile(PathKeyNormalizer(folds).keyOf(path)); }
    static QByteArray contentOf(const QString& file) { return varnel::posix::readFile(file); }
    static void put(const QString& file, const QByteArray& bytes)
    {
        varnel::posix::createDirectories(QFileInfo(file).path());
        varnel::posix::writeFileSynced(file, bytes);
    }
    // Spelled out by hand so that field order and spacing are pinned. The path goes in unescaped,
    // so it must not contain quotes or backslashes.
    QByteArray header(const QString& path, bool folds = false) const
    {
        return QStringLiteral(R"({"path":"%1","normalized":"%2","folded":%3})")
                   .arg(path, PathKeyNormalizer(folds).normalize(path), folds ? QStringLiteral("true") : QStringLiteral("false"))
                   .toUtf8()
            + "\n";
    }
    QList<qint64> seqsOf(const QList<SnapshotRecord>& records) const
    {
        QList<qint64> out;
        for (const SnapshotRecord& r : records)
            out.append(r.seq);
        return out;
    }
};

} // namespace

TEST_F(ChainStoreTest, RenameFilesOneIdenticalLineInTheTaskChainAndBothPathChains)
{
    // Content is the same before and after; the old path in prev is what makes this a rename.
    const SnapshotRecord rename = makeRecord("t1", 0, "a/y.txt", "x", "x", QStringLiteral("a/x.txt"));
    runTask(chains.append(rename));

    const QByteArray line = rename.toJsonLine();
    // A task chain has no header, so the line is the whole file.
    EXPECT_EQ(contentOf(taskFile("t1")), line);
    EXPECT_EQ(contentOf(pathFile("a/y.txt")), header("a/y.txt") + line);
    EXPECT_EQ(contentOf(pathFile("a/x.txt")), header("a/x.txt") + line);
    // The record can be found from the old path as well as from the new one.
    EXPECT_EQ(runTask(chains.versionsOf("a/x.txt")), QList<SnapshotRecord>{rename});
    EXPECT_EQ(runTask(chains.globalLastSnapshotOf("a/y.txt")), rename);
    EXPECT_TRUE(runTask(chains.isFullyRecorded(rename)));
}

TEST_F(ChainStoreTest, CaseOnlyRenameOnAFoldingVolumeIsFiledInOnePathChain)
{
    SnapshotChainStore folding(layout, PathKeyNormalizer(true));
    // With folding, "a.txt" and "A.txt" have one key. Filing once per name would put the line into
    // the same file twice.
    const SnapshotRecord rename = makeRecord("t1", 0, "a.txt", "x", "x", QStringLiteral("A.txt"));
    runTask(folding.append(rename));
    EXPECT_EQ(contentOf(pathFile("a.txt", true)), header("a.txt", true) + rename.toJsonLine());
    EXPECT_EQ(QDir(layout.filesDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_TRUE(runTask(folding.isFullyRecorded(rename)));
}

TEST_F(ChainStoreTest, TaskChainReadsSortedBySeqAndPathChainInFileOrder)
{
    // Filed out of order on purpose: the task chain sorts to 0, 1, 2, while the path chain keeps
    // 2, 0, 1.
    for (qint64 seq : {2, 0, 1})
        runTask(chains.append(makeRecord("t1", seq, "a.txt", "x", "y")));
    EXPECT_EQ(seqsOf(runTask(chains.snapshotsOfTask("t1"))), (QList<qint64>{0, 1, 2}));
    EXPECT_EQ(seqsOf(runTask(chains.versionsOf("a.txt"))), (QList<qint64>{2, 0, 1}));
    // An unknown task or path gives an empty result, not a failure.
    EXPECT_TRUE(runTask(chains.snapshotsOfTask("nobody")).isEmpty());
    EXPECT_TRUE(runTask(chains.versionsOf("never.txt")).isEmpty());
    EXPECT_EQ(runTask(chains.globalLastSnapshotOf("never.txt")), std::nullopt);
}

TEST_F(ChainStoreTest, RepeatedSeqOrIdFailsWithTheFileAndValue)
{
    SnapshotRecord first = makeRecord("t1", 1, "a.txt", "x", "y");
    SnapshotRecord sameSeq = makeRecord("t1", 1, "b.txt", "x", "y");
    // makeRecord would name both records "t1-1"; a different id leaves the repeated seq as the
    // sole fault.
    sameSeq.snapshotId = QStringLiteral("t1-other");
    put(taskFile("t1"), first.toJsonLine() + sameSeq.toJsonLine());
    EXPECT_EQ(expectFailure<FormatError>(chains.snapshotsOfTask("t1")).message(), taskFile("t1") + QStringLiteral(" — seq 가 두 번 있다: 1"));

    SnapshotRecord sameId = makeRecord("t1", 2, "b.txt", "x", "y");
    // The other way round: seq 1 and 2 differ, but the id "t1-1" repeats.
    sameId.snapshotId = first.snapshotId;
    put(taskFile("t1"), first.toJsonLine() + sameId.toJsonLine());
    EXPECT_EQ(expectFailure<FormatError>(chains.snapshotsOfTask("t1")).message(),
              taskFile("t1") + QStringLiteral(" — snapshot_id 가 두 번 있다: t1-1"));
}

TEST_F(ChainStoreTest, BadLinesFailTheWholeReadWithTheirLineNumber)
{
    const QByteArray good = makeRecord("t1", 0, "a.txt", "x", "y").toJsonLine();
    varnel::Json nothing = makeRecord("t1", 1, "a.txt", "x", "y").toJson();
    // Nulling both hashes describes a file that was absent before and after, which the reader
    // refuses as a record.
    nothing["base"] = nullptr;
    nothing["result"] = nullptr;
    const QByteArray absentToAbsent = varnel::dumpJson(nothing) + "\n";
    struct Case {
        QByteArray content;
        QString reason;
    };
    const QList<Case> cases = {
        {good + "\n   \r\n" + absentToAbsent, QStringLiteral(":4 — 불변식 6 — 부재→부재 스냅샷은 존재하지 않는다")},
        {good + "[1]\n", QStringLiteral(":2 — 레코드가 객체가 아니다")},
        {"{oops\n" + good, QStringLiteral(":1 — JSON 이 아니다: ")},
        {good + QByteArray(good).replace("\"seq\":0", "\"seq\":1e400"), QStringLiteral(":2 — JSON 이 아니다: ")},
        {QByteArray(good).replace("\"seq\":0", "\"seq\":18446744073709551615"), QStringLiteral(":1 — 필드 `seq` 의 값이 int 범위를 벗어난다")},
        {good + good.left(good.indexOf("\"ts\":")) + "\"ts\":\"999925-02-01T00:00:00Z\"}\n", QStringLiteral(":2 — 필드 `ts` 가 시각이 아니다")},
    };
    for (const Case& c : cases) {
        put(taskFile("t1"), c.content);
        const QString message = expectFailure<FormatError>(chains.snapshotsOfTask("t1")).message();
        // Only the start is compared, because the JSON cases go on with the details of the parse
        // error.
        EXPECT_TRUE(message.startsWith(taskFile("t1") + c.reason)) << message.toStdString();
    }
}

TEST_F(ChainStoreTest, AppendMissingTwiceLeavesOneLinePerChain)
{
    const SnapshotRecord rename = makeRecord("t1", 0, "b.txt", "x", "x", QStringLiteral("a.txt"));
    runTask(chains.appendMissing(rename));
    // Running it again must change nothing, so that a repair can be repeated.
    runTask(chains.appendMissing(rename));
    EXPECT_EQ(contentOf(taskFile("t1")), rename.toJsonLine());
    EXPECT_EQ(contentOf(pathFile("a.txt")), header("a.txt") + rename.toJsonLine());
    EXPECT_EQ(contentOf(pathFile("b.txt")), header("b.txt") + rename.toJsonLine());
}

TEST_F(ChainStoreTest, PartlyFiledRecordIsNotFullyRecordedAndAppendMissingCompletesIt)
{
    const SnapshotRecord rename = makeRecord("t1", 0, "b.txt", "x", "x", QStringLiteral("a.txt"));
    // The state after a stop between two writes: the task chain and the new path's chain have the
    // line, the old path's chain does not.
    put(taskFile("t1"), rename.toJsonLine());
    put(pathFile("b.txt"), header("b.txt") + rename.toJsonLine());
    EXPECT_FALSE(runTask(chains.isFullyRecorded(rename)));
    runTask(chains.appendMissing(rename));
    EXPECT_TRUE(runTask(chains.isFullyRecorded(rename)));
    // The chain that already had the line did not get it a second time.
    EXPECT_EQ(contentOf(taskFile("t1")), rename.toJsonLine());
    EXPECT_EQ(contentOf(pathFile("a.txt")), header("a.txt") + rename.toJsonLine());
}

// A crash in the middle of an append leaves the last line without its line feed.
TEST_F(ChainStoreTest, TornLastLineIsIgnoredByReadersAndCutOffByTheNextAppend)
{
    const SnapshotRecord first = makeRecord("t1", 0, "a.txt", "x", "y");
    const SnapshotRecord second = makeRecord("t1", 1, "a.txt", "y", "z");
    // The first 40 bytes of the line are not complete JSON.
    const QByteArray torn = second.toJsonLine().left(40);
    put(taskFile("t1"), first.toJsonLine() + torn);
    put(pathFile("a.txt"), header("a.txt") + first.toJsonLine() + torn);

    // A bad line that ends in a line feed fails the whole read; this unfinished one is passed
    // over, so the first record stays readable.
    EXPECT_EQ(seqsOf(runTask(chains.snapshotsOfTask("t1"))), QList<qint64>{0});
    EXPECT_EQ(seqsOf(runTask(chains.versionsOf("a.txt"))), QList<qint64>{0});
    EXPECT_FALSE(runTask(chains.isFullyRecorded(second)));

    // The remainder has to be cut off first, or the new line would be glued to it and both would
    // be unreadable.
    runTask(chains.appendMissing(second));
    EXPECT_EQ(contentOf(taskFile("t1")), first.toJsonLine() + second.toJsonLine());
    EXPECT_EQ(contentOf(pathFile("a.txt")), header("a.txt") + first.toJsonLine() + second.toJsonLine());
}

TEST_F(ChainStoreTest, WholeLastLineWithoutLineFeedCountsAndGetsItsLineFeedOnAppend)
{
    const SnapshotRecord first = makeRecord("t1", 0, "a.txt", "x", "y");
    const SnapshotRecord second = makeRecord("t1", 1, "a.txt", "y", "z");
    // Only the line feed is missing. The JSON is whole, so the record counts and must not be cut
    // off like a torn one.
    put(taskFile("t1"), first.toJsonLine().chopped(1));
    put(pathFile("a.txt"), header("a.txt") + first.toJsonLine().chopped(1));
    EXPECT_TRUE(runTask(chains.isFullyRecorded(first)));

    // The missing line feed is added before the second record; without it both would share one
    // line.
    runTask(chains.append(second));
    EXPECT_EQ(contentOf(taskFile("t1")), first.toJsonLine() + second.toJsonLine());
    EXPECT_EQ(contentOf(pathFile("a.txt")), header("a.txt") + first.toJsonLine() + second.toJsonLine());
}

TEST_F(ChainStoreTest, CutThatEmptiesAPathChainWritesTheHeaderAgain)
{
    const SnapshotRecord record = makeRecord("t1", 0, "a.txt", std::nullopt, "y");
    // Ten bytes of the header and no line feed: the append cuts this away, finds the file empty
    // and has to write the header anew.
    put(pathFile("a.txt"), header("a.txt").left(10));
    EXPECT_TRUE(runTask(chains.versionsOf("a.txt")).isEmpty());
    runTask(chains.append(record));
    EXPECT_EQ(contentOf(pathFile("a.txt")), header("a.txt") + record.toJsonLine());

    // A file that exists with no bytes needs its header just as a new one does.
    put(pathFile("b.txt"), QByteArray());
    const SnapshotRecord other = makeRecord("t1", 1, "b.txt", std::nullopt, "y");
    runTask(chains.append(other));
    EXPECT_EQ(contentOf(pathFile("b.txt")), header("b.txt") + other.toJsonLine());
}

TEST_F(ChainStoreTest, PathChainWhoseHeaderWasLostKeepsItsFirstRecord)
{
    const SnapshotRecord first = makeRecord("t1", 0, "a.txt", std::nullopt, "y");
    const SnapshotRecord second = makeRecord("t1", 1, "a.txt", "y", "z");
    // The first line normally is the header and gives no record. Here it is itself a record, so
    // skipping it blindly would lose seq 0.
    put(pathFile("a.txt"), first.toJsonLine() + second.toJsonLine());
    EXPECT_EQ(seqsOf(runTask(chains.versionsOf("a.txt"))), (QList<qint64>{0, 1}));

    // An unreadable first line is taken in place of the header and skipped, unlike in a task
    // chain, where it would fail the read.
    put(pathFile("a.txt"), "not json at all\n" + second.toJsonLine());
    EXPECT_EQ(seqsOf(runTask(chains.versionsOf("a.txt"))), QList<qint64>{1});
}

TEST_F(ChainStoreTest, LinesMaySeparateWithCarriageReturns)
{
    const SnapshotRecord first = makeRecord("t1", 0, "a.txt", std::nullopt, "y");
    const SnapshotRecord second = makeRecord("t1", 1, "a.txt", "y", "z");
    // A lone carriage return separates the records, and the closing "\r\n" counts as one line end.
    put(taskFile("t1"), first.toJsonLine().chopped(1) + "\r" + second.toJsonLine().chopped(1) + "\r\n");
    EXPECT_EQ(seqsOf(runTask(chains.snapshotsOfTask("t1"))), (QList<qint64>{0, 1}));
}

TEST_F(ChainStoreTest, UnsafeTaskIdIsRefusedBeforeAnythingIsWritten)
{
    // A slash in the id would lead into another folder when the id is used as a file name.
    const auto error = expectFailure<varnel::InvalidArgumentError>(chains.append(makeRecord("a/b", 0, "a.txt", std::nullopt, "y")));
    EXPECT_EQ(error.name(), QStringLiteral("taskId"));
    // Not even the history folder exists, so the id is checked before the first folder is made.
    EXPECT_FALSE(QFileInfo::exists(layout.historyDir()));
}
