// The file tree's behaviour without a window: the kit node list and when it is made again, the key
// table with its press and repeat rules, lazy opening through the children cache, and the rename and
// drop rules that decide which explorer callbacks run.

#include "ui/file_tree/varnel_file_tree_state.h"
#include "ui/file_tree/varnel_file_tree_style.h"

#include "base/completer.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/tree/tree_drop_target_value.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using vexa_core::CoreTreeDropPosition;
using vexa_core::CoreTreeNode;

// These makers fill only the leading fields of a node and leave the others at their defaults, so
// nodes built from the same path and kind can be compared directly.
VarnelTreeNode treeDir(const QString& path) { return {path, VarnelNodeKind::directory}; }
VarnelTreeNode treeFile(const QString& path) { return {path, VarnelNodeKind::file}; }
VarnelTreeNode treeUnreadable(const QString& path)
{
    // The fields are set by position, so the status has to be written out, even as none, to reach
    // the reason behind it.
    return {path, VarnelNodeKind::unreadable, VarnelChangeStatus::none, QStringLiteral("권한 없음")};
}

// Finishing a load can post more events while the first are being handled, so the queue is run
// several times. This waits for queued work only and not for any time to pass.
void settleFileTree()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Builds the value that the kit passes for a drop: the row it relates to, the folder it would land
// in and the position. Just the keys are filled in, so the state has to find the real nodes by
// key. An empty parent key means the hidden root.
QVariant dropTarget(const QString& key, const QString& parent, CoreTreeDropPosition position)
{
    CoreTreeNode node;
    node.key = key;
    CoreTreeNode folder;
    folder.key = parent;
    return QVariant::fromValue(vexa_kit::TreeDropTargetValue{{node, folder, position, 0}});
}

// The state is declared last and so destroyed first, while the outline and the call log that its
// callbacks use through this still exist. The callbacks write one line per call to the log, which
// lets a test compare what ran, in what order, and that nothing else did.
class VarnelFileTreeStateTest : public ::testing::Test {
protected:
    std::shared_ptr<VarnelTreeOutline> outline = std::make_shared<VarnelTreeOutline>(QList<VarnelTreeNode>{
            treeDir(QStringLiteral("src")), treeUnreadable(QStringLiteral("locked")), treeFile(QStringLiteral("README.md"))});
    // Plays the part of the disk. Nothing in here has a row at first; entries reach the outline
    // when their folder is opened and loaded.
    QHash<QString, QList<VarnelTreeNode>> listing{
            {QStringLiteral("src"), {treeDir(QStringLiteral("src/a")), treeFile(QStringLiteral("src/main.cpp"))}},
            {QStringLiteral("src/a"), {treeFile(QStringLiteral("src/a/x.h"))}},
    };
    QStringList calls;
    QList<Completer<QList<VarnelTreeNode>>> pending;
    // When set, loads stay unfinished in pending until a test completes them, which makes it
    // possible to change things while a load is under way.
    bool holdLoads = false;
    std::unique_ptr<VarnelFileTreeState> state = std::make_unique<VarnelFileTreeState>();

    void SetUp() override
    {
        state->setCallbacks(callbacks());
        state->setOutline(outline);
        // This listener logs the moment when inline editing of a name begins. The finished edit is
        // logged by onRename as "rename", so the two steps can be told apart.
        state->controller()->core().addRenameListener(
                vexa_core::CoreTreeRenameListener([this](const QString& key) { calls << QStringLiteral("start rename ") + key; }));
    }

    VarnelFileTreeCallbacks callbacks()
    {
        VarnelFileTreeCallbacks c;
        c.loadChildren = [this](QString path) -> QCoro::Task<QList<VarnelTreeNode>> {
            calls << QStringLiteral("load ") + path;
            Completer<QList<VarnelTreeNode>> done;
            // The list keeps a copy of the completer, and completing that copy later finishes the
            // future returned here. Without the hold the future is already complete when it is
            // returned.
            if (holdLoads)
                pending << done;
            else
                done.complete(listing.value(path));
            return done.future();
        };
        c.onSelect = [this](const VarnelTreeNode& node) { calls << QStringLiteral("select ") + node.path; };
        c.onOpen = [this](const VarnelTreeNode& node) { calls << QStringLiteral("open ") + node.path; };
        c.onRename = [this](const VarnelTreeNode& node, const QString& name) {
            calls << QStringLiteral("rename %1 %2").arg(node.path, name);
        };
        c.onMove = [this](const VarnelTreeNode& node, const VarnelTreePlacement& p) {
            // The order is node, anchor, folder and position. A move to the root has an empty
            // folder path, which leaves two spaces in a row in the expected text.
            calls << QStringLiteral("move %1 %2 %3 %4").arg(node.path, p.anchor.path, p.folder.path, enumName(p.position));
        };
        c.onFilesDropped = [this](const QList<vexa_kit::FileDropItem>& items, const VarnelTreePlacement& p) {
            QStringList names;
            for (const vexa_kit::FileDropItem& item : items)
                names << item.name;
            // The brackets make an empty anchor or folder visible as [] in the log.
            calls << QStringLiteral("files %1 [%2] [%3] %4").arg(names.join(QLatin1Char(',')), p.anchor.path, p.folder.path,
                                                                enumName(p.position));
        };
        return c;
    }

    // A press and a repeat differ only in the last argument. The result tells whether the tree
    // used the key; false leaves it to others.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { return state->handleKey(key, int(modifiers), false); }
    bool repeat(int key) { return state->handleKey(key, int(Qt::NoModifier), true); }
    // Hands the log over and empties it in one step, so each expectation covers just the calls
    // since the last one.
    QStringList takeCalls() { return std::exchange(calls, {}); }
    // The cursor is an index into the visible rows, so this may not be called while the outline is
    // empty.
    QString cursorPath() const { return outline->rows().at(state->cursor()).node.path; }

    // Turns the nested nodes into a flat list of lines. Each level puts two spaces before the
    // lines of its children, so a grandchild is indented twice and ends up with four.
    static QStringList describe(const QList<CoreTreeNode>& nodes)
    {
        QStringList out;
        for (const CoreTreeNode& node : nodes)
            out << QStringLiteral("%1=%2%3%4").arg(node.key, node.value, node.isBranch ? QStringLiteral(" branch") : QString(),
                                                   node.expanded ? QStringLiteral(" open") : QString())
                << describe(node.children).replaceInStrings(QRegularExpression(QStringLiteral("^")), QStringLiteral("  "));
        return out;
    }
};

TEST_F(VarnelFileTreeStateTest, BuildsOneHiddenRootOverTheRowsNestedByDepth)
{
    state->setRootLabel(QStringLiteral("workspace"));
    // The cursor starts on src, so this opens it. Its children get rows only once the load has
    // gone through the event queue.
    ASSERT_TRUE(press(Qt::Key_Right));
    settleFileTree();
    // The root has an empty key and shows the label as its value. src/a is a branch that is still
    // closed, while the unreadable entry is no branch at all and so cannot be opened.
    EXPECT_EQ(describe(*state->kitNodes()), (QStringList{
            "=workspace branch open",
            "  src=src branch open",
            "    src/a=a branch",
            "    src/main.cpp=main.cpp",
            "  locked=locked",
            "  README.md=README.md",
    }));
}

TEST_F(VarnelFileTreeStateTest, MakesTheNodeListAgainOnlyForANewOutlineRevisionOrRootLabel)
{
    // The handle to the list is kept for comparison, so the checks below ask whether the same list
    // is still in use and not whether the contents look alike.
    const vexa_kit::TreeNodes first = state->kitNodes();
    state->setOutline(outline);
    EXPECT_EQ(state->kitNodes(), first) << "same outline, same revision";

    // The outline is changed behind the state's back and stays the same object. Only its revision
    // tells the next setOutline() that the nodes have to be made again.
    outline->expand(QStringLiteral("src"), listing.value(QStringLiteral("src")));
    state->setOutline(outline);
    const vexa_kit::TreeNodes second = state->kitNodes();
    EXPECT_NE(second, first) << "the explorer changed the outline";

    state->setRootLabel(QStringLiteral("other"));
    EXPECT_NE(state->kitNodes(), second);
    EXPECT_EQ(state->kitNodes()->first().value, QStringLiteral("other"));
}

TEST_F(VarnelFileTreeStateTest, MapsKitKeysBackToExplorerNodes)
{
    // The empty key belongs to the hidden root, which has no row, so it is answered with a
    // directory of empty path.
    EXPECT_EQ(state->nodeOf(QString()), treeDir(QString()));
    EXPECT_EQ(state->nodeOf(QStringLiteral("locked"))->reason, QStringLiteral("권한 없음"));
    // The file exists in the listing, but src has not been opened, so the outline knows nothing of
    // it yet.
    EXPECT_EQ(state->nodeOf(QStringLiteral("src/main.cpp")), std::nullopt) << "no row yet";
    EXPECT_FALSE(state->nodeFor(QStringLiteral("nope")).isValid());
}

TEST_F(VarnelFileTreeStateTest, StartsTheCursorOnTheSelectedRowOfANewOutline)
{
    EXPECT_EQ(state->cursor(), 0);
    state->setSelectedPath(QStringLiteral("README.md"));
    EXPECT_EQ(state->cursor(), 0) << "a new selection alone does not move it";
    // The new outline has README.md at row 1 where the old one had it at row 2, so a cursor of 1
    // can only come from looking the selected path up in the new rows.
    auto next = std::make_shared<VarnelTreeOutline>(QList<VarnelTreeNode>{treeDir(QStringLiteral("src")), treeFile(QStringLiteral("README.md"))});
    state->setOutline(next);
    EXPECT_EQ(state->cursor(), 1);
    state->setSelectedPath(QStringLiteral("gone"));
    state->setOutline(std::make_shared<VarnelTreeOutline>(QList<VarnelTreeNode>{treeFile(QStringLiteral("a")), treeFile(QStringLiteral("b"))}));
    // When the selected path is not in the new outline the cursor falls back to the first row.
    EXPECT_EQ(state->cursor(), 0);
}

TEST_F(VarnelFileTreeStateTest, ArrowsStopAtTheEndsAndLeftClimbsToTheParent)
{
    EXPECT_TRUE(press(Qt::Key_Up));
    EXPECT_EQ(state->cursor(), 0);
    EXPECT_TRUE(press(Qt::Key_Left)) << "a collapsed top row has no parent";
    EXPECT_EQ(state->cursor(), 0);
    EXPECT_TRUE(press(Qt::Key_Down, Qt::MetaModifier)) << "Super is no command key";
    EXPECT_EQ(cursorPath(), QStringLiteral("locked"));
    EXPECT_TRUE(press(Qt::Key_Right)) << "not a collapsed directory: down";
    EXPECT_EQ(cursorPath(), QStringLiteral("README.md"));
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_EQ(cursorPath(), QStringLiteral("README.md"));
    // Moving the cursor reports nothing to the explorer: neither select nor open may be in the
    // log.
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char('|')).toStdString();

    EXPECT_TRUE(press(Qt::Key_Up));
    EXPECT_TRUE(press(Qt::Key_Up));
    EXPECT_TRUE(press(Qt::Key_Right));
    settleFileTree();
    EXPECT_EQ(takeCalls(), QStringList{"load src"});
    EXPECT_EQ(outline->expandedPaths(), QSet<QString>{"src"});
    // After the opening the rows are src, src/a, src/main.cpp, locked and README.md, so two steps
    // down reach index 2, a file whose parent is two rows up.
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_EQ(cursorPath(), QStringLiteral("src/main.cpp"));
    EXPECT_TRUE(press(Qt::Key_Left));
    EXPECT_EQ(cursorPath(), QStringLiteral("src"));
    EXPECT_TRUE(press(Qt::Key_Left)) << "an expanded row closes";
    EXPECT_TRUE(outline->expandedPaths().isEmpty());
}

TEST_F(VarnelFileTreeStateTest, ControlDownOpensAFileOrAFolderOncePerPress)
{
    ASSERT_TRUE(press(Qt::Key_Down));
    ASSERT_TRUE(press(Qt::Key_Down));
    EXPECT_TRUE(press(Qt::Key_Down, Qt::ControlModifier));
    EXPECT_TRUE(state->handleKey(Qt::Key_Down, int(Qt::ControlModifier), true)) << "handled, but a repeat opens nothing";
    // One line for two events shows that the repeat was swallowed: it returned true, so the key
    // does not travel on, yet the file was not opened again.
    EXPECT_EQ(takeCalls(), QStringList{"open README.md"});
    EXPECT_EQ(cursorPath(), QStringLiteral("README.md"));

    ASSERT_TRUE(press(Qt::Key_Up));
    EXPECT_TRUE(press(Qt::Key_Down, Qt::ControlModifier)) << "unreadable: nothing";
    ASSERT_TRUE(press(Qt::Key_Up));
    EXPECT_TRUE(press(Qt::Key_Down, Qt::ControlModifier));
    settleFileTree();
    EXPECT_TRUE(press(Qt::Key_Down, Qt::ControlModifier)) << "an expanded directory: nothing";
    settleFileTree();
    // The single load belongs to the closed src. The unreadable row and the folder that is already
    // open add nothing, and opening a folder is not reported through onOpen.
    EXPECT_EQ(takeCalls(), QStringList{"load src"});
}

TEST_F(VarnelFileTreeStateTest, ReturnSelectsFirstAndRenamesTheSelectedRow)
{
    // Return depends on whether the row under the cursor is the selected one. The callback here
    // only logs, so the selection does not change until the test sets it, as the explorer would.
    EXPECT_TRUE(press(Qt::Key_Return));
    EXPECT_EQ(takeCalls(), QStringList{"select src"});
    state->setSelectedPath(QStringLiteral("src"));
    // A key held down would otherwise go from selecting straight into renaming, so a repeat keeps
    // to selecting.
    EXPECT_TRUE(repeat(Qt::Key_Return));
    EXPECT_EQ(takeCalls(), QStringList{"select src"}) << "a repeat selects";
    EXPECT_TRUE(press(Qt::Key_Return));
    // Space selects even when the row is already selected, so it does not lead to a rename.
    EXPECT_TRUE(press(Qt::Key_Space));
    EXPECT_EQ(takeCalls(), (QStringList{"start rename src", "select src"}));

    ASSERT_TRUE(press(Qt::Key_Down));
    state->setSelectedPath(QStringLiteral("locked"));
    EXPECT_TRUE(press(Qt::Key_Return)) << "not renamable: selects";
    EXPECT_EQ(takeCalls(), QStringList{"select locked"});
}

TEST_F(VarnelFileTreeStateTest, F2RenamesOnlyRenamableRowsOnAPress)
{
    // False means that the key was not used, unlike the repeat of Control and Down, which counts
    // as handled.
    EXPECT_FALSE(repeat(Qt::Key_F2));
    EXPECT_TRUE(press(Qt::Key_F2));
    EXPECT_EQ(takeCalls(), QStringList{"start rename src"});
    ASSERT_TRUE(press(Qt::Key_Down));
    EXPECT_FALSE(press(Qt::Key_F2)) << "unreadable";
    EXPECT_FALSE(press(Qt::Key_Escape));
    EXPECT_FALSE(press(Qt::Key_A));
    EXPECT_TRUE(calls.isEmpty());

    // With no rows there is nothing to act on, so even an arrow key is refused before it does
    // anything.
    state->setOutline(std::make_shared<VarnelTreeOutline>());
    EXPECT_FALSE(press(Qt::Key_Down)) << "no row under the cursor";
}

TEST_F(VarnelFileTreeStateTest, RenamesThroughTheExplorerOnlyWhatCanBeRenamed)
{
    // The three refusals have different grounds: the root has no name of its own to change, the
    // locked entry is unreadable, and the last path has no row.
    EXPECT_FALSE(state->canRename(QString()));
    EXPECT_FALSE(state->canRename(QStringLiteral("locked")));
    EXPECT_FALSE(state->canRename(QStringLiteral("missing")));
    EXPECT_TRUE(state->canRename(QStringLiteral("README.md")));
    // rename() has to apply the same rule as canRename() by itself, since it is called here
    // without asking first. The log shows that just the third call got through.
    state->rename(QStringLiteral("locked"), QStringLiteral("x"));
    state->rename(QString(), QStringLiteral("x"));
    state->rename(QStringLiteral("README.md"), QStringLiteral("<b>NOTES</b>.md"));
    EXPECT_EQ(takeCalls(), QStringList{"rename README.md <b>NOTES</b>.md"}) << "passed on unchecked";
}

TEST_F(VarnelFileTreeStateTest, TogglingALoadingFolderTwiceLoadsTwiceAndOpensOnce)
{
    // Holding the loads keeps src closed between the two toggles, so the second one counts as
    // another opening and starts a load of its own.
    holdLoads = true;
    state->toggle(QStringLiteral("src"));
    state->toggle(QStringLiteral("src"));
    ASSERT_EQ(pending.size(), 2);
    const int revision = outline->revision();
    pending[0].complete(listing.value(QStringLiteral("src")));
    pending[1].complete(listing.value(QStringLiteral("src")));
    settleFileTree();
    // Two loads arrive but the revision rises by one, so the second result must find the folder
    // open and leave the outline alone.
    EXPECT_EQ(outline->revision(), revision + 1);
    // The three top rows and the two children of src make 5. Children inserted twice would give 7.
    EXPECT_EQ(outline->rows().size(), 5);

    // The first toggle closes the folder and the second opens it again. The log still holds just
    // the two loads from above, so the children came from what was kept.
    state->toggle(QStringLiteral("src"));
    state->toggle(QStringLiteral("src"));
    settleFileTree();
    EXPECT_EQ(takeCalls(), (QStringList{"load src", "load src"})) << "the second opening comes from the cache";
    EXPECT_EQ(outline->rows().size(), 5);
}

TEST_F(VarnelFileTreeStateTest, ALoadThatEndsAfterTheTreeWentAwayChangesNothing)
{
    holdLoads = true;
    state->toggle(QStringLiteral("src"));
    ASSERT_EQ(pending.size(), 1);
    // The state goes away while its load is still waiting, so whatever continues after the load
    // must notice that before touching it. The outline is held by the fixture, which is why its
    // revision can still be read.
    state.reset();
    pending[0].complete(listing.value(QStringLiteral("src")));
    settleFileTree();
    EXPECT_EQ(outline->revision(), 0);
}

TEST_F(VarnelFileTreeStateTest, ALoadForAReplacedOutlineIsDropped)
{
    holdLoads = true;
    state->toggle(QStringLiteral("src"));
    // The new outline also has a directory called src, so the path alone would match. The result
    // must be tied to the outline it was asked for, and neither of the two may change.
    auto next = std::make_shared<VarnelTreeOutline>(QList<VarnelTreeNode>{treeDir(QStringLiteral("src"))});
    state->setOutline(next);
    pending[0].complete(listing.value(QStringLiteral("src")));
    settleFileTree();
    EXPECT_EQ(outline->revision(), 0);
    EXPECT_EQ(next->revision(), 0);
}

TEST_F(VarnelFileTreeStateTest, FollowsTapsAndTogglesWithTheCursor)
{
    // Selecting by tap moves the cursor as well, so the arrow keys continue from the row that was
    // last touched.
    state->select(QStringLiteral("README.md"));
    EXPECT_EQ(cursorPath(), QStringLiteral("README.md"));
    state->toggle(QStringLiteral("src"));
    settleFileTree();
    EXPECT_EQ(state->cursor(), 0);
    // The root has no row to put the cursor on, so the selection is reported with an empty path
    // and the cursor stays on src.
    state->select(QString());
    EXPECT_EQ(takeCalls(), (QStringList{"select README.md", "load src", "select "})) << "the root selects, the cursor stays";
    EXPECT_EQ(state->cursor(), 0);
}

TEST_F(VarnelFileTreeStateTest, MovesOnlyWhatMayGoWhereTheExplorerAgrees)
{
    // The folder is opened first because src/a and src/main.cpp need rows before they can be moved
    // or dropped on.
    state->toggle(QStringLiteral("src"));
    settleFileTree();
    takeCalls();
    struct Case {
        QString node;
        QVariant target;
        bool moves;
    };
    // The refused cases are, in order: the root, a folder into itself, a folder into its own
    // child, a drop into a file, an unreadable node, a node without a row, an anchor without a
    // row, and no target at all.
    const Case cases[] = {
        {QStringLiteral("README.md"), dropTarget(QStringLiteral("src"), QStringLiteral("src"), CoreTreeDropPosition::inside), true},
        {QStringLiteral("src/main.cpp"), dropTarget(QStringLiteral("README.md"), QString(), CoreTreeDropPosition::after), true},
        {QString(), dropTarget(QStringLiteral("src"), QStringLiteral("src"), CoreTreeDropPosition::inside), false},
        {QStringLiteral("src"), dropTarget(QStringLiteral("src"), QStringLiteral("src"), CoreTreeDropPosition::inside), false},
        {QStringLiteral("src"), dropTarget(QStringLiteral("src/a"), QStringLiteral("src/a"), CoreTreeDropPosition::inside), false},
        {QStringLiteral("src/a"), dropTarget(QStringLiteral("README.md"), QStringLiteral("README.md"), CoreTreeDropPosition::inside), false},
        {QStringLiteral("locked"), dropTarget(QStringLiteral("src"), QStringLiteral("src"), CoreTreeDropPosition::inside), false},
        {QStringLiteral("gone"), dropTarget(QStringLiteral("src"), QStringLiteral("src"), CoreTreeDropPosition::inside), false},
        {QStringLiteral("README.md"), dropTarget(QStringLiteral("gone"), QStringLiteral("src"), CoreTreeDropPosition::before), false},
        {QStringLiteral("README.md"), QVariant(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state->canPlace(c.node, c.target), c.moves) << c.node.toStdString();
        // place() is called for the refused cases too, so it has to check by itself and may not
        // count on canPlace() having been asked.
        state->place(c.node, c.target);
    }
    EXPECT_EQ(takeCalls(), (QStringList{"move README.md src src inside", "move src/main.cpp README.md  after"}));

    VarnelFileTreeCallbacks refusing = callbacks();
    // The explorer's own canPlace can refuse a drop that the tree's rules allow. The log then ends
    // with the question, and no move follows it.
    refusing.canPlace = [this](const VarnelTreeNode& node, const VarnelTreePlacement& p) {
        calls << QStringLiteral("ask %1 %2").arg(node.path, p.folder.path);
        return false;
    };
    state->setCallbacks(refusing);
    state->place(QStringLiteral("README.md"), cases[0].target);
    EXPECT_EQ(takeCalls(), QStringList{"ask README.md src"});
}

TEST_F(VarnelFileTreeStateTest, PassesDesktopFilesOnWithTheirPlacement)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile dropped(folder.filePath(QStringLiteral("notes.md")));
    ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
    dropped.close();
    vexa_kit::FileDropItem item{dropped.fileName(), QStringLiteral("text/markdown"), QStringLiteral("notes.md")};

    state->filesPlaced(QVariantList{QVariant::fromValue(item)}, dropTarget(QStringLiteral("src"), QStringLiteral("src"), CoreTreeDropPosition::inside));
    // An empty list of files is dropped silently, so the explorer is not called with nothing to
    // do.
    state->filesPlaced(QVariantList{}, dropTarget(QStringLiteral("src"), QStringLiteral("src"), CoreTreeDropPosition::inside));
    // The folder named by this target is a file, so the placement is refused and the log keeps a
    // single entry.
    state->filesPlaced(QVariantList{QVariant::fromValue(item)}, dropTarget(QStringLiteral("src"), QStringLiteral("README.md"), CoreTreeDropPosition::inside));
    EXPECT_EQ(takeCalls(), QStringList{"files notes.md [src] [src] inside"});

    state->setOutline(std::make_shared<VarnelTreeOutline>());
    ASSERT_TRUE(state->empty());
    // On an empty tree there is no row to aim at, so the files go inside the root with an empty
    // anchor and folder. Just the local file becomes an item; the web address is left out.
    state->filesDroppedOnEmpty(QVariantList{QUrl::fromLocalFile(dropped.fileName()), QUrl(QStringLiteral("https://example.com/x"))});
    // With the web address left out nothing remains, and then the callback does not run at all.
    state->filesDroppedOnEmpty(QVariantList{QUrl(QStringLiteral("https://example.com/x"))});
    EXPECT_EQ(takeCalls(), QStringList{"files notes.md [] [] inside"});
}

TEST_F(VarnelFileTreeStateTest, RenamesFromTheMenuAfterTheNextFrame)
{
    vexa_kit::ManualFrameSource source;
    vexa_kit::FrameScheduler frames(&source);
    state->setFrameScheduler(&frames);
    // The cursor moves at once, but the editing waits for the next frame, so the log stays empty
    // until the source ticks.
    state->renameFromMenu(QStringLiteral("README.md"));
    EXPECT_EQ(cursorPath(), QStringLiteral("README.md"));
    EXPECT_TRUE(calls.isEmpty());
    source.tick();
    EXPECT_EQ(takeCalls(), QStringList{"start rename README.md"});

    state->renameFromMenu(QStringLiteral("src"));
    // The state is destroyed with a rename still waiting, and the tick must then do nothing. It
    // also ends the state before the local scheduler that it was given.
    state.reset();
    source.tick();
    EXPECT_TRUE(calls.isEmpty()) << "the tree went away before the frame";
}

TEST(VarnelFileTreeStyle, LaysTheExplorersRowsOverTheBase)
{
    // The explorer's values are laid over the base style, so the checks cover the combined result
    // and not either part alone.
    const vexa_core::CoreTreeStyle style = varnelFileTreeStyle(varnelExplorerTreeStyle());
    EXPECT_EQ(style.rowHeight, 28);
    EXPECT_EQ(style.rowGap, 8);
    EXPECT_EQ(style.indent, 0);
    EXPECT_EQ(style.selectedRowColor, vexa_core::CoreColor(0xFF31353C));
    EXPECT_EQ(style.hoverRowColor, vexa_core::CoreColor::fromToken(vexa_core::CoreColorTokens::surfaceContainerHigh));
    EXPECT_EQ(style.labelStyle->fontFamily, QStringLiteral("packages/ui/GeistMono"));
    EXPECT_EQ(style.labelStyle->fontSize, 12);
    EXPECT_EQ(style.labelStyle->lineHeightPx, 21);
    EXPECT_EQ(style.labelStyle->color, vexa_core::CoreColor(0xFFB1B5BA));
    EXPECT_EQ(style.selectedLabelStyle->color, vexa_core::CoreColor(0xFFF4F5F6));
    // Without a style from the explorer the base comes back unchanged.
    EXPECT_EQ(varnelFileTreeStyle(std::nullopt), varnelFileTreeBaseStyle());
}

} // namespace
} // namespace varnel::ui
