/*
 * Drives the workbench by menu command ids and judges each command by its effect: bytes on disk,
 * recorded callbacks, tabs, panes or real shell processes. openWith() comes first in a test, since
 * it clears the records and builds a fresh bench whose callbacks write into the fixture's members.
 * select() then sends an id over the toApp router, the way a host selection arrives. Some effects
 * land after select() has returned, so they are awaited with pumpUntil(), while the absence of an
 * effect is checked after settle(). The local flag is read through a callback, so a test can
 * change it under a living bench.
 */
#include "varnel/tests/workbench/workbench_fixture.h"

#include "editor_app/layout/editor_tab_id.h"
#include "shell_app/menu/native_menus.h"
#include "shell_app/menu/native_shell_menu.h"
#include "shell_app/menu/shell_commands.h"

#include <QFile>

namespace varnel::app::workbench_testing {
namespace {

using terminal_app::BottomPaneTab;
using varnel::testing::runTask;

// A workbench whose run control, application exit and update dialog record what reaches them, and
// whose menu selections arrive over the menu channel as the host sends them.
class WorkbenchCommandsTest : public WorkbenchTest {
public:
    // The table's cases reach these through the fixture.
    using WorkbenchTest::bench;
    using WorkbenchTest::openDocument;

protected:
    void SetUp() override
    {
        // The menu is reached through static calls, so its state outlives a single test. It is
        // cleared before this fixture's routers are attached to it.
        shell_app::NativeShellMenu::resetForTests();
        shell_app::NativeShellMenu::useRouters(&toHost, &toApp);
    }
    void TearDown() override
    {
        // The bench goes first, while the routers its menu uses still exist. The menu is reset
        // after that, because it was given the addresses of members that end with this fixture.
        bench.reset();
        shell_app::NativeShellMenu::resetForTests();
    }

    // Replaces the bench and puts the records back to zero, so one test may call it many times.
    // With a root it goes through the fixture's open() and ends with opened(). Without one it
    // builds the state by hand from inputs(false), starts it and skips opened().
    void openWith(bool withRoot = true)
    {
        // The table test opens many benches in one test body. Without clearing, the second pass
        // over workspace.close would find closes at 2 where its check wants 1.
        ran.clear();
        exits.clear();
        updates.clear();
        closes = 0;
        folders = 0;
        // Applied to the inputs before the state is built from them. The callbacks capture the
        // fixture and not the values, so localAllowed gives whatever local holds at the moment it
        // is asked.
        const auto adjust = [this](VarnelWorkbenchStateInputs& made) {
            made.localAllowed = [this] { return local; };
            made.closeWorkspace = [this] { ++closes; };
            made.openFolder = [this] { ++folders; };
        };
        if (withRoot) {
            open(adjust);
        } else {
            // The adjustments must come before the move, since made is given away to the new
            // state.
            VarnelWorkbenchStateInputs made = inputs(false);
            adjust(made);
            bench = std::make_unique<VarnelWorkbenchState>(std::move(made));
            bench->start();
        }
        // Each operation appends its own name, with its argument after a colon, so comparing the
        // whole list shows which operation ran, with what, and how often. The id flutterApp:app,
        // for instance, is recorded as runTargetById:flutterApp:app.
        bench->setRunOperations({
            .runPrimary = [this] { ran.append(QStringLiteral("runPrimary")); },
            .rerunActive = [this] { ran.append(QStringLiteral("rerunActive")); },
            .stopActiveRun = [this] { ran.append(QStringLiteral("stopActiveRun")); },
            .runTargetById = [this](QString id) { ran.append(QStringLiteral("runTargetById:") + id); },
            .run = [this](runner::RunTarget target) { ran.append(QStringLiteral("run:") + target.name); },
            .openPreview = [this] { ran.append(QStringLiteral("openPreview")); },
            .togglePreviewInspect = [this] { ran.append(QStringLiteral("togglePreviewInspect")); },
        });
        // The status is kept and not just a count, so a list of exactly {0} means one exit with
        // status 0.
        bench->setApplicationExit([this](int status) { exits.append(status); });
        // Both counters are called while the dialog is being asked for, so the stored pair holds
        // the numbers of that moment and not those at the end of the test.
        bench->setUpdateDialog([this](UpdateCount unsaved, UpdateCount running) { updates.append({unsaved(), running()}); });
        if (withRoot)
            opened();
    }
public:
    // Runs the channel call to its end, but work that the command has detached may still be going
    // on afterwards. Effects such as a saved file or an ended shell therefore need polling by the
    // caller.
    void select(const QString& id) { runTask(toApp.invoke(shell_app::kNativeMenuChannel, QStringLiteral("select"), Json(id.toStdString()))); }
    // Lets detached work that would have started run on.
    void settle() { varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(50)); }
    // Opens a real shell directly on the terminals, not by command, so it also works while local
    // access is refused. It waits for a pid or a failure and answers 0 for a failure, which is why
    // the terminal.kill case asks for a pid above 0.
    qint64 runShell()
    {
        const auto entry = runTask(bench->terminals()->openShell());
        EXPECT_TRUE(pumpUntil([&] { return entry->pid.has_value() || entry->isFailed(); }));
        return entry->pid.value_or(0);
    }
    // Reads the file itself and not the editor's buffer. A file that cannot be opened gives the
    // same empty array as an empty file, so compare the result with text that is not empty.
    QByteArray onDisk(const QString& relative) const
    {
        QFile file(workspace.root() + u'/' + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Leaves an open document that differs from its file: the disk has "old" and the buffer "new".
    // It settles the edit before returning, so a command selected next meets the changed text.
    void edit(const QString& relative)
    {
        const auto document = openDocument(relative, "old\n");
        document->controller().setText(QStringLiteral("new\n"));
        document->settleNow();
    }

    // The menu is given the addresses of both. toApp carries the selections into the workbench,
    // and both have to outlive the bench, which TearDown() sees to.
    core::MethodChannelRouter toHost, toApp;
    bool local = true;
    QStringList ran;
    QList<int> exits;
    // The unsaved documents come first and the running terminals second, in the order the dialog
    // is handed its counters.
    QList<std::pair<int, int>> updates;
    int closes = 0;
    int folders = 0;
};

// One row of the table. Its check has to be false once the row is arranged and true only after the
// command ran, because the same check serves to prove that a refused command did nothing.
struct CommandCase {
    QString id;
    // Runs with the local-access check answering false.
    bool allowedWithoutLocal;
    // May be empty. The test looks before calling it, since calling an empty std::function throws.
    std::function<void(WorkbenchCommandsTest&)> arrange;
    // Whether the command's effect is there.
    std::function<bool(WorkbenchCommandsTest&)> ran;
};

class WorkbenchCommandsTableTest : public WorkbenchCommandsTest {
protected:
    // Builds a new table at each call. The callbacks take the base fixture by reference, so they
    // can use only what it makes public.
    static QList<CommandCase> cases()
    {
        // The arranging and the checking callback of terminal.kill share this pid. It is held by a
        // shared pointer because both callbacks live on after this function has returned.
        auto shellPid = std::make_shared<qint64>(0);
        // Nine rows are marked true, which agrees with the nine commands counted as enabled
        // without local access in the registry test below. Rows such as terminal.new and
        // view.search first set the other pane or mode, as their effect could not be seen if it
        // were already there.
        return {
            {QStringLiteral("editor.save"), true, [](auto& t) { t.edit(QStringLiteral("a.txt")); },
             [](auto& t) { return t.onDisk(QStringLiteral("a.txt")) == "new\n"; }},
            {QStringLiteral("editor.saveAll"), true, [](auto& t) { t.edit(QStringLiteral("b.txt")); },
             [](auto& t) { return t.onDisk(QStringLiteral("b.txt")) == "new\n"; }},
            {QStringLiteral("editor.closeTab"), true, [](auto& t) { t.openDocument(QStringLiteral("c.txt"), "c\n"); },
             [](auto& t) { return !t.bench->editorSession()->state().activeTab().has_value(); }},
            {QStringLiteral("workspace.close"), true, {}, [](auto& t) { return t.closes == 1; }},
            {QStringLiteral("app.quit"), true, {}, [](auto& t) { return t.exits == QList<int>{0}; }},
            {QStringLiteral("app.checkForUpdates"), true, {}, [](auto& t) { return t.updates.size() == 1; }},
            {QStringLiteral("run.stop"), true, {}, [](auto& t) { return t.ran == QStringList{QStringLiteral("stopActiveRun")}; }},
            {QStringLiteral("terminal.kill"), true, [shellPid](auto& t) { *shellPid = t.runShell(); },
             [shellPid](auto&) { return *shellPid > 0 && processGroupGone(*shellPid); }},
            {QStringLiteral("terminal.closeTab"), true, [](auto& t) { t.runShell(); },
             [](auto& t) { return t.bench->terminals()->entries().isEmpty(); }},
            {QStringLiteral("run.start"), false, {}, [](auto& t) { return t.ran == QStringList{QStringLiteral("runPrimary")}; }},
            {QStringLiteral("terminal.new"), false, [](auto& t) { t.bench->setBottomTab(BottomPaneTab::problems); },
             [](auto& t) { return t.bench->bottomTab() == BottomPaneTab::terminal; }},
            {QStringLiteral("view.search"), false, [](auto& t) { t.bench->setExplorerFindMode(search_app::ExplorerFindMode::name); },
             [](auto& t) { return t.bench->explorerFindMode() == search_app::ExplorerFindMode::content; }},
            {QStringLiteral("run.preview"), false, {}, [](auto& t) { return t.ran == QStringList{QStringLiteral("openPreview")}; }},
            {QStringLiteral("run.target:flutterApp:app"), false, {},
             [](auto& t) { return t.ran == QStringList{QStringLiteral("runTargetById:flutterApp:app")}; }},
        };
    }
};

// Takes each row through a fresh bench twice, first with local access refused and then with it
// allowed. A row not marked as allowed must do nothing in the first pass until the flag is turned
// on.
TEST_F(WorkbenchCommandsTableTest, WithoutLocalAccessOnlySavingClosingQuittingUpdatesAndStoppingRun)
{
    for (const bool localAllowed : {false, true}) {
        for (const CommandCase& c : cases()) {
            SCOPED_TRACE(qPrintable(c.id + (localAllowed ? QStringLiteral(" (local allowed)") : QStringLiteral(" (no local access)"))));
            // Set before the bench is built, so that questions asked during opening get the same
            // answer as those asked at the selection.
            local = localAllowed;
            openWith();
            if (c.arrange)
                c.arrange(*this);
            select(c.id);
            if (localAllowed || c.allowedWithoutLocal) {
                EXPECT_TRUE(pumpUntil([&] { return c.ran(*this); }));
            } else {
                // Nothing can be awaited when nothing should happen, so detached work gets 50
                // milliseconds to show itself before the checks.
                settle();
                EXPECT_FALSE(c.ran(*this));
                // Also catches a refused command that reached some other run operation, which the
                // row's own check would not notice.
                EXPECT_TRUE(ran.isEmpty());
            }
            // Once allowed again it runs, so the case above proves the rule, not a broken arrangement.
            if (!localAllowed && !c.allowedWithoutLocal) {
                local = true;
                // The bench and its arrangement are the same as before and only the flag has
                // changed, so this also shows that access is asked for at each selection and not
                // remembered from the opening.
                select(c.id);
                EXPECT_TRUE(pumpUntil([&] { return c.ran(*this); }));
            }
        }
    }
}

// Run targets are handled by the prefix of their id and not by a registry entry. Only run.target:
// is cut off, so the colon inside flutterApp:app stays part of the id that is passed on.
TEST_F(WorkbenchCommandsTest, ARunTargetIdReachesTheRunControlWithoutACommandOfItsName)
{
    openWith();
    select(QStringLiteral("run.target:flutterApp:app"));
    EXPECT_EQ(ran, QStringList{QStringLiteral("runTargetById:flutterApp:app")});
    EXPECT_EQ(bench->commands().lookup(QStringLiteral("run.target:flutterApp:app")), nullptr);
    // Nothing after the prefix is still a target id, the empty one.
    select(QStringLiteral("run.target:"));
    EXPECT_EQ(ran.last(), QStringLiteral("runTargetById:"));
}

TEST_F(WorkbenchCommandsTest, UnknownUnboundAndTaskIdsChangeNothing)
{
    openWith();
    // With a document open, the editor ids have an active tab they could act on, so doing nothing
    // is a real result.
    openDocument(QStringLiteral("a.txt"), "a\n");
    // The file, written after the tree was read, first shows in the explorer, which follows the disk.
    ASSERT_TRUE(pumpUntil([&] { return bench->outline() && bench->outline()->indexOf(QStringLiteral("a.txt")) >= 0; }));
    // Counted only after the explorer has shown the new file, so that changes signalled on the way
    // there are not taken for the effect of a command.
    int rebuilds = 0;
    QObject::connect(bench.get(), &VarnelWorkbenchState::changed, bench.get(), [&] { ++rebuilds; });
    // Turns the visible state into a list of strings, so one comparison covers all of it and a
    // failure prints both lists. The sidebar flag goes in as 0 or 1.
    const auto snapshot = [this] {
        return QStringList{toString(bench->mode()),
                           toString(bench->navigationTab()),
                           toString(bench->bottomTab()),
                           bench->layout().remountKey(),
                           QString::number(bench->sidebarCollapsed()),
                           QString::number(bench->editorSession()->state().openDocuments().size()),
                           QString::number(bench->terminals()->entries().size())};
    };
    const QStringList before = snapshot();
    // One id is unknown, three are in the registry without a handler, one names a task and the
    // last is a null string.
    for (const QString& id : {QStringLiteral("no.such.command"), QStringLiteral("editor.undo"), QStringLiteral("editor.find"),
                              QStringLiteral("search.stop"), QStringLiteral("crossing.showTask"), QString()}) {
        SCOPED_TRACE(qPrintable(id));
        select(id);
        settle();
        EXPECT_EQ(snapshot(), before);
    }
    // Stricter than the snapshots, which would miss a change that was made and taken back: the
    // state must not have signalled at all.
    EXPECT_EQ(rebuilds, 0);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(exits.isEmpty());
    EXPECT_TRUE(updates.isEmpty());
    EXPECT_EQ(closes, 0);
}

// The close callback is in place here too, so the workbench itself has to leave it alone when
// there is no root.
TEST_F(WorkbenchCommandsTest, ClosingTheWorkspaceWithoutARootCallsNothing)
{
    openWith(false);
    select(QStringLiteral("workspace.close"));
    EXPECT_EQ(closes, 0);
    // Arrives by the same route and does reach its callback, so the zero above is not the silence
    // of a menu that was never attached.
    select(QStringLiteral("workspace.open"));
    EXPECT_EQ(folders, 1);
}

// Holds the registry against two lists, the commands without a handler and those allowed without
// local work. Adding a command, a handler or an allowed id means changing the numbers here.
TEST_F(WorkbenchCommandsTest, EveryHandledCommandIsEnabledWhileAllowedAndTheEightUnhandledNever)
{
    const QStringList unhandled{QStringLiteral("editor.undo"),           QStringLiteral("editor.redo"),
                                QStringLiteral("editor.find"),           QStringLiteral("editor.replace"),
                                QStringLiteral("editor.reloadFromDisk"), QStringLiteral("editor.keepMyEdits"),
                                QStringLiteral("search.replaceAll"),     QStringLiteral("search.stop")};
    openWith();
    const ui::VarnelCommandRegistry& registry = bench->commands();
    // Built once: a second call is the same registry.
    EXPECT_EQ(&bench->commands(), &registry);
    ASSERT_EQ(registry.commands().size(), 30);
    for (const bool localAllowed : {true, false}) {
        // The registry is not built again between the passes, so isEnabled() has to ask for local
        // access each time.
        local = localAllowed;
        int enabled = 0;
        for (const ui::VarnelCommand& command : registry.commands()) {
            SCOPED_TRACE(qPrintable(command.id()));
            // A missing handler outweighs the allowed list: a command without one stays disabled
            // whatever the access. Whether there is a handler, checked below, does not depend on
            // the access.
            const bool expected = !unhandled.contains(command.id())
                                  && (localAllowed || shell_app::commandsAllowedWithoutLocalWork().contains(command.id()));
            EXPECT_EQ(command.isEnabled(), expected);
            EXPECT_EQ(command.hasHandler(), !unhandled.contains(command.id()));
            enabled += command.isEnabled();
        }
        // Of the 30 commands 8 have no handler, which leaves 22 when local access is allowed.
        // Without it, 9 of those are still enabled.
        EXPECT_EQ(enabled, localAllowed ? 22 : 9);
    }
}

TEST_F(WorkbenchCommandsTest, TheNativeMenusFollowWhetherARootIsOpen)
{
    // Gathers the enabled ids of all menus without the separators. They are sorted, so the
    // expected list does not depend on the order of menus. The bench is looked up at each call,
    // because openWith() replaces it.
    const auto enabledIds = [this] {
        QStringList out;
        for (const shell_app::NativeMenu& menu : bench->nativeMenus())
            for (const shell_app::NativeMenuItem& item : menu.items)
                if (!item.separator && item.enabled)
                    out.append(item.id);
        out.sort();
        return out;
    };
    openWith(false);
    EXPECT_EQ(enabledIds(), (QStringList{QStringLiteral("app.checkForUpdates"), QStringLiteral("workspace.open")}));
    openWith(true);
    EXPECT_TRUE(enabledIds().contains(QStringLiteral("editor.save")));
}

TEST_F(WorkbenchCommandsTest, QuitEndsTheApplicationOnlyWhenTheWorkbenchAnswersExit)
{
    openWith();
    // The unsaved edit is what makes quitting ask first. Without it the exit would not be held up
    // by a question.
    edit(QStringLiteral("a.txt"));
    // The disposition question is cancelled: the quit is refused and nothing ends.
    dialogs.onBatch = [](editor_app::BatchDispositionHost& host) { host.choose(ui::VarnelDispositionChoice::cancel); };
    select(QStringLiteral("app.quit"));
    ASSERT_TRUE(pumpUntil([&] { return dialogs.shown == 1; }));
    // An exit would come only after the dialog was answered, so the test gives it time to arrive
    // before expecting none.
    settle();
    EXPECT_TRUE(exits.isEmpty());
    EXPECT_TRUE(bench->mounted());
}

// The first check runs before anything is open and records {0, 0}. Two edited files and one shell
// later the second records {2, 1}, so the counts are taken anew at each check.
TEST_F(WorkbenchCommandsTest, TheUpdateCheckIsToldTheUnsavedDocumentsAndRunningTerminals)
{
    openWith();
    select(QStringLiteral("app.checkForUpdates"));
    edit(QStringLiteral("a.txt"));
    edit(QStringLiteral("b.txt"));
    runShell();
    select(QStringLiteral("app.checkForUpdates"));
    EXPECT_EQ(updates, (QList<std::pair<int, int>>{{0, 0}, {2, 1}}));
}

// With neither documents nor terminals to ask, the counters handed to the dialog must still be
// callable and answer 0.
TEST_F(WorkbenchCommandsTest, WithoutRegistryOrTerminalsTheUpdateCheckCountsNothing)
{
    openWith(false);
    select(QStringLiteral("app.checkForUpdates"));
    EXPECT_EQ(updates, (QList<std::pair<int, int>>{{0, 0}}));
}

// Holds the history capture until the test lets it go, recording what the layout was meanwhile.
class HeldHandoff final : public VarnelMonacoHistoryHandoff {
public:
    // Records the call and the number of groups before it waits, so the test can look at both
    // while the split is held up.
    QCoro::Task<void> capture(QString pathKey, qint64 groupId) override
    {
        captured.append({pathKey, groupId});
        // -1 stands for no session and cannot be mistaken for a real number of groups.
        groupsDuringCapture = session ? session->state().layout().groups().size() : -1;
        // A copy in the coroutine's own frame, so the wait ends with the completer it began with,
        // even if the member is replaced meanwhile.
        const Completer<> held = hold;
        co_await held.future();
    }
    QList<std::pair<QString, qint64>> captured;
    qsizetype groupsDuringCapture = 0;
    // Not owned. The test sets it before the split, as the count above is taken from it.
    editor_app::EditorSessionBloc* session = nullptr;
    Completer<> hold;
};

// Goes through the split twice, with the history capture held in the middle. The layout must not
// change before the capture is done, nor after it if the session has been closed by then.
TEST_F(WorkbenchCommandsTest, SplittingCapturesTheFilesHistoryFirstAndSendsNothingOnceTheSessionClosed)
{
    for (const bool closeMeanwhile : {false, true}) {
        SCOPED_TRACE(closeMeanwhile ? "session closed during the capture" : "session open");
        openWith();
        HeldHandoff handoff;
        handoff.session = bench->editorSession();
        bench->setHistoryHandoff(&handoff);
        // A group's only tab cannot leave it, so the group holds two.
        openDocument(QStringLiteral("b.txt"), "b\n");
        openDocument(QStringLiteral("a.txt"), "a\n");
        const qint64 group = bench->editorSession()->state().layout().activeGroupId();

        select(QStringLiteral("editor.splitRight"));
        // Checked without pumping: the capture must have been asked for by the time the selection
        // returns, under the id of the group the file is leaving.
        ASSERT_EQ(handoff.captured, (QList<std::pair<QString, qint64>>{{QStringLiteral("a.txt"), group}}));
        EXPECT_EQ(handoff.groupsDuringCapture, 1);
        EXPECT_EQ(bench->editorSession()->state().layout().groups().size(), 1);
        // Closes the session while the split is still waiting, so completing the capture resumes
        // the command with a session that no longer takes requests.
        if (closeMeanwhile)
            runTask(bench->editorSession()->close());
        handoff.hold.complete();
        settle();

        const editor_app::EditorLayout& layout = bench->editorSession()->state().layout();
        EXPECT_EQ(layout.groups().size(), closeMeanwhile ? 1 : 2);
        if (!closeMeanwhile) {
            // The split made a second group, and that group is now the active one with the split
            // file as its active tab.
            EXPECT_NE(layout.activeGroupId(), group);
            EXPECT_EQ(layout.activeTab(), editor_app::EditorTabId{editor_app::EditorFileTabId{QStringLiteral("a.txt")}});
        }
        // The bench was given the address of handoff, which ends with this pass of the loop, so
        // the bench has to go first.
        bench.reset();
    }
}

TEST_F(WorkbenchCommandsTest, TerminalCommandsOpenEndAndCloseRealShells)
{
    openWith();
    // Both are set to something else beforehand, so that terminal.new can be seen to clear the
    // status text and to switch the pane.
    bench->setRunStatusText(QStringLiteral("실행 중"));
    bench->setBottomTab(BottomPaneTab::problems);

    select(QStringLiteral("terminal.new"));
    EXPECT_EQ(bench->bottomTab(), BottomPaneTab::terminal);
    EXPECT_TRUE(bench->runStatusText().isEmpty());
    ASSERT_TRUE(pumpUntil([&] {
        const auto active = bench->terminals()->active();
        return active && active->pid.has_value();
    }));
    const auto entry = bench->terminals()->active();
    EXPECT_EQ(entry->displayLabel(), QStringLiteral("셸 1"));
    // Copied out, because the process is still looked for by its number after the shell has ended.
    const qint64 pid = *entry->pid;

    select(QStringLiteral("terminal.kill"));
    EXPECT_TRUE(pumpUntil([&] { return processGroupGone(pid); }));
    // Ending the shell leaves its tab in place. Removing the entry is the work of
    // terminal.closeTab.
    EXPECT_EQ(bench->terminals()->entries().size(), 1);

    select(QStringLiteral("terminal.closeTab"));
    EXPECT_TRUE(pumpUntil([&] { return bench->terminals()->entries().isEmpty(); }));
    // Nothing active any more: both do nothing.
    select(QStringLiteral("terminal.kill"));
    select(QStringLiteral("terminal.closeTab"));
    settle();
    EXPECT_TRUE(bench->terminals()->entries().isEmpty());
}

} // namespace
} // namespace varnel::app::workbench_testing

namespace varnel::app::workbench_testing {
namespace {

// Tries two ways in after the teardown: the menu channel, which should no longer lead here, and a
// direct call that passes the menu by.
TEST_F(WorkbenchCommandsTest, AfterTearDownTheMenuNoLongerReachesTheWorkbenchAndItsActionsFindNothing)
{
    openWith();
    openDocument(QStringLiteral("a.txt"), "a\n");
    bench->tearDown();
    // The menu is detached: the host's selections go nowhere.
    select(QStringLiteral("run.start"));
    EXPECT_TRUE(ran.isEmpty());
    for (const QString& id : {QStringLiteral("editor.save"), QStringLiteral("editor.splitRight"), QStringLiteral("terminal.new"),
                              QStringLiteral("terminal.kill"), QStringLiteral("terminal.closeTab"), QStringLiteral("language.restart"),
                              QStringLiteral("view.navigation")}) {
        SCOPED_TRACE(qPrintable(id));
        // Nothing is expected of the single id. The actions have to get through with the editor
        // session and the terminals gone.
        bench->onNativeMenuSelected(id);
    }
    settle();
    EXPECT_EQ(bench->terminals(), nullptr);
    EXPECT_EQ(bench->restartFailure(), std::nullopt);
}

} // namespace
} // namespace varnel::app::workbench_testing
