/*
 * Tests the direct edit path of the file gate against a real temporary workspace. An operation is
 * resolved to a workspace path, judged, journaled, carried out on disk and then filed in the task
 * and path chains; the result is applied, rejected, held for approval or in conflict, while failed
 * mutations and bad context values are thrown. Several tests plant chains or journals on disk
 * before the gate's first operation, because that is when the gate reads what earlier runs left
 * behind. Operations on one gate run one at a time, and settle flushes the records so that
 * finished journals can go.
 */
#include "workspace/gate/workspace_file_gate.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "workspace/journal/replace_retry.h"
#include "workspace/tests/gate/gate_fixture.h"
#include "workspace/tests/history/record_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using namespace varnel::workspace;
using namespace varnel::workspace::testing;
using varnel::testing::expectFailure;
using varnel::testing::runTask;
namespace posix = varnel::posix;

namespace {

class FileWorkspaceGateTest : public varnel::testing::WorkspaceTest {
protected:
    // Holds the workspace's real root for as long as it lives; a test that needs a differently
    // configured gate on the same root has to reset this one first.
    std::unique_ptr<FileWorkspaceGate> gate = makeGate(workspace.root());

    FileEditResult apply(const FileEditOperation& operation, const QString& taskId = QStringLiteral("t7"))
    {
        return runTask(gate->apply(operation, task(taskId)));
    }
    FileEditResult write(const QString& path, const QByteArray& bytes) { return apply(WriteFileOperation{path, bytes}); }

    // Reports the actual result and falls back to an empty rejection, so an unexpected outcome
    // shows as a readable test failure and not as a bad variant access.
    static FileEditRejected rejected(const FileEditResult& result)
    {
        EXPECT_TRUE(std::holds_alternative<FileEditRejected>(result)) << toString(result).toStdString();
        return std::holds_alternative<FileEditRejected>(result) ? std::get<FileEditRejected>(result) : FileEditRejected{};
    }
    static QList<AppliedEdit> edits(const FileEditResult& result)
    {
        EXPECT_TRUE(std::holds_alternative<FileEditApplied>(result)) << toString(result).toStdString();
        return std::holds_alternative<FileEditApplied>(result) ? std::get<FileEditApplied>(result).edits : QList<AppliedEdit>{};
    }

    // Appends one record straight to the chain store, past the gate, so the task's history seems
    // to end at lastSeq: with 4, the gate's next commit is number 5. It has to run before the
    // gate's first operation. The record's path is earlier.txt, which leaves the chains of the
    // paths under test alone.
    void fileChain(const QString& taskId, qint64 lastSeq)
    {
        SnapshotChainStore chains(VarnelLayout(workspace.root()), PathKeyNormalizer(false));
        runTask(chains.append(makeRecord(taskId, lastSeq, QStringLiteral("earlier.txt"), std::nullopt, QByteArray("e"))));
    }
};

QString sha(const QByteArray& bytes) { return ContentHash::ofBytes(bytes).encoded(); }

} // namespace

TEST_F(FileWorkspaceGateTest, FirstCommitOfATaskIsSequenceZeroAndIsFiledEverywhere)
{
    workspace.write("src/a.txt", "old");
    const QList<AppliedEdit> applied = edits(write("src/a.txt", "new"));
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0].snapshotId, "t7-0");
    EXPECT_EQ(applied[0].seq, 0);
    EXPECT_EQ(applied[0].kind(), EditSnapshotKind::modify);
    EXPECT_EQ(applied[0].base, sha("old"));
    EXPECT_EQ(applied[0].result, sha("new"));
    EXPECT_EQ(workspace.read("src/a.txt"), "new");
    EXPECT_EQ(taskChainIds(workspace.root(), "t7"), QList<QString>{"t7-0"});
    EXPECT_EQ(pathChainIds(workspace.root(), "src/a.txt"), QList<QString>{"t7-0"});
    // The journal goes once the records are flushed: with the next commit, when idle, or on demand.
    EXPECT_EQ(writeJournals(workspace.root()).size(), 1);
    runTask(gate->settle());
    EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());

    // Both contents can be read back from the blob store.
    BlobStore blobs{VarnelLayout(workspace.root())};
    EXPECT_EQ(runTask(blobs.read(ContentHash::ofBytes("old"))), "old");
    EXPECT_EQ(runTask(blobs.read(ContentHash::ofBytes("new"))), "new");

    // The second commit of the same task takes number 1 although it touches a different path,
    // since numbering follows the task and not the file.
    EXPECT_EQ(edits(write("src/b.txt", "b"))[0].snapshotId, "t7-1");
}

TEST_F(FileWorkspaceGateTest, WritingTheBytesAFileHoldsChangesNothing)
{
    workspace.write("a.txt", "same");
    // The outcome is "applied" with an empty edit list, not a rejection, so a caller may repeat a
    // write without handling a special case.
    EXPECT_EQ(write("a.txt", "same"), FileEditResult(FileEditApplied{}));
    EXPECT_FALSE(QFileInfo::exists(VarnelLayout(workspace.root()).taskChainFile("t7")));
    // No sequence number was used.
    EXPECT_EQ(edits(write("a.txt", "other"))[0].snapshotId, "t7-0");
}

TEST_F(FileWorkspaceGateTest, FolderDeleteFilesOneRecordPerFileInPathOrder)
{
    fileChain("t7", 4);
    workspace.write("d/b.txt", "b");
    workspace.write("d/a.txt", "a");
    workspace.write("d/sub/c.txt", "c");
    // Empty folders get no record of their own, so three files give three edits, yet these folders
    // disappear together with d.
    QDir().mkpath(workspace.path("d/empty/deeper"));
    const QList<AppliedEdit> applied = edits(apply(DeleteFileOperation{"d"}));
    ASSERT_EQ(applied.size(), 3);
    QList<QString> summary;
    for (const AppliedEdit& e : applied)
        summary.append(e.snapshotId + ' ' + e.path + ' ' + QString::number(e.seq) + ' ' + toString(e.kind()));
    // b.txt was created before a.txt, so this order comes from sorting by path and not from
    // creation. Numbers run on from the planted 4: 5, 6 and 7, one for each file.
    EXPECT_EQ(summary, (QList<QString>{"t7-5 d/a.txt 5 EditSnapshotKind.delete", "t7-6 d/b.txt 6 EditSnapshotKind.delete",
                                       "t7-7 d/sub/c.txt 7 EditSnapshotKind.delete"}));
    EXPECT_FALSE(workspace.exists("d"));
    EXPECT_EQ(taskChainIds(workspace.root(), "t7"), (QList<QString>{"t7-4", "t7-5", "t7-6", "t7-7"}));
}

TEST_F(FileWorkspaceGateTest, RefusalsCarryTheirExactTexts)
{
    workspace.write("exists.txt", "x");
    workspace.write("other.txt", "o");
    workspace.write("f/x.txt", "x");
    // A tree with folders but no file in it: deleting "only" is refused as an absent source,
    // because there would be nothing to record.
    QDir().mkpath(workspace.path("only/empty"));
    QDir().mkpath(workspace.path("folder"));
    // The link leads to a regular file inside the workspace, so its refusals below show that the
    // link itself is judged and not what it points to.
    QFile::link(workspace.path("exists.txt"), workspace.path("link.txt"));
    workspace.write("withlink/a.txt", "a");
    QDir().mkpath(workspace.path("withlink/sub"));
    // Placed one level down, so the gate has to walk the whole tree before it changes anything.
    // The refusal then names withlink/sub/l, not the folder that was asked for.
    QFile::link(workspace.path("exists.txt"), workspace.path("withlink/sub/l"));

    struct Case {
        FileEditOperation operation;
        FileEditRejection reason;
        QString path;
        QString message;
    };
    // "." and the empty path mean the root itself and get the same answer as a path outside. For a
    // rename, the kind of target decides the reason: an existing file or folder is targetExists,
    // while a link is notRegularFile.
    const QList<Case> cases = {
        {WriteFileOperation{".varnel/history/x", "x"}, FileEditRejection::varnelInternalPath, ".varnel/history/x",
         ".varnel/history/x — <workspace>/.varnel/** 로의 에이전트 쓰기는 항상 거부한다 (DD-09)"},
        {WriteFileOperation{"../x", "x"}, FileEditRejection::pathNotWritable, "../x", "../x 은 워크스페이스 밖이라 쓸 수 없다"},
        {WriteFileOperation{".", "x"}, FileEditRejection::pathNotWritable, ".", ". 은 워크스페이스 밖이라 쓸 수 없다"},
        {WriteFileOperation{"", "x"}, FileEditRejection::pathNotWritable, "", " 은 워크스페이스 밖이라 쓸 수 없다"},
        {WriteFileOperation{"/etc/passwd", "x"}, FileEditRejection::pathNotWritable, "/etc/passwd", "/etc/passwd 은 워크스페이스 밖이라 쓸 수 없다"},
        {WriteFileOperation{"C:/x", "x"}, FileEditRejection::pathNotWritable, "C:/x",
         "C:/x — 워크스페이스 상대 경로여야 한다 — 드라이브 문자를 받지 않는다"},
        {WriteFileOperation{"folder", "x"}, FileEditRejection::notRegularFile, "folder",
         "folder 에 정규 파일이 아닌 것이 있다 — 스냅샷이 성립하지 않는다(R5-3)"},
        {WriteFileOperation{"link.txt", "x"}, FileEditRejection::notRegularFile, "link.txt",
         "link.txt 에 정규 파일이 아닌 것이 있다 — 스냅샷이 성립하지 않는다(R5-3)"},
        {DeleteFileOperation{"missing.txt"}, FileEditRejection::absentSource, "missing.txt",
         "missing.txt 에 파일이 없다 — 부재→부재 스냅샷은 존재하지 않는다(R5-1)"},
        {DeleteFileOperation{"link.txt"}, FileEditRejection::notRegularFile, "link.txt", "link.txt 에 정규 파일이 아닌 것이 있다(R5-3)"},
        {DeleteFileOperation{"only"}, FileEditRejection::absentSource, "only",
         "only 아래에 파일이 없다 — 스냅샷의 주어는 파일이며 빈 디렉터리는 추적하지 않는다(R5-1·R5-3)"},
        {DeleteFileOperation{"withlink"}, FileEditRejection::notRegularFile, "withlink/sub/l",
         "withlink/sub/l 에 정규 파일이 아닌 것이 있다 — 디렉터리 분해 중 하나라도 걸리면 전체를 거부한다(R5-3)"},
        {RenameFileOperation{"withlink", "moved"}, FileEditRejection::notRegularFile, "withlink/sub/l",
         "withlink/sub/l 에 정규 파일이 아닌 것이 있다 — 디렉터리 분해 중 하나라도 걸리면 전체를 거부한다(R5-3)"},
        {RenameFileOperation{"exists.txt", "other.txt"}, FileEditRejection::targetExists, "other.txt",
         "other.txt 에 이미 무엇인가 있다 — 덮어쓰는 이름변경은 거부한다. 먼저 delete(to) 를 내면 삭제 스냅샷이 따로 남는다(R5-2)"},
        {RenameFileOperation{"exists.txt", "folder"}, FileEditRejection::targetExists, "folder",
         "folder 에 이미 무엇인가 있다 — 덮어쓰는 이름변경은 거부한다. 먼저 delete(to) 를 내면 삭제 스냅샷이 따로 남는다(R5-2)"},
        {RenameFileOperation{"exists.txt", "link.txt"}, FileEditRejection::notRegularFile, "link.txt", "link.txt 에 정규 파일이 아닌 것이 있다(R5-3)"},
        {RenameFileOperation{"f", "exists.txt"}, FileEditRejection::targetExists, "exists.txt",
         "exists.txt 에 이미 무엇인가 있다 — 덮어쓰는 이름변경은 거부한다. 먼저 delete(to) 를 내면 삭제 스냅샷이 따로 남는다(R5-2)"},
        {RenameFileOperation{"exists.txt", "exists.txt"}, FileEditRejection::samePath, "exists.txt", "exists.txt — from 과 to 가 같다(R5-2)"},
        {RenameFileOperation{"missing.txt", "new.txt"}, FileEditRejection::absentSource, "missing.txt", "missing.txt 에 파일이 없다 — 부재→부재(R5-1)"},
        {RenameFileOperation{"exists.txt", "../out.txt"}, FileEditRejection::pathNotWritable, "../out.txt",
         "../out.txt 은 워크스페이스 밖이라 쓸 수 없다"},
    };
    // The cases share one gate and one workspace, which works only because a refusal leaves both
    // unchanged; the two checks after the loop confirm that no history folder appeared and that
    // the source survived.
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.operation).toStdString());
        EXPECT_EQ(apply(c.operation), FileEditResult(FileEditRejected{c.reason, c.message, c.path}));
    }
    EXPECT_FALSE(QFileInfo::exists(VarnelLayout(workspace.root()).historyDir()));
    EXPECT_EQ(workspace.read("exists.txt"), "x");
}

TEST_F(FileWorkspaceGateTest, ResolvesSeparatorsAbsolutePathsLinkedRootsAndMissingFolders)
{
    QTemporaryDir links;
    // The same root reached by another spelling, from a folder outside the workspace, so the gate
    // cannot match absolute paths by comparing text alone.
    const QString linkedRoot = links.path() + "/root";
    ASSERT_TRUE(QFile::link(workspace.root(), linkedRoot));
    const QList<std::pair<QString, QString>> cases = {
        {"src\\a.txt", "src/a.txt"},
        {workspace.root() + "/src/b.txt", "src/b.txt"},
        {linkedRoot + "/c.txt", "c.txt"},
        {"new/dir/d.txt", "new/dir/d.txt"},
        {"x/../e.txt", "e.txt"},
    };
    for (const auto& [input, relative] : cases) {
        SCOPED_TRACE(input.toStdString());
        // Each file receives its own input path as content, which shows that the bytes landed at
        // the expected relative path and not in another case's file.
        const QList<AppliedEdit> applied = edits(write(input, input.toUtf8()));
        ASSERT_EQ(applied.size(), 1);
        EXPECT_EQ(applied[0].path, relative);
        EXPECT_EQ(workspace.read(relative), input.toUtf8());
    }

    // A linked folder leading outside is outside; a file link is judged as a link, not followed.
    QTemporaryDir elsewhere;
    // The folder src already exists here thanks to the cases above; creating a link would not
    // create its parent.
    ASSERT_TRUE(QFile::link(elsewhere.path(), workspace.path("src/lnk")));
    EXPECT_EQ(rejected(write("src/lnk/x", "x")).message, "src/lnk/x 은 워크스페이스 밖이라 쓸 수 없다");
    EXPECT_FALSE(QFileInfo::exists(elsewhere.path() + "/x"));

    // A gate opened through the link resolves to the same real root, so it may exist only alone.
    EXPECT_THROW(makeGate(linkedRoot), StateError);
    const QString realRoot = gate->realRoot();
    // Releases the real root, after its value has been copied, so that the linked spelling can be
    // opened and compared with it.
    gate.reset();
    EXPECT_EQ(makeGate(linkedRoot)->realRoot(), realRoot);
}

TEST_F(FileWorkspaceGateTest, RenamesFilesAndFoldersWithOneRecordPerFile)
{
    workspace.write("a.txt", "a");
    const QList<AppliedEdit> file = edits(apply(RenameFileOperation{"a.txt", "deep/new/b.txt"}));
    ASSERT_EQ(file.size(), 1);
    // A rename is one record that carries both paths. Its base and result hashes are equal,
    // because moving a file leaves its bytes alone.
    EXPECT_EQ(file[0].previousPath, "a.txt");
    EXPECT_EQ(file[0].base, sha("a"));
    EXPECT_EQ(file[0].result, sha("a"));
    EXPECT_EQ(workspace.read("deep/new/b.txt"), "a");
    EXPECT_FALSE(workspace.exists("a.txt"));
    // The record is also found through the old path, so the history of a.txt shows where the file
    // went.
    EXPECT_EQ(pathChainIds(workspace.root(), "a.txt"), QList<QString>{"t7-0"});

    workspace.write("src/x.txt", "x");
    workspace.write("src/sub/y.txt", "y");
    const QList<AppliedEdit> folder = edits(apply(RenameFileOperation{"src", "lib"}));
    QList<QString> moves;
    for (const AppliedEdit& e : folder)
        moves.append(*e.previousPath + " → " + e.path);
    // Files are taken in path order: "src/sub/…" sorts before "src/x.txt", although x.txt was
    // created first.
    EXPECT_EQ(moves, (QList<QString>{"src/sub/y.txt → lib/sub/y.txt", "src/x.txt → lib/x.txt"}));
    EXPECT_EQ(workspace.read("lib/sub/y.txt"), "y");
    EXPECT_FALSE(workspace.exists("src"));
}

TEST_F(FileWorkspaceGateTest, CaseOnlyRenamesFollowTheVolumesCaseRule)
{
    // A case-folding volume is stood in for by a folding normaliser: the target check is skipped.
    workspace.write("A.txt", "A");
    workspace.write("a.txt", "a");
    EXPECT_EQ(edits(write(".VARNEL/x", "x")).size(), 1) << "not the metadata folder on a case-sensitive volume";
    // Without folding, A.txt and a.txt are two separate files, so the second one counts as an
    // occupied target.
    EXPECT_EQ(rejected(apply(RenameFileOperation{"A.txt", "a.txt"})).reason, FileEditRejection::targetExists);

    // The folding gate skips its own target check, but the disk below still tells the two names
    // apart, so a leftover a.txt would stand in the way of the actual move.
    QFile::remove(workspace.path("a.txt"));
    gate.reset();
    auto folding = makeGate(workspace.root(), true);
    // With folding on, .VARNEL and .varnel are the same folder, so the path that was writable a
    // moment ago now belongs to the metadata.
    EXPECT_EQ(rejected(runTask(folding->apply(WriteFileOperation{".VARNEL/x", "x"}, task("t7")))).reason,
              FileEditRejection::varnelInternalPath);
    const FileEditResult renamed = runTask(folding->apply(RenameFileOperation{"A.txt", "a.txt"}, task("t8")));
    ASSERT_EQ(edits(renamed).size(), 1);
    EXPECT_EQ(workspace.read("a.txt"), "A");

    workspace.write("Src/one.txt", "1");
    workspace.write("Src/two.txt", "2");
    // The same rule has to hold for folders, where source and target differ only in case and each
    // file inside still gets its own record.
    const QList<AppliedEdit> folder = edits(runTask(folding->apply(RenameFileOperation{"Src", "src"}, task("t8"))));
    ASSERT_EQ(folder.size(), 2);
    EXPECT_EQ(folder[1].path, "src/two.txt");
    EXPECT_EQ(workspace.read("src/two.txt"), "2");
    EXPECT_FALSE(workspace.exists("Src"));
}

TEST_F(FileWorkspaceGateTest, ExistingTestFilesAreHeldAndNewOnesApplied)
{
    workspace.write("test/a_test.src", "old");
    const QString reason = "기존 테스트 파일의 변경은 사람의 명시적 승인 없이 적용되지 않는다 (C-05 / AC-11 — 변경의 성격을 판정하지 않는다)";
    // The held result lists the normalised path with forward slashes, not the spelling of the
    // request.
    EXPECT_EQ(write("test\\a_test.src", "new"), FileEditResult(FileEditHeldForApproval{{"test/a_test.src"}, reason}));
    EXPECT_EQ(apply(DeleteFileOperation{"test/a_test.src"}), FileEditResult(FileEditHeldForApproval{{"test/a_test.src"}, reason}));
    EXPECT_EQ(workspace.read("test/a_test.src"), "old");
    EXPECT_EQ(edits(write("test/b_test.src", "new")).size(), 1);
    // Moving an ordinary file into test/ adds a test file and changes no existing one, so no
    // approval is needed.
    workspace.write("lib/a.src", "a");
    EXPECT_EQ(edits(apply(RenameFileOperation{"lib/a.src", "test/moved.src"})).size(), 1);
}

TEST_F(FileWorkspaceGateTest, AFailedMutationIsReconciledAtOnceAndBlocksNothing)
{
    // A regular file sits where a/b.txt needs a folder, so the operation passes the checks and
    // fails only while it is being carried out.
    workspace.write("a", "a regular file");
    const ReplaceFailure failure = expectFailure<ReplaceFailure>(gate->apply(WriteFileOperation{"a/b.txt", "b"}, task("t7")));
    EXPECT_EQ(failure.kind(), ReplaceFailureKind::conflict);
    // A conflict is not worth repeating, so the gate gives up after a single attempt.
    EXPECT_EQ(failure.attempts(), 1);
    EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());
    EXPECT_TRUE(taskChainIds(workspace.root(), "t7").isEmpty());
    // The same path fails the same way again instead of being recovery-pending.
    expectFailure<ReplaceFailure>(gate->apply(WriteFileOperation{"a/b.txt", "b"}, task("t7")));
    // Sequence number 0 is still free, since neither failed commit filed a record.
    EXPECT_EQ(edits(write("c.txt", "c"))[0].snapshotId, "t7-0");
}

TEST_F(FileWorkspaceGateTest, ARenameTargetCreatedBehindTheCheckIsAConflictAndStaysIntact)
{
    workspace.write("a.txt", "a");
    gate.reset();
    // The hook runs after the target was found free and before the move, so only a move that
    // refuses to overwrite can keep the other program's bytes.
    auto racing = makeGate(workspace.root(), false, [&](GateCommitStep step, int) {
        if (step == GateCommitStep::journalWritten)
            workspace.write("b.txt", "another program's");
    });
    const ReplaceFailure failure = expectFailure<ReplaceFailure>(racing->apply(RenameFileOperation{"a.txt", "b.txt"}, task("t7")));
    EXPECT_EQ(failure.kind(), ReplaceFailureKind::conflict);
    EXPECT_EQ(workspace.read("b.txt"), "another program's");
    EXPECT_EQ(workspace.read("a.txt"), "a");
    // Nothing is filed; with a file at the target the disk shows neither side of the rename, so the
    // journal stays unsettled and blocks the paths until a person sorts them out.
    EXPECT_TRUE(taskChainIds(workspace.root(), "t7").isEmpty());
    EXPECT_EQ(writeJournals(workspace.root()).size(), 1);
    EXPECT_EQ(std::get<FileEditConflict>(runTask(racing->apply(WriteFileOperation{"b.txt", "x"}, task("t7")))).kind,
              FileEditConflictKind::recoveryPending);
}

TEST_F(FileWorkspaceGateTest, ProgrammingErrorsOfTheContextAreRaisedBeforeAnythingIsWritten)
{
    // The slash makes the task id unfit for use, and the error names the parameter. It is raised
    // before the history folder exists, so nothing needs undoing.
    const auto unsafe = expectFailure<InvalidArgumentError>(gate->apply(WriteFileOperation{"a.txt", "a"}, task("a/b")));
    EXPECT_EQ(unsafe.name(), "taskId");
    EXPECT_FALSE(workspace.exists("a.txt"));
    EXPECT_FALSE(QFileInfo::exists(VarnelLayout(workspace.root()).historyDir()));

    // Attempt 2 is filed first; going back to attempt 1 within the same task is then refused,
    // which keeps attempts from falling as sequence numbers rise.
    runTask(gate->apply(WriteFileOperation{"a.txt", "a"}, task("t7", 2)));
    const auto older = expectFailure<InvalidArgumentError>(gate->apply(WriteFileOperation{"a.txt", "b"}, task("t7", 1)));
    EXPECT_EQ(older.name(), "attemptNo");
    EXPECT_EQ(older.value(), "1");
    EXPECT_EQ(older.message(), "직전 스냅샷의 attempt(2)보다 작다 — 순번은 시도를 가로질러 단조 증가한다");
    EXPECT_EQ(workspace.read("a.txt"), "a");
}

TEST_F(FileWorkspaceGateTest, UnjudgeableJournalsAndPendingRollbacksBlockTheirPaths)
{
    const VarnelLayout layout(workspace.root());
    fileChain("t7", 4);
    // Neither the "before" nor the "after" of the journal planted below, so the gate cannot tell
    // whether that change took place.
    workspace.write("j.txt", "a third content");
    workspace.write("both.txt", "b");
    // One journal covers both files. both.txt still holds its before-state, but the unclear j.txt
    // keeps the whole journal open.
    runTask(WriteJournalStore(layout).write(WriteJournal(
        "w-1-1", "t7", 0, nowTimestamp(),
        {makeRecord("t7", 5, "j.txt", QByteArray("before"), QByteArray("after")),
         makeRecord("t7", 6, "both.txt", QByteArray("b"), QByteArray("b2"))})));
    // Writes a rollback journal by hand, one item for each path. Paths go into the JSON as they
    // are, so they must not contain characters that need escaping.
    const auto rollback = [&](const QString& opId, const QList<QString>& paths) {
        QByteArray items;
        for (const QString& path : paths)
            items += (items.isEmpty() ? "" : ",") + QStringLiteral(R"({"path":"%1","expected":null,"target":null,"staging":null})").arg(path).toUtf8();
        posix::createDirectories(layout.journalDir());
        posix::writeFileSynced(layout.journalDir() + "/" + opId + ".json",
                               R"({"v":1,"op_id":")" + opId.toUtf8() + R"(","task_id":"r","query":"q","created_at":"2025-03-01T09:30:05.120","items":[)"
                                   + items + "]}");
    };
    rollback("op1", {"both.txt", "shared.txt"});
    // Overlaps with op1 on shared.txt, which stays with op1, while own.txt has to be blocked on
    // behalf of op2.
    rollback("op2", {"shared.txt", "own.txt"});
    workspace.write("test/t.src", "t");
    rollback("op3", {"test/t.src"});

    EXPECT_EQ(write("j.txt", "x"),
              FileEditResult(FileEditConflict{FileEditConflictKind::recoveryPending,
                                              "j.txt — 재기동 복구가 판정하지 못한 쓰기 저널이 남아 있다 (recovery_pending, DD-26). abandonWriteJournal 로 풀 수 있다",
                                              "j.txt"}));
    // The rollback check comes first; a later journal sharing a path still reserves its own paths.
    EXPECT_EQ(write("both.txt", "x"),
              FileEditResult(FileEditConflict{FileEditConflictKind::rollbackInProgress,
                                              "both.txt — 롤백 op1 의 배타 구간에 걸려 있다 (rollback_in_progress, DD-11 8단계)", "both.txt"}));
    // Field 3, counted from 0, is the operation id: "shared.txt", "—", "롤백", "op1". Comparing just
    // that word shows which rollback holds the path.
    EXPECT_EQ(std::get<FileEditConflict>(write("shared.txt", "x")).message.section(' ', 3, 3), "op1");
    EXPECT_EQ(std::get<FileEditConflict>(write("own.txt", "x")).message.section(' ', 3, 3), "op2");
    // A changed existing test file is held before its path is judged.
    EXPECT_TRUE(std::holds_alternative<FileEditHeldForApproval>(write("test/t.src", "x")));
    // The refused writes left no journal of their own, and the planted one was neither settled nor
    // dropped.
    EXPECT_EQ(writeJournals(workspace.root()), QStringList{"w-1-1.json"});
    EXPECT_EQ(workspace.read("j.txt"), "a third content");
}

TEST_F(FileWorkspaceGateTest, SequenceNumbersOfAnUnsettledJournalAreNotHandedOutAgain)
{
    fileChain("t7", 4);
    workspace.write("j.txt", "a third content");
    const SnapshotRecord pending = makeRecord("t7", 5, "j.txt", QByteArray("before"), QByteArray("after"));
    runTask(WriteJournalStore(VarnelLayout(workspace.root())).write(WriteJournal("w-1-1", "t7", 0, nowTimestamp(), {pending})));

    // The chain ends at 4, but the open journal already claims 5. Giving out 5 again would leave
    // two records with the same id once that journal is settled.
    EXPECT_EQ(edits(write("other.txt", "o"))[0].snapshotId, "t7-6");

    // The person restores the journal's after-state; the next gate settles it under its own id.
    workspace.write("j.txt", "after");
    gate.reset();
    auto next = makeGate(workspace.root());
    // By now 5 belongs to the settled journal and 6 to other.txt, so this write gets 7. It also
    // shows that j.txt is no longer blocked.
    EXPECT_EQ(edits(runTask(next->apply(WriteFileOperation{"j.txt", "later"}, task("t7"))))[0].snapshotId, "t7-7");
    // t7-5 was filed after t7-6, yet the chain reads back in sequence order.
    EXPECT_EQ(taskChainIds(workspace.root(), "t7"), (QList<QString>{"t7-4", "t7-5", "t7-6", "t7-7"}));
    EXPECT_EQ(pathChainIds(workspace.root(), "j.txt"), (QList<QString>{"t7-5", "t7-7"}));
    EXPECT_EQ(pathChainIds(workspace.root(), "other.txt"), QList<QString>{"t7-6"});
    runTask(next->settle());
    EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());
}

TEST_F(FileWorkspaceGateTest, OperationsRunOneAtATimeAndAFailureDoesNotBlockTheQueue)
{
    Completer<> release;
    QList<QString> order;
    const auto scenario = [&]() -> QCoro::Task<void> {
        // Occupies the serial section until the test releases it, which makes the overlap certain
        // without relying on timing.
        auto blocker = gate->runSerially<void>([&]() -> QCoro::Task<void> {
            order.append("first runs");
            co_await release.future();
            throw StateError("first fails");
        });
        auto queued = gate->apply(WriteFileOperation{"a.txt", "a"}, task("t7"));
        // The apply has been issued, but the first operation is still waiting, so the file must
        // not exist yet.
        order.append(workspace.exists("a.txt") ? "second ran early" : "second waits");
        release.complete();
        try {
            // The failure reaches only the one who awaits this operation; the queued apply below
            // goes on as if the first had succeeded.
            co_await std::move(blocker);
        } catch (const StateError& e) {
            order.append(e.message());
        }
        co_await std::move(queued);
        order.append(workspace.exists("a.txt") ? "second ran" : "second lost");
    };
    runTask(scenario());
    EXPECT_EQ(order, (QList<QString>{"first runs", "second waits", "first fails", "second ran"}));
}

TEST_F(FileWorkspaceGateTest, AFailedFirstUsePreparationFailsTheOperationAndIsTriedAgain)
{
    // A file where the journal folder belongs makes the journal scan fail.
    const VarnelLayout layout(workspace.root());
    posix::createDirectories(layout.journalDir());
    posix::writeFileSynced(layout.writeJournalDir(), "not a folder");
    // Preparation happens on first use, so the error surfaces from an ordinary write and not from
    // creating the gate, and the write itself must not go ahead.
    expectFailure<FileSystemError>(gate->apply(WriteFileOperation{"a.txt", "a"}, task("t7")));
    EXPECT_FALSE(workspace.exists("a.txt"));

    // The stray file has to go before the store can put a journal in a folder of that name. The
    // same gate is kept, so the next write proves that the failed preparation was not remembered.
    QFile::remove(layout.writeJournalDir());
    workspace.write("b.txt", "b");
    // The disk still holds "b", the record's before-state. Unlike an unclear journal, this one is
    // dropped and its number 0 becomes free again.
    runTask(WriteJournalStore(layout).write(
        WriteJournal("w-1-1", "t7", 0, nowTimestamp(), {makeRecord("t7", 0, "b.txt", QByteArray("b"), QByteArray("b2"))})));
    // The retried preparation replays the journal: the change never happened, so it is dropped.
    EXPECT_EQ(edits(write("b.txt", "b3"))[0].snapshotId, "t7-0");
    // Flushes the records of the last commit, so its own journal goes too and an empty list shows
    // that neither journal is left.
    runTask(gate->settle());
    EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());
}
