// The bottom pane in a scene: the terminal tab without a manager, without sessions and with a real
// bash session in a pseudo-terminal (its dot, kill button and exit note), the terminal's colours
// following the theme, the problems tab over the fallback state, the strip under a large text
// scale, and screenshots of both tabs.

#include "terminal_app/bottom_pane/varnel_bottom_pane_controller.h"
#include "terminal_app/tests/session/manager_fixture.h"
#include "terminal_app/view/varnel_xterm_view.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QDir>
#include <QMouseEvent>
#include <QPointer>

namespace varnel::terminal_app {
namespace {

using language_app::ProblemEntryRef;
using testing::ManagerTest;
using ui::VarnelProblemSeverity;
using varnel::testing::runTask;

// A pane over a controller the test owns, with a stand-in verification pane.
QString paneHost(const QString& wrapperOpen = {}, const QString& wrapperClose = {})
{
    // The Loader stays inactive until a controller is set, so the pane is not built around a null
    // one. The wrapper texts go around the Loader and must balance: whatever the first opens, the
    // second closes.
    return wrapperOpen + QStringLiteral(R"(
        Loader {
            id: host
            objectName: "paneHost"
            property QtObject controller: null
            anchors.fill: parent
            active: host.controller !== null
            sourceComponent: VarnelBottomPane {
                controller: host.controller
                verificationPane: Component {
                    Text { objectName: "verification.stand_in"; text: "검증 로그 본문" }
                }
            }
        })") + wrapperClose;
}

// Shows the pane in a 760 by 360 window and gives the tests lookups by object name and real mouse
// clicks. Call start() before anything else, since the pane does not exist until then.
class PaneScene {
public:
    PaneScene(VarnelBottomPaneController* controller, const QString& snippet = paneHost(), const QString& theme = QStringLiteral("VarnelTheme.dark"))
        : controller_(controller),
          scene(snippet, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.language_app"), QStringLiteral("varnel.terminal_app")}, {760, 360},
                theme)
    {
    }

    // Hands the controller to the Loader, which builds the pane, and renders one frame so that
    // items have their sizes. It gives false when the QML did not load; the tests then stop and
    // print the scene's errors.
    bool start()
    {
        if (!scene.ok())
            return false;
        scene.item(QStringLiteral("paneHost"))->setProperty("controller", QVariant::fromValue<QObject*>(controller_));
        scene.grab();
        return true;
    }

    // The shown item of `key`, searched through the visual tree (repeater delegates are no object
    // children); items that left the pane may not be deleted yet.
    QQuickItem* live(const QString& key) { return shownIn(scene.item(QStringLiteral("paneHost")), key); }
    // Gives every visible match, for names that repeat, such as the session tabs; live() stops at
    // the first.
    QList<QQuickItem*> allLive(const QString& key)
    {
        QList<QQuickItem*> found;
        collect(scene.item(QStringLiteral("paneHost")), key, found);
        return found;
    }

    // Depth-first search that skips a hidden item together with its children. A null result
    // therefore means either absent or not shown, which is what the tests' negative checks rely
    // on.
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
    static void collect(QQuickItem* item, const QString& key, QList<QQuickItem*>& found)
    {
        if (!item || !item->isVisible())
            return;
        // The search goes on below a match, so nested items of the same name are found as well.
        if (item->objectName() == key)
            found.append(item);
        for (QQuickItem* child : item->childItems())
            collect(child, key, found);
    }

    // Sends a press and a release to the window at the item's centre, so the normal hit test
    // decides who gets them. An item of 100 by 40 at (200, 10) is clicked at (250, 30). The item
    // must not be null.
    void click(QQuickItem* item)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        // A release lists no button as still held, unlike the press, whose button state already
        // includes the left one.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
    }

    // A QML warning raised during the test fails it here, while the scene still exists. The tests
    // declare the controller before the pane, so it outlives the scene that points at it.
    ~PaneScene() { EXPECT_EQ(scene.takeWarnings(), QStringList()); }

    // Not owned.
    VarnelBottomPaneController* controller_;
    vexa_kit::KitScene scene;
};

QString textOf(QQuickItem* item)
{
    // A missing item gives a text of its own, so a failed comparison tells it apart from an item
    // with empty text.
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

// Number 1 is a Flutter app and the others are Dart apps. The same number builds the same target
// again, so a test can compute a button's name from paneTarget(n).id() without keeping the target.
RunTarget paneTarget(int number)
{
    RunTarget target;
    target.name = QStringLiteral("app%1").arg(number);
    target.kind = number == 1 ? RunTargetKind::flutterApp : RunTargetKind::dartApp;
    target.directory = QStringLiteral("/w/app%1").arg(number);
    target.command = QStringLiteral("dart run");
    return target;
}

// The surface colour of the theme in force at this item, resolved anew on each call, so it can be
// compared before and after a theme switch.
QColor surfaceOf(QQuickItem* item)
{
    return vexa_kit::CoreColorToToolkit::toValue(vexa_kit::Theme::of(item).colorScheme().resolve(
            vexa_core::CoreColor::fromToken(vexa_core::CoreColorTokens::surface)));
}

class BottomPaneViewTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // Relative to the working directory of the test run; the base fixture is set up first
        // because the next line uses its workspace.
        QDir().mkpath(QStringLiteral("screenshots"));
        QDir().mkpath(workspace.path(QStringLiteral("home")));
    }
};

TEST_F(BottomPaneViewTest, WithoutAManagerTheTerminalTabShowsTheEmptyStateWithADisabledButton)
{
    QList<BottomPaneTab> chosen;
    int closed = 0;
    // The controller reports the user's choices through these callbacks. The test records them and
    // later changes the tab itself with setFields.
    VarnelBottomPaneController controller(
            {.onTabChanged = [&](BottomPaneTab tab) { chosen.append(tab); }, .onClose = [&] { ++closed; }});
    PaneScene pane(&controller);
    ASSERT_TRUE(pane.start()) << pane.scene.errors();
    ASSERT_TRUE(pane.live(QStringLiteral("varnel.bottom.terminal_tab")));
    ASSERT_TRUE(pane.live(QStringLiteral("varnel.terminal.empty_state")));
    // The session bar needs a manager; without one the empty state stands alone.
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.terminal.session_tab_bar")));
    QQuickItem* newTerminal = pane.live(QStringLiteral("varnel.terminal.empty_state_new_terminal_button"));
    ASSERT_TRUE(newTerminal);
    EXPECT_FALSE(newTerminal->property("isEnabled").toBool());

    // Tab 2 is the verification log, by its enum value. The close button must raise its own
    // callback and leave the list of chosen tabs at one entry.
    pane.click(pane.live(QStringLiteral("varnel.vexa_kit.tabs.tab.2")));
    pane.click(pane.live(QStringLiteral("varnel.bottom_pane.close")));
    EXPECT_EQ(chosen, QList<BottomPaneTab>{BottomPaneTab::verificationLog});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(pane.live(QStringLiteral("varnel.bottom_pane.close_tooltip"))->property("message").toString(), QStringLiteral("패널 닫기"));

    // Starts from the current fields and changes one, since setFields takes the complete set and a
    // fresh one would lose the callbacks.
    auto fields = controller.fields();
    fields.tab = BottomPaneTab::verificationLog;
    controller.setFields(fields);
    pane.scene.grab();
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.bottom.verification_log_tab")));
    EXPECT_TRUE(pane.live(QStringLiteral("verification.stand_in")));
}

TEST_F(BottomPaneViewTest, AManagerWithoutSessionsShowsTheBarAndTheEmptyStateBelow)
{
    auto manager = realManager();
    int opened = 0;
    int previews = 0;
    // Five targets are given, one more than the bar has room for: the checks below expect run
    // buttons for 1 to 4 and none for 5.
    VarnelBottomPaneController controller({
            .terminals = manager.get(),
            .runTargets = {paneTarget(1), paneTarget(2), paneTarget(3), paneTarget(4), paneTarget(5)},
            .terminalActions = {.onPreview = [&] { ++previews; }, .onNewTerminal = [&] { ++opened; }},
    });
    PaneScene pane(&controller);
    ASSERT_TRUE(pane.start()) << pane.scene.errors();
    ASSERT_TRUE(pane.live(QStringLiteral("varnel.terminal.session_tab_bar")));
    EXPECT_TRUE(pane.allLive(QStringLiteral("varnel.terminal.session_tab")).isEmpty());
    QQuickItem* newTerminal = pane.live(QStringLiteral("varnel.terminal.new_terminal_button"));
    ASSERT_TRUE(newTerminal);
    EXPECT_EQ(textOf(newTerminal), QStringLiteral("+ 새 터미널"));
    EXPECT_TRUE(newTerminal->property("isEnabled").toBool());
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.preview_button")));
    // Kill and rerun act on a session, so neither is shown while there is none. The preview button
    // needs none and is there already.
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.terminal.kill_button")));
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.terminal.rerun_button")));
    for (int number = 1; number <= 4; ++number)
        EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.run.") + paneTarget(number).id())) << number;
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.terminal.run.") + paneTarget(5).id()));
    // The label comes from the target's kind and name: target 1 is the Flutter one and is called
    // app1.
    EXPECT_EQ(textOf(pane.live(QStringLiteral("varnel.terminal.run.") + paneTarget(1).id())), QStringLiteral("▶ Flutter: app1"));
    ASSERT_TRUE(pane.live(QStringLiteral("varnel.terminal.empty_state")));
    // The same button is disabled when there is no manager, so this checks that the manager is
    // what enables it.
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.empty_state_new_terminal_button"))->property("isEnabled").toBool());

    pane.scene.saveScreenshots(QStringLiteral("terminal-app-bottom-pane-no-sessions"));
    pane.click(newTerminal);
    pane.click(pane.live(QStringLiteral("varnel.terminal.preview_button")));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(previews, 1);
    manager->dispose();
}

TEST_F(BottomPaneViewTest, ARealBashSessionRunsAndThenCarriesItsExitNote)
{
    // This manager starts real child processes, so the checks that depend on the shell's output or
    // exit wait for it instead of expecting it at once.
    auto manager = realManager();
    VarnelBottomPaneController controller({.terminals = manager.get()});
    PaneScene pane(&controller);
    ASSERT_TRUE(pane.start()) << pane.scene.errors();
    auto shell = runTask(manager->openShell());
    // A tab whose start failed has no session, and the lines below use the session directly.
    ASSERT_NE(shell->session(), nullptr);
    pane.scene.grab();

    QQuickItem* view = pane.live(QStringLiteral("varnel.terminal.view"));
    ASSERT_TRUE(view);
    auto* xterm = qobject_cast<VarnelXtermView*>(pane.live(QStringLiteral("varnel.terminal.xterm")));
    ASSERT_TRUE(xterm);
    // The view must draw the very session of the tab, not one of its own, or text written to the
    // backend would not appear in it.
    EXPECT_EQ(xterm->session(), shell->session());
    EXPECT_EQ(xterm->fontSize(), 13);
    EXPECT_TRUE(xterm->autofocus());
    EXPECT_EQ(textOf(pane.live(QStringLiteral("varnel.terminal.session_tab_status_dot"))), QStringLiteral("실행 중"));
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.kill_button")));
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.session_tab_close_button")));

    // The carriage return stands for the Enter key. The single quotes keep bash from reading the
    // angle brackets as redirections, and the markup with Korean text must reach the terminal as
    // plain characters.
    shell->session()->backend()->write(QStringLiteral("echo '<b>안녕</b>'\r"));
    ASSERT_TRUE(waitFor([&] { return shell->session()->terminal().text().contains(QStringLiteral("<b>안녕</b>")); }));
    pane.scene.grab();
    pane.scene.saveScreenshots(QStringLiteral("terminal-app-bottom-pane-terminal"));

    // A code other than zero, so that the exit note has a number worth checking.
    shell->session()->backend()->write(QStringLiteral("exit 3\r"));
    // The exit reaches the pane through the event loop, so each attempt renders a frame and looks
    // the dot up again; the item from an earlier frame may have been replaced.
    ASSERT_TRUE(waitFor([&] {
        pane.scene.grab();
        return textOf(pane.live(QStringLiteral("varnel.terminal.session_tab_status_dot"))) == QStringLiteral("종료됨");
    }));
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.terminal.kill_button")));
    QQuickItem* chip = pane.live(QStringLiteral("varnel.terminal.session_tab"));
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->property("label").toString(), shell->displayLabel());
    // The chip's label ends with the code given to exit, here 3, and equals what the entry itself
    // calls its display label.
    EXPECT_TRUE(chip->property("label").toString().endsWith(QStringLiteral("(종료 3)")));

    // The chip's close control closes the tab; with no tab left the empty state stands below the bar.
    pane.click(pane.live(QStringLiteral("varnel.terminal.session_tab_close_button")));
    // Closing is asynchronous: the click just starts it, and the entry leaves the manager's list
    // later.
    ASSERT_TRUE(waitFor([&] { return manager->entries().isEmpty(); }));
    pane.scene.grab();
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.terminal.session_tab")));
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.empty_state")));
    manager->dispose();
}

TEST_F(BottomPaneViewTest, AStartingSessionShowsASpinnerAndAFailedRunItsAlert)
{
    // Scripted instead of a real shell, as this test is about the states before and after a start.
    auto launcher = std::make_shared<testing::ScriptedLauncher>();
    TerminalSessionManager manager(options(launcher));
    VarnelBottomPaneController controller({.terminals = &manager});
    PaneScene pane(&controller);
    ASSERT_TRUE(pane.start()) << pane.scene.errors();

    // Holds the preflight open, which keeps the tab in its starting state for as long as the test
    // needs to look at it.
    varnel::Completer<> gate;
    // The run target id makes this a run rather than a plain shell, which is why the stop and
    // rerun buttons are expected below.
    auto starting = manager.openCommand(QStringLiteral("dart run"), QStringLiteral("Dart: app"), false,
                                        [gate]() -> QCoro::Task<std::optional<QString>> {
                                            co_await gate.future();
                                            // A text returned by the preflight is the reason not
                                            // to start; the tab fails with it.
                                            co_return QStringLiteral("<b>pubspec.yaml</b>이 없습니다");
                                        },
                                        QStringLiteral("dartApp:/w/app"), workspace.root());
    // The entry is in the list while its preflight is still waiting, so the pane can show it as
    // starting.
    ASSERT_TRUE(waitFor([&] { return !manager.entries().isEmpty(); }));
    pane.scene.grab();
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.loading")));
    EXPECT_EQ(textOf(pane.live(QStringLiteral("varnel.terminal.session_tab_status_dot"))), QStringLiteral("시작 중"));
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.stop_run_button")));

    // Opened before runTask, which would otherwise wait for a start that cannot finish.
    gate.complete();
    runTask(std::move(starting));
    pane.scene.grab();
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.terminal.loading")));
    QQuickItem* alert = pane.live(QStringLiteral("varnel.terminal.failure_alert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("실행할 수 없습니다"));
    // The preflight's text arrives unchanged, tags included, in the alert's description.
    EXPECT_EQ(alert->property("description").toString(), QStringLiteral("<b>pubspec.yaml</b>이 없습니다"));
    EXPECT_EQ(textOf(pane.live(QStringLiteral("varnel.terminal.session_tab_status_dot"))), QStringLiteral("실패"));
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.terminal.rerun_button")));
    // Stop and rerun exclude each other: stop belongs to the starting run, rerun to the failed
    // one.
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.terminal.stop_run_button")));
    pane.scene.saveScreenshots(QStringLiteral("terminal-app-bottom-pane-failed-run"));
    manager.dispose();
}

// A restart keeps the tab but gives it a new session, so the pane has to build a new view instead
// of keeping the one tied to the old session.
TEST_F(BottomPaneViewTest, ARestartedSessionGetsANewView)
{
    TerminalSessionManager manager(options(std::make_shared<testing::ScriptedLauncher>()));
    VarnelBottomPaneController controller({.terminals = &manager});
    PaneScene pane(&controller);
    ASSERT_TRUE(pane.start()) << pane.scene.errors();
    auto shell = runTask(manager.openShell());
    pane.scene.grab();
    // A QPointer turns null if the old view is deleted, so the comparison below cannot read a
    // dangling pointer.
    QPointer<VarnelXtermView> first = qobject_cast<VarnelXtermView*>(pane.live(QStringLiteral("varnel.terminal.xterm")));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->session(), shell->session());

    ASSERT_TRUE(runTask(manager.restart(shell->id)));
    // Both conditions matter: another view object, and one that draws the tab's present session.
    // The item is looked up after each frame because the swap may take more than one.
    ASSERT_TRUE(waitFor([&] {
        pane.scene.grab();
        auto* shown = qobject_cast<VarnelXtermView*>(pane.live(QStringLiteral("varnel.terminal.xterm")));
        return shown && shown != first && shown->session() == shell->session();
    }));
    manager.dispose();
}

TEST_F(BottomPaneViewTest, TheTerminalIsDrawnOnTheThemesSurfaceAndFollowsTheTheme)
{
    auto manager = realManager();
    VarnelBottomPaneController controller({.terminals = manager.get()});
    // No theme is named here, unlike in the other tests, because this one switches between light
    // and dark itself.
    PaneScene pane(&controller, paneHost(), QString());
    ASSERT_TRUE(pane.start()) << pane.scene.errors();
    auto shell = runTask(manager->openShell());
    ASSERT_NE(shell->session(), nullptr);
    pane.scene.grab();
    auto* xterm = qobject_cast<VarnelXtermView*>(pane.live(QStringLiteral("varnel.terminal.xterm")));
    ASSERT_TRUE(xterm);

    const QRgb light = surfaceOf(xterm).rgba();
    EXPECT_EQ(xterm->theme().background, light);
    pane.scene.setDark(true);
    const QRgb dark = surfaceOf(xterm).rgba();
    // The two surfaces must differ, or the comparison after the switch would also pass for a view
    // that ignored the theme.
    EXPECT_NE(dark, light);
    EXPECT_EQ(xterm->theme().background, dark);
    // Switching back shows that the view follows each change and not just the first.
    pane.scene.setDark(false);
    EXPECT_EQ(xterm->theme().background, light);
    // The real shell is ended before dispose, the order the manager asks for, with up to 20
    // seconds allowed for it.
    runTask(manager->terminateAll(), std::chrono::seconds(20));
    manager->dispose();
}

TEST_F(BottomPaneViewTest, WithoutAProblemsBlocThePanelShowsTheFallbackWithEveryControlDisabled)
{
    const auto info = std::make_shared<const ui::VarnelProblemEntry>(
            ui::VarnelProblemEntry{QStringLiteral("lib/a.dart"), 2, 1, VarnelProblemSeverity::info, QStringLiteral("Prefer const"), std::nullopt});
    // The problem is passed as a plain list without a state or a dispatcher, so the controls have
    // nowhere to send their events.
    VarnelBottomPaneController controller({.tab = BottomPaneTab::problems, .problems = {info}});
    PaneScene pane(&controller);
    ASSERT_TRUE(pane.start()) << pane.scene.errors();
    ASSERT_TRUE(pane.live(QStringLiteral("varnel.bottom.problems_tab")));
    // An info does not count, so the label has no number although the panel has a problem to list.
    EXPECT_EQ(controller.tabTexts()[1], QStringLiteral("문제"));
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.problems.toolbar")));
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.problems.server_status")));
    for (const char* name : {"error", "warning", "info", "hint"}) {
        QQuickItem* badge = pane.live(QStringLiteral("varnel.problems.severity.") + QLatin1String(name));
        ASSERT_TRUE(badge) << name;
        // The badges are still there with their severities, but cannot be pressed.
        EXPECT_FALSE(badge->property("pressable").toBool()) << name;
    }
    QQuickItem* quickFix = pane.live(QStringLiteral("varnel.problems.row_quick_fix.0"));
    // Passes whether the row leaves the button out or shows it disabled.
    EXPECT_TRUE(!quickFix || !quickFix->property("isEnabled").toBool());

    // Without problems the panel's own empty state stands in.
    controller.setFields({.tab = BottomPaneTab::problems});
    pane.scene.grab();
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.problems.empty_state")));
}

TEST_F(BottomPaneViewTest, TheProblemsTabCountsWhatThePanelFiltersOutAndShowsTheStatusLine)
{
    const auto entry = [](VarnelProblemSeverity severity, const char* message) {
        return std::make_shared<const ui::VarnelProblemEntry>(ui::VarnelProblemEntry{
                QStringLiteral("lib/main.dart"), 3, 5, severity, QString::fromUtf8(message), QStringLiteral("dart")});
    };
    const QList<ProblemEntryRef> entries{entry(VarnelProblemSeverity::error, "Undefined name 'foo'."),
                                         entry(VarnelProblemSeverity::warning, "Unused import."),
                                         entry(VarnelProblemSeverity::hint, "Prefer const.")};
    int restarts = 0;
    QList<language_app::ProblemsEvent> sent;
    // The state shows hints alone, while the label must still count the error and the warning
    // hidden by that filter. Events are recorded and not applied, so a click cannot change the
    // filter.
    VarnelBottomPaneController controller({
            .tab = BottomPaneTab::problems,
            .problemsState = language_app::ProblemsState(entries, core::LanguageServerRunning{}, nullptr,
                                                         {VarnelProblemSeverity::hint}, language_app::ProblemQuickFixState::idle()),
            .dispatchProblems = [&](const language_app::ProblemsEvent& event) { sent.append(event); },
            .serverStatusKind = ui::VarnelServerStatusKind::running,
            .onRestartServer = [&] { ++restarts; },
    });
    PaneScene pane(&controller);
    ASSERT_TRUE(pane.start()) << pane.scene.errors();
    EXPECT_EQ(textOf(pane.live(QStringLiteral("varnel.vexa_kit.tabs.label"))), QStringLiteral("터미널"));
    EXPECT_EQ(controller.tabTexts()[1], QStringLiteral("문제 2"));
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.problems.server_status")));
    // One hint passes the filter, so row 0 exists and row 1 must not.
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.problems.row.0")));
    EXPECT_FALSE(pane.live(QStringLiteral("varnel.problems.row.1"))) << "the error and warning are filtered out";
    QQuickItem* badge = pane.live(QStringLiteral("varnel.problems.severity.error"));
    ASSERT_TRUE(badge);
    pane.click(badge);
    // One click gives one event: the press and the release must not each send their own.
    EXPECT_EQ(sent.size(), 1);

    // A new state with the same entries and no filter. Three entries give rows 0 to 2, so finding
    // row 2 shows that the list has been filled to its end.
    controller.setFields({.tab = BottomPaneTab::problems,
                          .problemsState = language_app::ProblemsState(entries, core::LanguageServerRunning{}, nullptr,
                                                                       language_app::ProblemsState::allSeverities(),
                                                                       language_app::ProblemQuickFixState::idle()),
                          .serverStatusKind = ui::VarnelServerStatusKind::exited,
                          .serverStatusDetail = QStringLiteral("1")});
    pane.scene.grab();
    EXPECT_TRUE(pane.live(QStringLiteral("varnel.problems.row.2")));
    pane.scene.saveScreenshots(QStringLiteral("terminal-app-bottom-pane-problems"));
}

TEST_F(BottomPaneViewTest, AtTextScaleOneAndAHalfTheTabsAreSixtyHigh)
{
    VarnelBottomPaneController controller;
    // The first wrapper text ends in a line break, which closes the factor property before the
    // Loader begins; the second supplies the closing brace.
    PaneScene pane(&controller, paneHost(QStringLiteral("TextScaleScope { anchors.fill: parent; factor: 1.5\n"), QStringLiteral("\n}")));
    ASSERT_TRUE(pane.start()) << pane.scene.errors();
    QQuickItem* tab = pane.live(QStringLiteral("varnel.vexa_kit.tabs.tab.0"));
    ASSERT_TRUE(tab);
    // The style's height of 40 is scaled with the text: 40 × 1.5 = 60.
    EXPECT_DOUBLE_EQ(tab->height(), 60);

    // A second pane without the scope shows the unscaled 40, so the 60 above comes from the factor
    // and not from the layout.
    VarnelBottomPaneController plain;
    PaneScene unscaled(&plain);
    ASSERT_TRUE(unscaled.start()) << unscaled.scene.errors();
    EXPECT_DOUBLE_EQ(unscaled.live(QStringLiteral("varnel.vexa_kit.tabs.tab.0"))->height(), 40);
}

} // namespace
} // namespace varnel::terminal_app
