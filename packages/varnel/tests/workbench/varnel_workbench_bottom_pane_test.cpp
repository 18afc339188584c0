// The bottom pane as the workbench fills it: its tab and hiding, the language server's status and
// restart over real stand-in servers, problems published by a stand-in language server and opened
// from the pane, and screenshots of the pane in a scene.

#include "varnel/tests/workbench/workbench_fixture.h"

#include "editor_app/layout/editor_tab_id.h"
#include "toolchain/testing/stand_in.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QDir>

namespace varnel::app::workbench_testing {
namespace {

using terminal_app::BottomPaneTab;
using ui::VarnelServerStatusKind;
using varnel::testing::runTask;

// Answers every request, and once initialized publishes an error and a warning for lib/main.dart,
// or, with an exit status set in the first line, ends with it.
const QByteArray languageServerStandIn = R"PY(exit_status = None
import json, sys
read, write = sys.stdin.buffer, sys.stdout.buffer

def receive():
    length = None
    while True:
        line = read.readline()
        if not line:
            return None
        line = line.strip()
        if not line:
            break
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    return json.loads(read.read(length))

def send(message):
    body = json.dumps(message).encode()
    write.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
    write.flush()

def at(line, start, end):
    return {"start": {"line": line, "character": start}, "end": {"line": line, "character": end}}

root = ""
while True:
    message = receive()
    if message is None:
        break
    method = message.get("method")
    if method == "initialize":
        root = (message["params"].get("rootUri") or "").rstrip("/")
        send({"jsonrpc": "2.0", "id": message["id"], "result": {"capabilities": {}}})
    elif method == "initialized" and exit_status is not None:
        sys.exit(exit_status)
    elif method == "initialized":
        send({"jsonrpc": "2.0", "method": "textDocument/publishDiagnostics", "params": {
            "uri": root + "/lib/main.dart",
            "diagnostics": [
                {"range": at(3, 2, 3), "severity": 1, "message": "Undefined name 'x'.", "source": "dart"},
                {"range": at(0, 0, 6), "severity": 2, "message": "Unused import: 'dart:io'.", "source": "dart"},
            ]}})
    elif method == "exit":
        break
    elif "id" in message and method is not None:
        send({"jsonrpc": "2.0", "id": message["id"], "result": None})
)PY";

// Each test decides whether a `dart` program exists by calling dart() or leaving it out, and can
// replace it between two restarts.
class WorkbenchBottomPaneTest : public WorkbenchTest {
protected:
    void dart(const QByteArray& body, const QByteArray& interpreter = "/bin/sh")
    {
        toolchain::testing::writeStandIn(tools.filePath(QStringLiteral("dart")), body, interpreter);
    }
    // Empty when the workbench has no problems bloc, which is different from a server reported as
    // absent.
    std::optional<core::LanguageServerStatus> serverStatus() const
    {
        if (!bench->problems())
            return std::nullopt;
        return bench->problems()->state().serverStatus();
    }
    template <class Status>
    bool statusIs() const
    {
        const auto status = serverStatus();
        return status && std::holds_alternative<Status>(*status);
    }
};

// Needs no workbench, because both mappings are static functions of the status alone.
TEST(WorkbenchServerStatusTest, EveryStatusMapsToItsKindAndDetail)
{
    struct Case {
        core::LanguageServerStatus status;
        VarnelServerStatusKind kind;
        std::optional<QString> detail;
    };
    // Starting and running carry no detail, an absent server passes its reason on unchanged, and
    // an exited one gives its code as decimal text, sign included: -1 becomes "-1".
    const QList<Case> cases{
        {core::LanguageServerStarting{}, VarnelServerStatusKind::starting, std::nullopt},
        {core::LanguageServerRunning{}, VarnelServerStatusKind::running, std::nullopt},
        {core::LanguageServerAbsent{QStringLiteral("dart 없음")}, VarnelServerStatusKind::absent, QStringLiteral("dart 없음")},
        {core::LanguageServerExited{3}, VarnelServerStatusKind::exited, QStringLiteral("3")},
        {core::LanguageServerExited{-1}, VarnelServerStatusKind::exited, QStringLiteral("-1")},
    };
    for (const Case& c : cases) {
        // Names the status in the output of a failed case, since all cases share the same two
        // expectations.
        SCOPED_TRACE(qPrintable(core::toString(c.status)));
        EXPECT_EQ(VarnelWorkbenchState::serverStatusKindOf(c.status), c.kind);
        EXPECT_EQ(VarnelWorkbenchState::statusDetailOf(c.status), c.detail);
    }
}

// An exit after a successful start is told apart from a failed start: the pane reports the code as
// its status detail, while the restart itself counts as having worked and leaves no failure
// reason.
TEST_F(WorkbenchBottomPaneTest, AfterARestartOfAServerThatExitsNoReasonIsHeldAndThePaneShowsTheExitCode)
{
    // It ends once initialized, so the exit is the server's own and not a failed start.
    dart(QByteArray(languageServerStandIn).replace("exit_status = None", "exit_status = 3"), "/usr/bin/python3");
    open();
    opened();
    terminal_app::VarnelBottomPaneController* pane = bench->bottomPane();

    // Runs the restart coroutine to its end, so the expectations on the held reason below look at
    // a finished restart.
    runTask(bench->restartLanguageServer());

    EXPECT_EQ(bench->restartFailure(), std::nullopt) << qPrintable(core::toString(sink->status()));
    // The pane's status is waited for rather than read at once, because the server process ends on
    // its own time, after it has received `initialized`.
    ASSERT_TRUE(pumpUntil([&] { return pane->statusKind() == int(VarnelServerStatusKind::exited); }));
    EXPECT_EQ(pane->statusDetail().toString(), QStringLiteral("3"));
    // An invalid variant is how the controller says that no reason is held. The server can still
    // be restarted after it has exited.
    EXPECT_FALSE(pane->restartFailure().isValid());
    EXPECT_TRUE(pane->hasStatusLine());
    EXPECT_TRUE(pane->canRestart());
}

TEST_F(WorkbenchBottomPaneTest, AfterARestartWithoutDartTheAbsentReasonIsHeld)
{
    open();
    opened();
    terminal_app::VarnelBottomPaneController* pane = bench->bottomPane();

    runTask(bench->restartLanguageServer());

    // The status is kept in a local because the pointer taken from it below points inside the
    // variant and is used until the end of the test.
    const core::LanguageServerStatus status = sink->status();
    const auto* absent = std::get_if<core::LanguageServerAbsent>(&status);
    ASSERT_TRUE(absent) << qPrintable(core::toString(status));
    EXPECT_FALSE(absent->reason.isEmpty());
    EXPECT_EQ(bench->restartFailure(), absent->reason);
    EXPECT_EQ(pane->restartFailure(), QVariant(absent->reason));
    ASSERT_TRUE(pumpUntil([&] { return pane->statusKind() == int(VarnelServerStatusKind::absent); }));
    EXPECT_EQ(pane->statusDetail(), QVariant(absent->reason));
}

// The first restart runs without `dart` to get a reason held. The program is written only
// afterwards, so the second restart starts from a held reason and has something to let go of.
TEST_F(WorkbenchBottomPaneTest, ARestartClearsTheHeldReasonWhileItRuns)
{
    open();
    opened();
    runTask(bench->restartLanguageServer());
    ASSERT_TRUE(bench->restartFailure().has_value());
    // A server that exits is no absence: the next restart lets go of the reason.
    dart(QByteArray(languageServerStandIn).replace("exit_status = None", "exit_status = 3"), "/usr/bin/python3");
    // Set once and never unset: it records whether any change signal during the second restart was
    // sent while no reason was held. Listeners such as the pane learn of the clearing only through
    // that signal, so checking the final value alone would not cover it.
    bool clearedWhileRunning = false;
    QObject::connect(bench.get(), &VarnelWorkbenchState::changed, bench.get(), [&] {
        clearedWhileRunning = clearedWhileRunning || !bench->restartFailure().has_value();
    });
    runTask(bench->restartLanguageServer());
    EXPECT_TRUE(clearedWhileRunning);
    EXPECT_EQ(bench->restartFailure(), std::nullopt);
}

// The workbench is made directly from inputs without a language server. Problems, server status
// and restart must then all stay unset, and only closing the pane is offered.
TEST_F(WorkbenchBottomPaneTest, WithoutALanguageServerThePaneGetsTheTerminalInputsOnly)
{
    bench = std::make_unique<VarnelWorkbenchState>(inputs(false));
    bench->start();
    // Callbacks that are not set convert to false, so these expectations check whether an action
    // is offered without running it.
    const terminal_app::VarnelBottomPaneFields fields = bench->bottomPaneFields();
    EXPECT_FALSE(fields.serverStatusKind.has_value());
    EXPECT_FALSE(fields.onRestartServer);
    EXPECT_FALSE(fields.problemsState.has_value());
    EXPECT_TRUE(fields.problems.isEmpty());
    EXPECT_FALSE(fields.dispatchProblems);
    EXPECT_FALSE(fields.onOpenProblem);
    EXPECT_FALSE(fields.terminalActions.onNewTerminal);
    EXPECT_TRUE(fields.onClose);
    EXPECT_FALSE(bench->bottomPane()->hasStatusLine());
    EXPECT_FALSE(bench->bottomPane()->canRestart());
    // Restarting nothing holds nothing.
    runTask(bench->restartLanguageServer());
    EXPECT_EQ(bench->restartFailure(), std::nullopt);
}

// Which tab is chosen and whether the pane is hidden are separate pieces of state: hiding must not
// touch the tab, while a view command sets both.
TEST_F(WorkbenchBottomPaneTest, HidingKeepsTheTabAndTheViewCommandsShowItOnTheirTab)
{
    open([](VarnelWorkbenchStateInputs& made) { made.localAllowed = [] { return true; }; });
    opened();
    terminal_app::VarnelBottomPaneController* pane = bench->bottomPane();
    // Besides answering, each call checks that the layout's hidden set and the workbench's own
    // visibility agree, so a mismatch fails at whichever step it appears.
    const auto hidden = [this] {
        const bool out = bench->layout().hidden().contains(ui::VarnelPaneId::terminal);
        EXPECT_EQ(bench->bottomPaneVisible(), !out);
        return out;
    };
    const auto select = [this](const char* id) { bench->onNativeMenuSelected(QString::fromLatin1(id)); };

    // Problems is chosen before closing so that a reset to the terminal tab on hiding would show
    // up in the check after it.
    pane->chooseTab(int(BottomPaneTab::problems));
    EXPECT_EQ(bench->bottomTab(), BottomPaneTab::problems);
    pane->close();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(bench->bottomTab(), BottomPaneTab::problems);

    // The pane is hidden with problems chosen at this point, so the command has to bring it back
    // and switch the tab as well.
    select("view.terminal");
    EXPECT_FALSE(hidden());
    EXPECT_EQ(bench->bottomTab(), BottomPaneTab::terminal);
    EXPECT_EQ(pane->tabIndex(), int(BottomPaneTab::terminal));

    // Hides through the workbench instead of the pane's own close action, so both ways of hiding
    // are followed by a view command.
    bench->hideBottomPane();
    select("view.problems");
    EXPECT_FALSE(hidden());
    EXPECT_EQ(bench->bottomTab(), BottomPaneTab::problems);
    // Here the pane is already visible. The command must only change the tab and must not work as
    // a toggle that hides the pane.
    select("view.terminal");
    EXPECT_EQ(bench->bottomTab(), BottomPaneTab::terminal);
    EXPECT_FALSE(hidden());
}

// The pane in a scene the way the workbench's views host it.
class WorkbenchPaneScene {
public:
    // The loader stays inactive while its controller is null, so the pane is never created without
    // one. Keeping the controller in a property of the loader lets start() hand it over after the
    // scene's QML has loaded.
    explicit WorkbenchPaneScene(terminal_app::VarnelBottomPaneController* controller)
        : controller_(controller),
          scene(QStringLiteral(R"(
              Loader {
                  id: host
                  objectName: "paneHost"
                  property QtObject controller: null
                  anchors.fill: parent
                  active: host.controller !== null
                  sourceComponent: VarnelBottomPane { controller: host.controller }
              })"),
                {QStringLiteral("varnel.ui"), QStringLiteral("varnel.language_app"), QStringLiteral("varnel.terminal_app")}, {760, 360},
                QStringLiteral("VarnelTheme.dark"))
    {
        // The folder is created relative to the working directory of the test run.
        QDir().mkpath(QStringLiteral("screenshots"));
    }
    bool start()
    {
        // Returns false before touching any item when the scene's QML failed to load, so the
        // caller can print the scene's errors.
        if (!scene.ok())
            return false;
        // Setting the property activates the loader, which creates the pane. It is passed as a
        // plain QObject pointer to match the QtObject type declared in the QML. The grab then
        // renders a frame with the pane in it.
        scene.item(QStringLiteral("paneHost"))->setProperty("controller", QVariant::fromValue<QObject*>(controller_));
        scene.grab();
        return true;
    }
    QQuickItem* live(const QString& key) { return shownIn(scene.item(QStringLiteral("paneHost")), key); }
    // Depth-first search for the first visible item of that name. An invisible item ends the
    // search of its whole branch, so an item inside a hidden tab gives null even though it exists.
    static QQuickItem* shownIn(QQuickItem* item, const QString& key)
    {
        if (!item || !item->isVisible())
            return nullptr;
        if (item->objectName() == key)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = shownIn(child, key))
                return found;
        }
        return nullptr;
    }

    // Not owned: the workbench keeps the controller, so it has to outlive this scene.
    terminal_app::VarnelBottomPaneController* controller_;
    vexa_kit::KitScene scene;
};

// Runs an actual shell process, so each stage is waited for: first the session and its process id,
// then the output, and only then is the pane examined.
TEST_F(WorkbenchBottomPaneTest, TheTerminalTabShowsARunningBash)
{
    open([](VarnelWorkbenchStateInputs& made) { made.localAllowed = [] { return true; }; });
    opened();
    WorkbenchPaneScene pane(bench->bottomPane());
    ASSERT_TRUE(pane.start()) << pane.scene.errors();
    bench->onNativeMenuSelected(QStringLiteral("terminal.new"));
    // An active tab can exist before its session or process does. All three are required, because
    // the next step writes to the session's backend.
    ASSERT_TRUE(pumpUntil([&] {
        const auto active = bench->terminals()->active();
        return active && active->session() && active->pid.has_value();
    }));
    const auto shell = bench->terminals()->active();
    // The carriage return stands for the Enter key. The Korean text also takes non-ASCII
    // characters through the terminal and back.
    shell->session()->backend()->write(QStringLiteral("echo \"셸 준비됨\"\r"));
    ASSERT_TRUE(pumpUntil([&] { return shell->session()->terminal().text().contains(QStringLiteral("셸 준비됨")); }));
    pane.scene.grab();
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.xterm")));
    EXPECT_EQ(pane.live(QStringLiteral("varnel.terminal.session_tab_status_dot"))->property("text").toString(), QStringLiteral("실행 중"));
    pane.scene.saveScreenshots(QStringLiteral("varnel-workbench-bottom-pane-terminal"));
    // Any warning printed by the QML while the pane was shown fails the test, even if the items
    // look right.
    EXPECT_EQ(pane.scene.takeWarnings(), QStringList());
}

TEST_F(WorkbenchBottomPaneTest, ProblemsOfAStandInServerFillThePaneAndOpenTheirLocation)
{
    dart(languageServerStandIn, "/usr/bin/python3");
    workspace.write(QStringLiteral("lib/main.dart"), "import 'dart:io';\n\nvoid main() {\n  x;\n}\n");
    open([](VarnelWorkbenchStateInputs& made) { made.localAllowed = [] { return true; }; });
    opened();
    terminal_app::VarnelBottomPaneController* pane = bench->bottomPane();
    // The bloc's entries and the panel's rows are waited for separately, since the panel may
    // follow the bloc's state later.
    ASSERT_TRUE(pumpUntil([&] { return bench->problems()->state().entries().size() == 2; }));
    ASSERT_TRUE(pumpUntil([&] { return pane->problemsPanel()->visibleCount() == 2; }));
    EXPECT_TRUE(pane->hasStatusLine());
    bench->onNativeMenuSelected(QStringLiteral("view.problems"));
    EXPECT_EQ(pane->tabIndex(), int(BottomPaneTab::problems));

    WorkbenchPaneScene scene(pane);
    ASSERT_TRUE(scene.start()) << scene.scene.errors();
    scene.scene.grab();
    scene.scene.saveScreenshots(QStringLiteral("varnel-workbench-bottom-pane-problems"));
    EXPECT_EQ(scene.scene.takeWarnings(), QStringList());

    // The error (listed first) is selected in the bloc, then opened at its position.
    const ui::VarnelProblemEntry error = pane->problemsPanel()->entryAt(0).value<ui::VarnelProblemEntry>();
    EXPECT_EQ(error.severity, ui::VarnelProblemSeverity::error);
    EXPECT_EQ(error.path, QStringLiteral("lib/main.dart"));
    EXPECT_EQ(error.line, 4);
    // One call does two things: the bloc's selection is there right away, while the file opens in
    // the editor later and is waited for.
    pane->problemsPanel()->openAt(0);
    ASSERT_TRUE(bench->problems()->state().selected());
    EXPECT_EQ(*bench->problems()->state().selected(), error);
    ASSERT_TRUE(pumpUntil([&] {
        return bench->editorSession()->state().activeTab()
               == editor_app::EditorTabId{editor_app::EditorFileTabId{QStringLiteral("lib/main.dart")}};
    }));
    EXPECT_EQ(bench->buffers()->find(QStringLiteral("lib/main.dart"))->revealedLine(), int(error.line) - 1);
}

} // namespace
} // namespace varnel::app::workbench_testing

namespace varnel::app::workbench_testing {
namespace {

TEST_F(WorkbenchBottomPaneTest, AQuickFixRequestOpensItsProblemsFileFirst)
{
    dart(languageServerStandIn, "/usr/bin/python3");
    workspace.write(QStringLiteral("lib/main.dart"), "import 'dart:io';\n\nvoid main() {\n  x;\n}\n");
    open();
    opened();
    ASSERT_TRUE(pumpUntil([&] { return bench->problems()->state().entries().size() == 2; }));
    // The error is the first entry, and nothing has been opened yet, so an active tab for
    // lib/main.dart can only come from the events below.
    const language_app::ProblemEntryRef entry = bench->problems()->state().entries().first();
    // The problem is selected before its fix is requested, and nothing but these two events is
    // sent; opening the file is left to the workbench.
    bench->problems()->add(language_app::ProblemSelected{entry});
    bench->problems()->add(language_app::QuickFixRequested{entry});
    EXPECT_TRUE(pumpUntil([&] {
        return bench->editorSession()->state().activeTab()
               == editor_app::EditorTabId{editor_app::EditorFileTabId{QStringLiteral("lib/main.dart")}};
    }));
}

} // namespace
} // namespace varnel::app::workbench_testing
