/*
 * Runs the explorer against files on disk: loading the tree, placing, moving, renaming and adding
 * entries, and the index for finding files by name. A test writes its files, opens the tree, runs
 * one action to its end and compares the rows, the notice, the disk and often the open buffers.
 * Failures are expected as a notice with its error flag set, after which fileActionBusy() must be
 * false again. Completers hold a step halfway where the state in between matters, and advance()
 * moves the time that the time-outs and the folder watch go by.
 */
#include "varnel/tests/workbench/workbench_explorer_fixture.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace varnel::app::workbench_testing {
namespace {

using varnel::testing::runTask;
using Position = vexa_core::CoreTreeDropPosition;

TEST_F(WorkbenchExplorerTest, AReadPastFifteenSecondsShowsTheTimeOutUntilItCompletes)
{
    initRepository();
    Completer<> hold;
    // Has to be set before the tree is opened, as it catches the next probe. The read then hangs,
    // which is why openTree() is told not to wait.
    registryLauncher->holdNextProbe = hold;
    openTree(false);
    ASSERT_TRUE(pumpUntil([&] { return registryLauncher->probes == 1; }));

    // One millisecond short of the limit. 14999 and 1 make the 15000 at which the message must
    // appear.
    advance(14999);
    EXPECT_EQ(bench->treeError(), std::nullopt);
    advance(1);
    EXPECT_EQ(bench->treeError(), QStringLiteral("15초 안에 읽기를 마치지 못했습니다"));
    EXPECT_EQ(bench->outline(), nullptr);

    // The time-out only reports and does not give the read up: once the probe answers, the result
    // is still taken and the error goes away.
    hold.complete();
    ASSERT_TRUE(pumpUntil([&] { return bench->treeLoaded() && !bench->gitLoading(); }));
    EXPECT_EQ(bench->treeError(), std::nullopt);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral(".git"), QStringLiteral("lib"), QStringLiteral("a.txt")}));
}

TEST_F(WorkbenchExplorerTest, ARetryWhileTheOlderReadRunsMakesItsResultsVoid)
{
    initRepository();
    Completer<> hold;
    registryLauncher->holdNextProbe = hold;
    openTree(false);
    ASSERT_TRUE(pumpUntil([&] { return registryLauncher->probes == 1; }));

    // Only the next probe was held, so the one of this retry runs freely and its tree is shown
    // while the first read still hangs.
    bench->retryTreeLoad();
    treeRead();
    const std::shared_ptr<ui::VarnelTreeOutline> shown = bench->outline();
    // A marker for the older read: it is on disk before that read goes on, so it would turn up in
    // the rows if the late result were used.
    workspace.write(QStringLiteral("late.txt"), "late\n");
    hold.complete();
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(200));
    // Compares the pointers, so even a new outline with the same rows would fail.
    EXPECT_EQ(bench->outline(), shown);
    EXPECT_FALSE(rows().contains(QStringLiteral("late.txt")));
    // Neither load's time-out fires any more.
    advance(20000);
    EXPECT_EQ(bench->treeError(), std::nullopt);
}

TEST_F(WorkbenchExplorerTest, TheTreeOfARepositoryListsWhatGitKeepsWithItsBadgesAndOrder)
{
    initRepository();
    // The two patterns cover build/out.o and trace.log, so neither may appear in the rows.
    workspace.write(QStringLiteral(".gitignore"), "build/\n*.log\n");
    workspace.write(QStringLiteral("build/out.o"), "o");
    workspace.write(QStringLiteral("trace.log"), "log");
    workspace.write(QStringLiteral("clean/kept.txt"), "kept\n");
    toolchain::testing::runGit(workspace.root(), {QStringLiteral("add"), QStringLiteral(".")});
    toolchain::testing::runGit(workspace.root(), {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("more")});
    // Written after the commit, so this is the one file that differs from what git has. It gives
    // lib its dot and leaves clean without a badge.
    workspace.write(QStringLiteral("lib/deep.txt"), "changed\n");
    openTree();

    // The ignore rules hide what git ignores; the repository's own folder is no ignored entry.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral(".git"), QStringLiteral("clean"), QStringLiteral("lib"), QStringLiteral(".gitignore"),
                                   QStringLiteral("a.txt")}));
    EXPECT_FALSE(bench->ignoreFallback());

    // Badges: the changed file, the dot on its folder, nothing on a folder without changes.
    struct Case {
        QString path;
        ui::VarnelNodeKind kind;
        VarnelTreeBadge badge;
    };
    const QList<Case> cases{
        {QStringLiteral("lib/deep.txt"), ui::VarnelNodeKind::file, {.status = ui::VarnelChangeStatus::modified}},
        {QStringLiteral("lib"), ui::VarnelNodeKind::directory, {.status = ui::VarnelChangeStatus::none, .dot = true}},
        {QStringLiteral("clean"), ui::VarnelNodeKind::directory, {}},
        {QStringLiteral("a.txt"), ui::VarnelNodeKind::file, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bench->treeBadge(node(c.path, c.kind)), c.badge) << c.path.toStdString();

    // A custom order survives a rebuild and a new tree load.
    runTask(bench->placeTreeNode(node(QStringLiteral("a.txt")),
                                 placement(node(QStringLiteral("clean"), ui::VarnelNodeKind::directory), rootNode(), Position::before)));
    // a.txt was placed before clean, so it now stands between two folders although files come
    // after folders by default. The rows that were not moved keep their order.
    const QStringList ordered{QStringLiteral(".git"), QStringLiteral("a.txt"), QStringLiteral("clean"), QStringLiteral("lib"), QStringLiteral(".gitignore")};
    EXPECT_EQ(rows(), ordered);
    // Refreshing and loading anew are two different ways to a new outline, and both have to apply
    // the stored order.
    runTask(bench->refreshExplorer());
    EXPECT_EQ(rows(), ordered);
    bench->retryTreeLoad();
    ASSERT_TRUE(pumpUntil([&] { return bench->outline() && rows() == ordered; }));
}

TEST_F(WorkbenchExplorerTest, AFolderThatCannotBeListedIsOneUnreadableNode)
{
    workspace.write(QStringLiteral("locked/f.txt"), "f");
    workspace.write(QStringLiteral("gone/f.txt"), "f");
    openTree();
    // Removed after the tree was read, so the outline still knows a folder that can no longer be
    // listed.
    QDir(workspace.path(QStringLiteral("gone"))).removeRecursively();
    QStringList folders{QStringLiteral("gone")};
    // The superuser can list a folder whatever its permission bits say, so the locked folder is
    // tried only for other users.
    const bool permissionsBind = ::geteuid() != 0;
    if (permissionsBind) {
        ::chmod(QFile::encodeName(workspace.path(QStringLiteral("locked"))).constData(), 0);
        folders.append(QStringLiteral("locked"));
    }
    for (const QString& folder : folders) {
        const QList<ui::VarnelTreeNode> children = runTask(bench->loadTreeChildren(folder));
        // A single unreadable node stands for the failure. An empty list would look like a folder
        // with nothing in it.
        ASSERT_EQ(children.size(), 1) << folder.toStdString();
        EXPECT_EQ(children.first().kind, ui::VarnelNodeKind::unreadable) << folder.toStdString();
    }
    // The permissions are put back so that the folder can be removed with the rest of the
    // workspace.
    if (permissionsBind)
        ::chmod(QFile::encodeName(workspace.path(QStringLiteral("locked"))).constData(), 0700);
}

TEST_F(WorkbenchExplorerTest, ThePlacementRuleRefusesWhatCannotBePlaced)
{
    workspace.write(QStringLiteral("src/a.txt"), "a");
    workspace.write(QStringLiteral("src/b.txt"), "b");
    workspace.write(QStringLiteral("docs/c.txt"), "c");
    workspace.write(QStringLiteral("top.txt"), "t");
    openTree();
    const ui::VarnelTreeNode src = node(QStringLiteral("src"), ui::VarnelNodeKind::directory);
    const ui::VarnelTreeNode docs = node(QStringLiteral("docs"), ui::VarnelNodeKind::directory);
    const ui::VarnelTreeNode a = node(QStringLiteral("src/a.txt"));
    const ui::VarnelTreeNode b = node(QStringLiteral("src/b.txt"));
    // Made by hand with nothing on disk behind it. The kind alone is enough for the rule to refuse
    // it.
    const ui::VarnelTreeNode unreadable = node(QStringLiteral("docs/x"), ui::VarnelNodeKind::unreadable);
    struct Case {
        const char* what;
        ui::VarnelTreeNode dragged;
        ui::VarnelTreePlacement target;
        bool allowed;
    };
    // A placement names a row, the folder that receives, and the position at that row. In the
    // sixth case the row b.txt lies in src while the folder is given as docs, so the two
    // contradict each other. The first six are refused and the last three allowed.
    const QList<Case> cases{
        {"the root", rootNode(), placement(docs, docs, Position::inside), false},
        {"onto its own row", a, placement(a, src, Position::after), false},
        {"onto an unreadable row", a, placement(unreadable, docs, Position::after), false},
        {"an unreadable node", unreadable, placement(a, src, Position::after), false},
        {"into a file", a, placement(b, b, Position::inside), false},
        {"into a folder the position does not name", a, placement(b, docs, Position::after), false},
        {"beside a sibling", a, placement(b, src, Position::after), true},
        {"into another folder", a, placement(docs, docs, Position::inside), true},
        {"beside a top-level row", a, placement(node(QStringLiteral("top.txt")), rootNode(), Position::before), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bench->canPlaceNode(c.dragged, c.target), c.allowed) << c.what;

    // While another action runs, nothing is placed.
    opened();
    openDocument(QStringLiteral("docs/c.txt"), "c");
    Completer<> hold;
    // Renaming an open document asks the history handoff first, so holding that keeps the file
    // action running.
    handoff.hold = hold;
    bool renamed = false;
    // The coroutine gets what it needs as parameters, which are copied into its frame. Captures
    // would belong to the lambda object, and that is gone while the coroutine is still waiting.
    detach([](VarnelWorkbenchState* state, ui::VarnelTreeNode renaming, bool* done) -> QCoro::Task<void> {
        co_await state->renameTreeNode(renaming, QStringLiteral("d.txt"));
        *done = true;
    }(bench.get(), node(QStringLiteral("docs/c.txt")), &renamed), QStringLiteral("a held rename"));
    ASSERT_TRUE(bench->fileActionBusy());
    EXPECT_FALSE(bench->canPlaceNode(a, placement(b, src, Position::after)));
    // The action has to refuse for itself as well and not rely on callers having asked
    // canPlaceNode() first, so a.txt stays where it is.
    runTask(bench->placeTreeNode(a, placement(docs, docs, Position::inside)));
    EXPECT_TRUE(workspace.exists(QStringLiteral("src/a.txt")));
    hold.complete();
    ASSERT_TRUE(pumpUntil([&] { return renamed; }));
    EXPECT_FALSE(bench->fileActionBusy());
    EXPECT_TRUE(workspace.exists(QStringLiteral("docs/d.txt")));
}

TEST_F(WorkbenchExplorerTest, WithoutAnOrderStoreNothingCanBePlaced)
{
    // Has to come before openTree(), since the workbench takes up its order store on opening.
    withoutPreferences();
    workspace.write(QStringLiteral("src/a.txt"), "a");
    workspace.write(QStringLiteral("src/b.txt"), "b");
    openTree();
    EXPECT_EQ(bench->treeOrder(), nullptr);
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("파일 순서를 저장할 수 없습니다"));
    const ui::VarnelTreeNode src = node(QStringLiteral("src"), ui::VarnelNodeKind::directory);
    const ui::VarnelTreePlacement beside = placement(node(QStringLiteral("src/b.txt")), src, Position::after);
    EXPECT_FALSE(bench->canPlaceNode(node(QStringLiteral("src/a.txt")), beside));
    // Called in spite of the refusal above. It must change nothing and leave the error notice
    // standing.
    runTask(bench->placeTreeNode(node(QStringLiteral("src/a.txt")), beside));
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("파일 순서를 저장할 수 없습니다"));
    EXPECT_TRUE(bench->explorerNoticeIsError());
}

TEST_F(WorkbenchExplorerTest, AReorderWithinOneFolderChangesOnlyTheOrder)
{
    workspace.write(QStringLiteral("src/a.txt"), "a");
    workspace.write(QStringLiteral("src/b.txt"), "b");
    openTree();
    opened();
    // Open on purpose: a reorder moves no file, so the path of this document must stay the same
    // and no history may be handed over.
    const auto document = openDocument(QStringLiteral("src/a.txt"), "a");
    runTask(bench->placeTreeNode(node(QStringLiteral("src/b.txt")), placement(node(QStringLiteral("src/a.txt")),
                                                                                node(QStringLiteral("src"), ui::VarnelNodeKind::directory),
                                                                                Position::before)));
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("b.txt → src 순서 변경됨"));
    EXPECT_FALSE(bench->explorerNoticeIsError());
    EXPECT_FALSE(bench->fileActionBusy());
    EXPECT_TRUE(workspace.exists(QStringLiteral("src/a.txt")));
    EXPECT_TRUE(workspace.exists(QStringLiteral("src/b.txt")));
    EXPECT_EQ(bench->buffers()->openPathKeys(), QList<QString>{QStringLiteral("src/a.txt")});
    EXPECT_TRUE(handoff.requests.isEmpty());
    // By name a.txt would come first. The stored order now puts b.txt before it.
    EXPECT_EQ(runTask(bench->loadTreeChildren(QStringLiteral("src"))),
              (QList<ui::VarnelTreeNode>{node(QStringLiteral("src/b.txt")), node(QStringLiteral("src/a.txt"))}));
}

// One move has to reach four places: the disk, the open buffer, the editor history and the
// selection. All of them must end up at docs/a.txt.
TEST_F(WorkbenchExplorerTest, AMoveIntoAnotherFolderMovesTheFileAndTheEditorFollows)
{
    workspace.write(QStringLiteral("docs/c.txt"), "c");
    openTree();
    opened();
    openDocument(QStringLiteral("src/a.txt"), "a");
    bench->onNodeSelected(node(QStringLiteral("src/a.txt")));
    const ui::VarnelTreeNode docs = node(QStringLiteral("docs"), ui::VarnelNodeKind::directory);
    runTask(bench->placeTreeNode(node(QStringLiteral("src/a.txt")), placement(docs, docs, Position::inside)));

    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("a.txt → docs 이동됨"));
    EXPECT_FALSE(bench->explorerNoticeIsError());
    EXPECT_FALSE(workspace.exists(QStringLiteral("src/a.txt")));
    EXPECT_EQ(workspace.read(QStringLiteral("docs/a.txt")), "a");
    EXPECT_EQ(bench->buffers()->openPathKeys(), QList<QString>{QStringLiteral("docs/a.txt")});
    // The handoff gets the old and the new path together, so the history can follow the document.
    EXPECT_EQ(handoff.requests, (QList<std::pair<QString, QString>>{{QStringLiteral("src/a.txt"), QStringLiteral("docs/a.txt")}}));
    EXPECT_EQ(bench->selectedPath(), QStringLiteral("docs/a.txt"));
    // The receiving folder is revealed, with the moved file first in its order.
    EXPECT_TRUE(bench->outline()->expandedPaths().contains(QStringLiteral("docs")));
    // By name a.txt comes before c.txt anyway, and the moved file must also be first in the stored
    // order.
    EXPECT_EQ(runTask(bench->loadTreeChildren(QStringLiteral("docs"))).first(), node(QStringLiteral("docs/a.txt")));
}

TEST_F(WorkbenchExplorerTest, AnOrderThePreferencesRefuseIsReportedAfterTheFileSystemChanged)
{
    workspace.write(QStringLiteral("src/a.txt"), "a");
    workspace.write(QStringLiteral("src/b.txt"), "b");
    workspace.write(QStringLiteral("docs/c.txt"), "c");
    openTree();
    // A stored order, so that renaming has an entry to follow.
    const ui::VarnelTreeNode src = node(QStringLiteral("src"), ui::VarnelNodeKind::directory);
    runTask(bench->placeTreeNode(node(QStringLiteral("src/b.txt")), placement(node(QStringLiteral("src/a.txt")), src, Position::before)));
    ASSERT_FALSE(bench->explorerNoticeIsError());
    // Refused only from here on, so the first order has been stored and there is an entry that the
    // rename has to carry over.
    preferences->refuseWrites = true;

    // Nothing but the order was to change, so the notice speaks of the order alone. The move and
    // the rename below have already changed the disk and say so.
    runTask(bench->placeTreeNode(node(QStringLiteral("src/a.txt")), placement(node(QStringLiteral("src/b.txt")), src, Position::before)));
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("파일 순서를 저장하지 못했습니다"));
    EXPECT_TRUE(bench->explorerNoticeIsError());

    const ui::VarnelTreeNode docs = node(QStringLiteral("docs"), ui::VarnelNodeKind::directory);
    runTask(bench->placeTreeNode(node(QStringLiteral("src/a.txt")), placement(docs, docs, Position::inside)));
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("파일 이동은 완료됐지만 순서를 저장하지 못했습니다"));
    // The move is not taken back when its order cannot be stored. Only the notice tells of the
    // part that failed.
    EXPECT_TRUE(workspace.exists(QStringLiteral("docs/a.txt")));

    runTask(bench->renameTreeNode(node(QStringLiteral("src/b.txt")), QStringLiteral("bb.txt")));
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("이름은 바뀌었지만 파일 순서를 저장하지 못했습니다"));
    EXPECT_TRUE(workspace.exists(QStringLiteral("src/bb.txt")));
    EXPECT_FALSE(bench->fileActionBusy());
}

TEST_F(WorkbenchExplorerTest, AMoveWhoseSourceListingChangedMeanwhileIsRefused)
{
    workspace.write(QStringLiteral("src/a.txt"), "a");
    workspace.write(QStringLiteral("src/b.txt"), "b");
    workspace.write(QStringLiteral("docs/c.txt"), "c");
    openTree();
    // Deleted behind the outline, which still offers the node. The action has to look at the
    // folder again and not trust the rows.
    QFile::remove(workspace.path(QStringLiteral("src/a.txt")));
    const ui::VarnelTreeNode docs = node(QStringLiteral("docs"), ui::VarnelNodeKind::directory);
    runTask(bench->placeTreeNode(node(QStringLiteral("src/a.txt")), placement(docs, docs, Position::inside)));
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("파일 목록이 변경됐습니다. 다시 시도해 주세요"));
    EXPECT_TRUE(bench->explorerNoticeIsError());
    EXPECT_FALSE(bench->fileActionBusy());
    // The same for an anchor that left the receiving folder.
    QFile::remove(workspace.path(QStringLiteral("docs/c.txt")));
    // Here the file to move is still there, but the row it should stand after is gone. It has to
    // stay in src and not land somewhere else in docs.
    runTask(bench->placeTreeNode(node(QStringLiteral("src/b.txt")), placement(node(QStringLiteral("docs/c.txt")), docs, Position::after)));
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("파일 목록이 변경됐습니다. 다시 시도해 주세요"));
    EXPECT_TRUE(workspace.exists(QStringLiteral("src/b.txt")));
}

TEST_F(WorkbenchExplorerTest, RenamingAFolderCarriesEveryOpenDocumentAndReRootsTheSelection)
{
    workspace.write(QStringLiteral("other.txt"), "o");
    openTree();
    opened();
    openDocument(QStringLiteral("src/a.txt"), "a");
    openDocument(QStringLiteral("src/deep/b.txt"), "b");
    // Begins with the letters src but does not lie in that folder. Comparing paths without the
    // slash would wrongly carry it along.
    openDocument(QStringLiteral("srcx.txt"), "x");
    bench->onNodeSelected(node(QStringLiteral("src/deep/b.txt")));
    runTask(bench->renameTreeNode(node(QStringLiteral("src"), ui::VarnelNodeKind::directory), QStringLiteral("lib")));

    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("src → lib 이름 바뀜"));
    EXPECT_FALSE(bench->explorerNoticeIsError());
    // One request for each document below the folder, and none for srcx.txt.
    EXPECT_EQ(handoff.requests, (QList<std::pair<QString, QString>>{{QStringLiteral("src/a.txt"), QStringLiteral("lib/a.txt")},
                                                                   {QStringLiteral("src/deep/b.txt"), QStringLiteral("lib/deep/b.txt")}}));
    // Both were asked while the folder still had its old name.
    EXPECT_EQ(handoff.sourceExisted, (QList<bool>{true, true}));
    const QList<QString> open = bench->buffers()->openPathKeys();
    // Compared as sets, as the order of the open paths does not matter here.
    EXPECT_EQ(QSet<QString>(open.begin(), open.end()),
              (QSet<QString>{QStringLiteral("lib/a.txt"), QStringLiteral("lib/deep/b.txt"), QStringLiteral("srcx.txt")}));
    EXPECT_EQ(bench->selectedPath(), QStringLiteral("lib/deep/b.txt"));
    EXPECT_TRUE(workspace.exists(QStringLiteral("lib/deep/b.txt")));
}

TEST_F(WorkbenchExplorerTest, ANameTheWriterRefusesIsReportedWithItsMessage)
{
    workspace.write(QStringLiteral("a.txt"), "a");
    workspace.write(QStringLiteral("b.txt"), "b");
    openTree();
    // A name with a slash, a name that is already taken and the parent folder: three different
    // reasons for a refusal.
    for (const QString& name : {QStringLiteral("x/y.txt"), QStringLiteral("b.txt"), QStringLiteral("..")}) {
        // Asks the writer directly for its refusal, so the expected notice uses the writer's own
        // words. The refusal leaves a.txt in place, so the workbench can then try the same rename.
        workspace::HumanEditWriter probe(workspace.root());
        const core::HumanFileMutationResult expected = runTask(probe.renameEntry(QStringLiteral("a.txt"), name));
        ASSERT_TRUE(std::holds_alternative<core::HumanFileMutationRejected>(expected)) << name.toStdString();
        runTask(bench->renameTreeNode(node(QStringLiteral("a.txt")), name));
        EXPECT_EQ(bench->explorerNotice(),
                  QStringLiteral("이름을 바꾸지 못했습니다: ") + std::get<core::HumanFileMutationRejected>(expected).message)
            << name.toStdString();
        EXPECT_TRUE(bench->explorerNoticeIsError());
        EXPECT_FALSE(bench->fileActionBusy());
        EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "a");
    }
}

TEST_F(WorkbenchExplorerTest, AddingFilesReportsWhatWasAddedAndWhatFailed)
{
    workspace.write(QStringLiteral("in/taken.txt"), "old");
    openTree();
    const ui::VarnelTreeNode in = node(QStringLiteral("in"), ui::VarnelNodeKind::directory);
    // The name in the middle is taken, so the files after a failure must still be added. That
    // makes two added and one failed.
    runTask(bench->addFiles({outside("one.txt", "1"), outside("taken.txt", "new"), outside("two.txt", "2")},
                            placement(in, in, Position::inside)));

    workspace::HumanEditWriter probe(workspace.root());
    // Brings out the same refusal once more to get its message. It must not write either, so the
    // old content is still there below.
    const auto refusal = runTask(probe.importBytes(QStringLiteral("in"), QStringLiteral("taken.txt"), "new"));
    ASSERT_TRUE(std::holds_alternative<core::HumanFileMutationRejected>(refusal));
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("2개 추가, 1개 실패 — taken.txt: ")
                                           + std::get<core::HumanFileMutationRejected>(refusal).message);
    EXPECT_TRUE(bench->explorerNoticeIsError());
    EXPECT_FALSE(bench->fileActionBusy());
    EXPECT_EQ(workspace.read(QStringLiteral("in/one.txt")), "1");
    EXPECT_EQ(workspace.read(QStringLiteral("in/taken.txt")), "old");
    // The added files come first, in the order they were given, and the file that was there before
    // follows.
    EXPECT_EQ(runTask(bench->loadTreeChildren(QStringLiteral("in"))),
              (QList<ui::VarnelTreeNode>{node(QStringLiteral("in/one.txt")), node(QStringLiteral("in/two.txt")),
                                         node(QStringLiteral("in/taken.txt"))}));

    // All added: the folder's name and the count.
    runTask(bench->addFiles({outside("three.txt", "3")}, placement(rootNode(), rootNode(), Position::inside)));
    // The root has no name of its own in the notice, so it is called the workspace.
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("워크스페이스에 1개 파일 추가됨"));
    EXPECT_FALSE(bench->explorerNoticeIsError());

    // A file row receives nothing.
    const ui::VarnelTreeNode file = node(QStringLiteral("in/one.txt"));
    // A placement inside a file names no folder, so it is refused before anything is written.
    runTask(bench->addFiles({outside("four.txt", "4")}, placement(file, file, Position::inside)));
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("이 폴더에는 파일을 추가할 수 없습니다"));
    EXPECT_FALSE(workspace.exists(QStringLiteral("in/one.txt/four.txt")));

    // A file that cannot be read.
    runTask(bench->addFiles({vexa_kit::FileDropItem{.path = outsideFolder.filePath(QStringLiteral("missing.txt")),
                                                    .mimeType = QString(), .name = QStringLiteral("missing.txt")}},
                            placement(in, in, Position::inside)));
    // A source that cannot be read is counted like a refused write, and the notice appears even
    // though nothing was added.
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("0개 추가, 1개 실패 — missing.txt: 파일을 읽지 못했습니다"));
}

TEST_F(WorkbenchExplorerTest, WithoutAnOrderStoreAddedFilesReportTheUnsavedOrder)
{
    withoutPreferences();
    openTree();
    runTask(bench->addFiles({outside("one.txt", "1"), outside("two.txt", "2")}, placement(rootNode(), rootNode(), Position::inside)));
    // Both files were written. The one failure in the count is the order that could not be stored,
    // so the files must still be on disk and in the rows.
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("2개 추가, 1개 실패 — 파일 순서를 저장하지 못했습니다"));
    EXPECT_TRUE(bench->explorerNoticeIsError());
    EXPECT_TRUE(workspace.exists(QStringLiteral("one.txt")));
    EXPECT_TRUE(workspace.exists(QStringLiteral("two.txt")));
    EXPECT_TRUE(rows().contains(QStringLiteral("two.txt")));
}

TEST_F(WorkbenchExplorerTest, PickedFilesGoNextToTheSelectedFileAndAFailingPickerIsReported)
{
    workspace.write(QStringLiteral("src/a.txt"), "a");
    workspace.write(QStringLiteral("src/z.txt"), "z");
    openTree();
    expand(QStringLiteral("src"));
    bench->onNodeSelected(node(QStringLiteral("src/a.txt")));
    picker.answer = QStringList{outside("picked.txt", "p").path};
    runTask(bench->pickExplorerFiles());
    // The picker starts in the folder of the selected file, given as a full path.
    EXPECT_EQ(picker.startFolders, QStringList{workspace.path(QStringLiteral("src"))});
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("src에 1개 파일 추가됨"));
    // The picked file stands right after the selected one and before z.txt.
    EXPECT_EQ(runTask(bench->loadTreeChildren(QStringLiteral("src"))),
              (QList<ui::VarnelTreeNode>{node(QStringLiteral("src/a.txt")), node(QStringLiteral("src/picked.txt")),
                                         node(QStringLiteral("src/z.txt"))}));

    // A picker that throws must not leave the explorer busy, or no further file action could
    // start.
    picker.fails = true;
    runTask(bench->pickExplorerFiles());
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("파일 선택기를 열지 못했습니다"));
    EXPECT_TRUE(bench->explorerNoticeIsError());
    EXPECT_FALSE(bench->fileActionBusy());
}

TEST_F(WorkbenchExplorerTest, TheDesktopPickerWithoutAWindowFailsToOpen)
{
    openTree();
    // Taking the test's picker away leaves the desktop's own, which has no window to open on and
    // must end in the same notice as a failing one.
    bench->setFilePicker(nullptr);
    runTask(bench->pickExplorerFiles());
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("파일 선택기를 열지 못했습니다"));
}

TEST_F(WorkbenchExplorerTest, TheFindFieldBuildsTheFileIndexInEitherModeAndBlankingDropsIt)
{
    workspace.write(QStringLiteral("src/a.txt"), "a");
    workspace.write(QStringLiteral("b.txt"), "b");
    openTree();
    bench->setExplorerMode(search_app::ExplorerFindMode::content);
    // The mode alone reads nothing. The index is built once there is something to find.
    EXPECT_EQ(bench->fileIndex(), std::nullopt);
    bench->onFindChanged(QStringLiteral("a"));
    ASSERT_TRUE(pumpUntil([&] { return bench->fileIndex().has_value(); }));
    // A sorted copy, so the comparison does not depend on the order in which folders were walked.
    QStringList index = *bench->fileIndex();
    index.sort();
    EXPECT_EQ(index, (QStringList{QStringLiteral("b.txt"), QStringLiteral("src/a.txt")}));
    EXPECT_EQ(bench->searchBloc()->state().query, QStringLiteral("a"));

    // Spaces alone count as blank, so the index is dropped and no reading is left under way.
    bench->onFindChanged(QStringLiteral("  "));
    EXPECT_EQ(bench->fileIndex(), std::nullopt);
    EXPECT_FALSE(bench->fileIndexLoading());

    // Switching to names with a query reads it again; a rebuild after a file action drops it.
    bench->onFindChanged(QStringLiteral("b"));
    bench->setExplorerMode(search_app::ExplorerFindMode::name);
    ASSERT_TRUE(pumpUntil([&] { return bench->fileIndex().has_value(); }));
    runTask(bench->renameTreeNode(node(QStringLiteral("b.txt")), QStringLiteral("c.txt")));
    // The query is still set and the mode is by name, so the index dropped by the rebuild is read
    // again. It has to know the new name and no longer the old one.
    ASSERT_TRUE(pumpUntil([&] { return bench->fileIndex().has_value(); }));
    EXPECT_TRUE(bench->fileIndex()->contains(QStringLiteral("c.txt")));
    EXPECT_FALSE(bench->fileIndex()->contains(QStringLiteral("b.txt")));
}

TEST_F(WorkbenchExplorerTest, TheKeyboardsWayToTheExplorerReadsTheIndexForTheNameFilter)
{
    workspace.write(QStringLiteral("b.txt"), "b");
    openTree();
    bench->setExplorerMode(search_app::ExplorerFindMode::content);
    bench->onFindChanged(QStringLiteral("b"));
    ASSERT_TRUE(pumpUntil([&] { return bench->fileIndex().has_value(); }));
    // A rebuild drops it, and content mode does not read it again.
    runTask(bench->refreshExplorer());
    // Content mode does without the index after a rebuild. In name mode the same rebuild would
    // have started a new read.
    EXPECT_EQ(bench->fileIndex(), std::nullopt);
    // Changes the mode and has to start the read too, or the name filter would have nothing to
    // filter.
    bench->focusExplorer();
    EXPECT_EQ(bench->explorerFindMode(), search_app::ExplorerFindMode::name);
    ASSERT_TRUE(pumpUntil([&] { return bench->fileIndex().has_value(); }));
    EXPECT_EQ(*bench->fileIndex(), QStringList{QStringLiteral("b.txt")});
}

// Another program (a terminal, a build, git) makes and removes files: the tree shows them in every
// folder it shows, and finding by name finds them in folders the tree has never opened.
TEST_F(WorkbenchExplorerTest, FilesMadeAndRemovedOutsideReachTheTreeAndTheNameIndex)
{
    initRepository();
    openTree();
    expand(QStringLiteral("lib"));
    bench->setExplorerMode(search_app::ExplorerFindMode::name);
    bench->onFindChanged(QStringLiteral("new"));
    ASSERT_TRUE(pumpUntil([&] { return bench->fileIndex().has_value(); }));
    // The index may be missing for a while as it is read again, and that counts as not yet found.
    const auto indexed = [&](const char* path) { return bench->fileIndex() && bench->fileIndex()->contains(QString::fromUtf8(path)); };
    // The system's events come on their own time; then the folders must stay quiet for a moment.
    const auto followed = [&](const std::function<bool()>& done) {
        return pumpUntil([&] {
            advance(int(workspace::WorkspaceFolderWatch::kSettle.count()));
            return done();
        });
    };

    workspace.write(QStringLiteral("new-top.txt"), "top\n");
    workspace.write(QStringLiteral("lib/new-deep.txt"), "deep\n");
    // Lies two folders deep in a folder that is new itself. The tree should show only made, which
    // is not expanded, while the index must reach the file inside.
    workspace.write(QStringLiteral("made/inside/new-made.txt"), "made\n");
    ASSERT_TRUE(followed([&] {
        return rows().contains(QStringLiteral("new-top.txt")) && rows().contains(QStringLiteral("lib/new-deep.txt"))
            && rows().contains(QStringLiteral("made")) && indexed("made/inside/new-made.txt") && indexed("lib/new-deep.txt")
            && indexed("new-top.txt");
    })) << rows().join(QLatin1Char(' ')).toStdString();
    // Following the disk must not fold up what was open, nor unfold the new folder.
    EXPECT_TRUE(bench->outline()->expandedPaths().contains(QStringLiteral("lib")));
    EXPECT_FALSE(rows().contains(QStringLiteral("made/inside")));

    // A file made in a folder the index reached, and one removed from a folder the tree shows.
    workspace.write(QStringLiteral("made/inside/new-later.txt"), "later\n");
    ASSERT_TRUE(QFile::remove(workspace.path(QStringLiteral("lib/new-deep.txt"))));
    ASSERT_TRUE(followed([&] {
        return indexed("made/inside/new-later.txt") && !indexed("lib/new-deep.txt") && !rows().contains(QStringLiteral("lib/new-deep.txt"));
    })) << rows().join(QLatin1Char(' ')).toStdString();
}

TEST_F(WorkbenchExplorerTest, CollapsingAndSelectingOpenTheRightThings)
{
    workspace.write(QStringLiteral("src/a.txt"), "a");
    openTree();
    opened();
    expand(QStringLiteral("src"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("src"), QStringLiteral("src/a.txt")}));
    bench->collapseTree();
    // Only the expansion goes. The folder itself stays as a top-level row.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("src")});

    QList<WorkbenchFocusTarget> focused;
    QObject::connect(bench.get(), &VarnelWorkbenchState::focusRequested, [&](WorkbenchFocusTarget target) { focused.append(target); });
    runTask(bench->openTreeNodeInEditor(node(QStringLiteral("src/a.txt"))));
    // Opening asks for the focus once and sends it to the editor's body, while the tree's
    // selection moves to the opened file.
    EXPECT_EQ(focused, QList<WorkbenchFocusTarget>{WorkbenchFocusTarget::editorBody});
    EXPECT_EQ(bench->selectedPath(), QStringLiteral("src/a.txt"));
    EXPECT_EQ(bench->buffers()->openPathKeys(), QList<QString>{QStringLiteral("src/a.txt")});
}

} // namespace
} // namespace varnel::app::workbench_testing
