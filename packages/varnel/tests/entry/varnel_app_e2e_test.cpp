// The whole entry on a real X display, against the stand-in service's own executable and a real
// (throw-away) keyring on the session bus: what a person does on the first start, from the sign-in
// screen to the shell of the command line's folder. Runs only under scripts/with-throwaway-desktop.sh
// with the xcb platform (the CTest entry of label e2e); elsewhere it is skipped, so that it never
// reaches a person's keyring.

#include "varnel/entry/varnel_app_entry.h"

#include "base/json.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "core/usecase/json_file_preferences_store.h"
#include "settings_app/trust/workspace_trust_store.h"
#include "shell_app/history/workspace_history.h"
#include "shell_app/menu/native_shell_menu.h"
#include "shell_app/testing/scripted_file_dialogs.h"
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/desktop/desktop_customer_session_store.h"
#include "varnel/desktop/desktop_keychain_item.h"
#include "varnel/entry/admin_workspace_view.h"
#include "varnel/tests/support/scoped_environment.h"
#include "varnel/tests/support/fake_service_process.h"
#include "varnel/tests/support/window_items.h"
#include "varnel/tests/support/window_steps.h"
#include "varnel/tests/workbench/warning_log.h"
#include "varnel/workbench/host_quit_request.h"
#include "varnel/workbench/varnel_workbench_builder.h"
#include "varnel/workbench/varnel_workbench_state.h"
#include "project_builder_app/session/builder_session_store.h"
#include "project_builder_app/session/workspace_chat_controller.h"
#include "renewal_app/shell/renewal_shell.h"

#include <QColor>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlEngine>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>

// A namespace of its own: the test binary compiles its sources in batches, and these helpers' short
// names are other tests' too.
namespace varnel::app::end_to_end {
namespace {

using namespace std::chrono_literals;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::click;
using app::testing::FakeServiceProcess;
using app::testing::itemWithText;
using app::testing::openProjectOverviewFromRow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::textInputIn;
using app::testing::typeText;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Generous: the check runs beside the rest of the suite on a loaded machine, yet ends as soon as
// each step is there.
constexpr auto kStepLimit = 60s;

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// The menus App last sent to the host's menu bar, and App's side of the channel for the bar's picks.
class MenuBarRecorder {
public:
    MenuBarRecorder()
    {
        toHost_.setHandler(shell_app::kNativeMenuChannel, [this](QString method, Json arguments) -> QCoro::Task<Json> {
            if (method == u"setMenus")
                menus_ = arguments;
            co_return Json();
        });
        shell_app::NativeShellMenu::useRouters(&toHost_, &toApp_);
    }
    ~MenuBarRecorder() { shell_app::NativeShellMenu::resetForTests(); }

    const Json& menus() const { return menus_; }

    const Json* menu(const char* title) const
    {
        for (const Json& m : menus_)
            if (m.value("title", std::string()) == title)
                return &m;
        return nullptr;
    }

    // The item of that title in any menu.
    std::optional<Json> item(const QString& title) const
    {
        for (const Json& m : menus_)
            for (const Json& i : m.value("items", Json::array()))
                if (i.value("title", std::string()) == title.toStdString())
                    return i;
        return std::nullopt;
    }

    // What the host sends when a person picks the item.
    void pick(const QString& id) { runTask(toApp_.invoke(shell_app::kNativeMenuChannel, QStringLiteral("select"), toStd(id))); }

private:
    core::MethodChannelRouter toHost_;
    core::MethodChannelRouter toApp_;
    Json menus_ = Json::array();
};

class VarnelAppEndToEndTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        if (const QString why = app::testing::whyNoWalkHere(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        fakeExecutable = qEnvironmentVariable("VARNEL_FAKE_SERVICE");
        ASSERT_FALSE(fakeExecutable.isEmpty()) << "VARNEL_FAKE_SERVICE names the stand-in service's executable";
    }

    void TearDown() override
    {
        // What the window showed when a step failed, for the person reading the failure.
        if (HasFailure() && window)
            window->grabWindow().save(QStringLiteral("screenshots/e2e-failure.png"));
        entry.reset();
        window.reset();
        EXPECT_EQ(workbench_testing::WarningLog::viewFaults(workbench_testing::WarningLog::lines()), QStringList{});
    }

    // The stand-in service with the development account and no team workspace chosen yet, so that the
    // choice page shows; the folder "가게 앱" with a README; the program's folders under the test's.
    void prepare()
    {
        workspace.write("seed.json", dumpJson(Json{{"accounts", Json::array({Json{{"email", "admin@example.test"},
                                                                                  {"displayName", "관리자"},
                                                                                  {"plan", "admin"},
                                                                                  {"ideWorkspaces", Json::array({Json{{"name", "데모 작업 공간"}, {"role", "admin"}}})},
                                                                                  {"selectedWorkspaceId", nullptr}}})}}));
        service = fake.start(fakeExecutable, workspace.path("seed.json"), kStepLimit);
        ASSERT_FALSE(service.isEmpty()) << fake.output().toStdString();
        environment.set("VARNEL_API_BASE", service.toString().toUtf8());
        environment.set("XDG_DATA_HOME", workspace.path("data").toUtf8());
        environment.set("XDG_CONFIG_HOME", workspace.path("config").toUtf8());
        environment.set("XDG_STATE_HOME", workspace.path("state").toUtf8());
        environment.set("XDG_CACHE_HOME", workspace.path("cache").toUtf8());
        folder = workspace.path("가게 앱");
        QDir().mkpath(folder);
        workspace.write("가게 앱/README.md", "# 가게 앱\n");
        preferences = std::make_shared<core::JsonFilePreferencesStore>(core::JsonFilePreferencesStore::defaultPath());
    }

    // A window as the host program makes it, and the entry started in it with `arguments`.
    void startProgram(const QStringList& arguments)
    {
        entry.reset();
        window = std::make_unique<QQuickWindow>();
        // The host program's window colour, which shows where a page paints no background of its own.
        window->setColor(QColor::fromRgbF(0.11f, 0.11f, 0.133f, 1.0f));
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(pumpUntil([this] { return window->isExposed(); }, kStepLimit));
        VarnelAppHost program;
        program.rootParent = window->contentItem();
        program.engine = &engine;
        program.quitRequest = &quit;
        program.preferences = preferences;
        program.fileDialogs = std::make_shared<shell_app::testing::ScriptedFileDialogs>();
        program.supportFolder = workspace.path("support");
        entry = std::make_unique<VarnelAppEntry>(program);
        runTask(entry->start(arguments), kStepLimit);
    }

    // The sign-in by e-mail, up to the gate's administrator view.
    void signIn()
    {
        QQuickItem* root = window->contentItem();
        QQuickItem* email = nullptr;
        ASSERT_TRUE(pumpUntil([&] { return shown(email = findInWindow(root, QStringLiteral("login.email"))); }, kStepLimit));
        ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/sign-in.png")));
        QQuickItem* input = textInputIn(email);
        ASSERT_NE(input, nullptr);
        window->requestActivate();
        input->forceActiveFocus();
        ASSERT_TRUE(pumpUntil([&] { return input->hasActiveFocus(); }, kStepLimit));
        typeText(*window, QStringLiteral("admin@example.test"));
        EXPECT_EQ(textOf(input), QStringLiteral("admin@example.test"));
        QQuickItem* proceed = findInWindow(root, QStringLiteral("login.continue"));
        ASSERT_TRUE(shown(proceed));
        click(*window, proceed);
        ASSERT_TRUE(pumpUntil([&] { return entry->gate()->mode() == customer_app::CustomerAuthGate::Mode::admin; }, kStepLimit))
            << "the sign-in did not finish";
    }

    // Once the gate turned to the administrator's view: the demo workspace pressed when the choice
    // page asks for one, then the app state of its shell.
    void openTheDemoWorkspace()
    {
        QQuickItem* root = window->contentItem();
        auto* admin = entry->gate()->findChild<AdminWorkspaceView*>();
        ASSERT_NE(admin, nullptr);
        QQuickItem* topBar = nullptr;
        QQuickItem* sidebar = nullptr;
        bool chose = false;
        ASSERT_TRUE(pumpUntil([&] {
            QQuickItem* choice = findInWindow(root, QStringLiteral("ide.workspace.gate.page"));
            QQuickItem* demo = itemWithText(choice, QStringLiteral("데모 작업 공간 · Admin"));
            if (!chose && shown(findInWindow(root, QStringLiteral("ide.workspace.gate"))) && shown(demo) && demo->isEnabled()) {
                saveWindowAfterFrames(*window, QStringLiteral("screenshots/workspace-choice.png"));
                click(*window, demo);
                chose = true;
            }
            if (!admin->host() || admin->host()->page() != DesktopIdeWorkspaceHost::Page::app)
                return false;
            auto* app = qobject_cast<QQuickItem*>(admin->host()->appView());
            state = app ? app->findChild<VarnelAdeAppState*>() : nullptr;
            topBar = findInWindow(root, QStringLiteral("varnel.top_bar"));
            sidebar = findInWindow(root, QStringLiteral("varnel.workbench.sidebar"));
            return state && shown(topBar) && shown(sidebar) && shown(findInWindow(sidebar, QStringLiteral("varnel.workbench.app_sidebar")));
        }, kStepLimit)) << "top bar " << shown(topBar) << ", sidebar " << shown(sidebar);
        host = admin->host();
    }

    // Ctrl+K until the command dialog shows its entry to the dashboard, which `toDashboard` gets.
    void openCommandDialog(renewal_app::RenewalShell* frame, QQuickItem** toDashboard)
    {
        // The shortcut reaches the window only while it has the keyboard.
        window->requestActivate();
        ASSERT_TRUE(pumpUntil([&] { return window->isActive(); }, kStepLimit));
        ASSERT_TRUE(pumpUntil([&] {
            if (!frame->searchOpen())
                QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
            return shown(*toDashboard = itemWithText(window->contentItem(), QStringLiteral("대시보드로 이동")));
        }, kStepLimit)) << "Ctrl+K opened no command dialog";
    }

    QString fakeExecutable;
    app::testing::ScopedEnvironment environment;
    FakeServiceProcess fake;
    QUrl service;
    QString folder;
    std::shared_ptr<core::JsonFilePreferencesStore> preferences;
    MenuBarRecorder menuBar;
    HostQuitRequest quit;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<VarnelAppEntry> entry;
    DesktopIdeWorkspaceHost* host = nullptr;
    VarnelAdeAppState* state = nullptr;
    // Everything printed from the start to the tear-down, where a view's fault fails the check.
    workbench_testing::WarningLog warnings{true};
};

TEST_F(VarnelAppEndToEndTest, AnAdministratorSignsInByEmailChoosesTheDemoWorkspaceAndSeesTheShellOfTheCommandLinesFolder)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(startProgram({folder}));
    QQuickItem* root = window->contentItem();

    // 1. The sign-in screen; the address typed into its field, then "이메일로 계속"; 2. the service
    // approves after 2 s, the sign-in's poll finds it and the gate turns to the administrator's view.
    ASSERT_NO_FATAL_FAILURE(signIn());

    // 3. The choice of a team workspace, and a press on the demo one; 4. the shell of the command
    // line's folder: the workbench's top bar and its sidebar, which in the chat view lists the
    // conversations and in the code view names the folder in its header.
    ASSERT_NO_FATAL_FAILURE(openTheDemoWorkspace());
    QQuickItem* sidebar = findInWindow(root, QStringLiteral("varnel.workbench.sidebar"));
    // The code view, from the top bar's switch once the page has come to rest. A switch to the view
    // shown already changes nothing, so a press the busy machine lost is simply made again.
    ASSERT_TRUE(drawFrames(*window));
    QQuickItem* title = nullptr;
    const auto codeShown = [&] {
        title = findInWindow(sidebar, QStringLiteral("varnel.sidebar.header.title"));
        return shown(title) && textOf(title) == QStringLiteral("가게 앱");
    };
    const auto deadline = std::chrono::steady_clock::now() + kStepLimit;
    while (!codeShown() && std::chrono::steady_clock::now() < deadline) {
        QQuickItem* codeView = itemWithText(findInWindow(root, QStringLiteral("varnel.top_bar")), QStringLiteral("코드"));
        ASSERT_TRUE(shown(codeView));
        click(*window, codeView);
        pumpUntil(codeShown, 3s);
    }
    ASSERT_TRUE(codeShown()) << "sidebar header \"" << textOf(title).toStdString() << '"';
    EXPECT_EQ(state->root(), folder);
    const QString scope = host->context()->scope;
    ASSERT_TRUE(pumpUntil([&] { return preferences->value(shell_app::lastWorkspaceKey(scope)).has_value(); }, kStepLimit));

    // 5. The menus App gives the host's bar: File, View and Run beside the host's own Varnel menu,
    // which takes App's below-About items above its "종료".
    ASSERT_TRUE(pumpUntil([&] { return menuBar.item(QStringLiteral("워크스페이스 닫기")).has_value(); }, kStepLimit));
    for (const char* title : {"File", "View", "Run"})
        EXPECT_NE(menuBar.menu(title), nullptr) << title;
    EXPECT_EQ(menuBar.menu("File")->value("placement", std::string()), "afterApp");
    const Json* appItems = nullptr;
    for (const Json& m : menuBar.menus())
        if (m.value("placement", std::string()) == "appMenuBelowAbout")
            appItems = &m.at("items");
    ASSERT_NE(appItems, nullptr) << "no items for the Varnel menu";
    ASSERT_FALSE(appItems->empty());
    EXPECT_EQ(appItems->back().value("title", std::string()), "업데이트 확인…");
    EXPECT_TRUE(appItems->back().value("enabled", false));
    for (const QString& item : {QStringLiteral("폴더 열기…"), QStringLiteral("워크스페이스 닫기")}) {
        ASSERT_TRUE(menuBar.item(item).has_value()) << item.toStdString();
        EXPECT_TRUE(menuBar.item(item)->value("enabled", false)) << item.toStdString();
    }
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/shell.png")));

    // The session is in the keyring under the service's address, where the next start finds it.
    QProcess lookup;
    lookup.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("service"), DesktopCustomerSessionStore::sessionService,
                                                 QStringLiteral("account"), apiOriginOf(service)});
    ASSERT_TRUE(lookup.waitForFinished(30000));
    EXPECT_EQ(lookup.exitCode(), 0) << lookup.readAllStandardError().toStdString();
    EXPECT_FALSE(lookup.readAllStandardOutput().trimmed().isEmpty());
    EXPECT_EQ(apiOriginOf(service), QStringLiteral("http://127.0.0.1:") + QString::number(service.port()));

    // "워크스페이스 닫기" from the bar: the window stays, without a folder, on its dashboard, and the
    // scope forgets the folder.
    menuBar.pick(fromStd(menuBar.item(QStringLiteral("워크스페이스 닫기"))->value("id", std::string())));
    ASSERT_TRUE(pumpUntil([&] {
        VarnelWorkbenchState* empty = builtWorkbenchState(state->workbench());
        return !state->root() && empty && !empty->root() && !preferences->value(shell_app::lastWorkspaceKey(scope)).has_value();
    }, kStepLimit));
    EXPECT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("renewal.dashboard"))); }, kStepLimit));
    // Written to the preference file itself, not only held in memory.
    EXPECT_FALSE(core::JsonFilePreferencesStore().value(shell_app::lastWorkspaceKey(scope)).has_value());
}

TEST_F(VarnelAppEndToEndTest, AFolderArgumentThatIsNotThereOpensTheLastFolderAndSaysWhichAndWhy)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(startProgram({folder}));
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openTheDemoWorkspace());
    const QString scope = host->context()->scope;
    ASSERT_TRUE(pumpUntil([&] { return preferences->value(shell_app::lastWorkspaceKey(scope)).has_value(); }, kStepLimit));
    EXPECT_EQ(findInWindow(window->contentItem(), QStringLiteral("varnel.launch_notice")), nullptr);

    // The next start names a folder that is not there; the session kept in the keyring signs in.
    const QString missing = workspace.path("없는 폴더");
    ASSERT_NO_FATAL_FAILURE(startProgram({missing}));
    ASSERT_TRUE(pumpUntil([&] { return entry->gate()->mode() == customer_app::CustomerAuthGate::Mode::admin; }, kStepLimit))
        << "the kept session did not sign in";
    ASSERT_NO_FATAL_FAILURE(openTheDemoWorkspace());
    EXPECT_EQ(state->root(), folder);
    QQuickItem* notice = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(notice = findInWindow(window->contentItem(), QStringLiteral("varnel.launch_notice"))); },
                          kStepLimit));
    EXPECT_EQ(notice->property("title").toString(), QStringLiteral("폴더를 찾을 수 없어요"));
    EXPECT_EQ(notice->property("message").toString(),
              QStringLiteral("“%1” 에 폴더가 없어 마지막으로 연 “%2” 폴더를 열었어요.").arg(missing, folder));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/launch-notice.png")));
}

TEST_F(VarnelAppEndToEndTest, EveryDestinationOfTheMainWindowIsOneClickAwayAndTheWayBackLeadsToTheWorkbench)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(startProgram({folder}));
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openTheDemoWorkspace());
    QQuickItem* root = window->contentItem();
    auto* frame = qobject_cast<renewal_app::RenewalShell*>(findInWindow(root, QStringLiteral("varnel.renewal.shell")));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return frame->destinationName() == u"workbench" && frame->localAllowed(); }, kStepLimit));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/frame-workbench.png")));

    // A chat begun in the folder, so that the board has a card to draw in its column.
    project_builder_app::BuilderSessionStore* chats = state->builderSessionStore();
    ASSERT_NE(chats, nullptr);
    const project_builder_app::BuilderSession begun = chats->startNew(folder);
    project_builder_app::WorkspaceChatController* chat = chats->workspaceChatFor(begun, nullptr);
    ASSERT_NE(chat, nullptr);
    chat->setDraft(QStringLiteral("첫 화면 고치기"));

    QQuickItem* toDashboard = nullptr;
    ASSERT_NO_FATAL_FAILURE(openCommandDialog(frame, &toDashboard));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/frame-command.png")));
    click(*window, toDashboard);
    ASSERT_TRUE(pumpUntil([&] { return frame->destinationName() == u"home" && shown(findInWindow(root, QStringLiteral("renewal.dashboard"))); },
                          kStepLimit));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/frame-home.png")));

    // Each press in the sidebar: the destination it leads to and what must show there.
    struct Step {
        const char* key;
        const char* destination;
        const char* shows;
    };
    const QList<Step> steps{
        {"renewal.nav.apps", "apps", "renewal.apps"},
        {"renewal.nav.board", "board", "renewal.board"},
        {"renewal.nav.knowledge", "knowledge", "renewal.slot.knowledge"},
        {"renewal.nav.agentTeam", "agentTeam", "renewal.slot.agentTeam"},
        {"renewal.nav.members", "members", "renewal.slot.page"},
        {"renewal.nav.settings", "account", "renewal.slot.page"},
        {"renewal.nav.back", "members", "renewal.slot.page"},
    };
    for (const Step& step : steps) {
        QQuickItem* entry = findInWindow(root, QString::fromUtf8(step.key));
        ASSERT_TRUE(shown(entry)) << step.key;
        ASSERT_TRUE(drawFrames(*window, 4));
        click(*window, entry);
        ASSERT_TRUE(pumpUntil([&] {
            return frame->destinationName() == QString::fromUtf8(step.destination) && shown(findInWindow(root, QString::fromUtf8(step.shows)));
        }, kStepLimit)) << step.key << " led to " << frame->destinationName().toStdString();
        ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/frame-%1.png").arg(QString::fromUtf8(step.destination))));
        if (QString::fromUtf8(step.destination) == u"board") {
            EXPECT_TRUE(pumpUntil([&] {
                return shown(itemWithText(findInWindow(root, QStringLiteral("varnel.flexi_board")), QStringLiteral("작성 중: 첫 화면 고치기")));
            }, kStepLimit)) << "the chat's card on the board";
            ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/frame-board-card.png")));
        }
        if (QString::fromUtf8(step.destination) == u"apps") {
            EXPECT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("renewal.project.") + folder)); }, kStepLimit))
                << "the folder's row";
        }
    }

    // "작업 공간으로 돌아가기": the workbench again, without the window's sidebar.
    QQuickItem* back = findInWindow(root, QStringLiteral("renewal.nav.back"));
    ASSERT_TRUE(shown(back));
    EXPECT_EQ(textOf(back), QStringLiteral("작업 공간으로 돌아가기"));
    click(*window, back);
    ASSERT_TRUE(pumpUntil([&] { return frame->destinationName() == u"workbench" && shown(findInWindow(root, QStringLiteral("varnel.top_bar"))); },
                          kStepLimit));
    EXPECT_FALSE(shown(findInWindow(root, QStringLiteral("renewal.sidebar.render"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/frame-back-to-workbench.png")));

    // Ctrl+, opens the settings at the account section; every entry of its navigation shows its section.
    QQuickItem* settings = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        if (frame->destinationName() != u"account")
            QTest::keyClick(window.get(), Qt::Key_Comma, Qt::ControlModifier);
        return shown(settings = findInWindow(root, QStringLiteral("varnel.settings.page")));
    }, kStepLimit)) << "Ctrl+, opened no settings page";
    EXPECT_TRUE(shown(findInWindow(settings, QStringLiteral("varnel.settings.section.account"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/settings-open.png")));
    for (const char* section : {"account", "notifications", "agents", "preview", "terminal", "sandbox", "about", "trust"}) {
        const QString name = QString::fromLatin1(section);
        QQuickItem* entry = findInWindow(settings, QStringLiteral("varnel.settings.nav.") + name);
        ASSERT_TRUE(shown(entry)) << section;
        ASSERT_TRUE(drawFrames(*window, 2));
        click(*window, entry);
        ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(settings, QStringLiteral("varnel.settings.section.") + name)); }, kStepLimit))
            << section;
        ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/settings-%1.png").arg(name)));
        if (name == u"terminal") {
            // The stored length reads in, then a chip stores another; pressed again every 2.5 s while
            // the section may still be loading.
            QElapsedTimer sincePress;
            ASSERT_TRUE(pumpUntil([&] {
                QQuickItem* chip = findInWindow(settings, QStringLiteral("varnel.settings.terminal.scrollback.50000"));
                if (shown(chip) && (!sincePress.isValid() || sincePress.elapsed() > 2500)) {
                    click(*window, chip);
                    sincePress.start();
                }
                return preferences->getInt(QStringLiteral("varnel.terminal.scrollback_lines")) == 50000;
            }, kStepLimit)) << "the scrollback chip stored nothing";
            ASSERT_TRUE(shown(findInWindow(settings, QStringLiteral("varnel.settings.terminal.shell"))));
            ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/settings-terminal-50000.png")));
        }
        if (name == u"preview") {
            QQuickItem* keep = nullptr;
            ASSERT_TRUE(pumpUntil([&] {
                keep = findInWindow(settings, QStringLiteral("varnel.settings.preview.keep-last-good"));
                return shown(keep) && keep->property("fieldEnabled").toBool();
            }, kStepLimit)) << "the preview section never finished reading";
            ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/settings-preview-loaded.png")));
        }
        if (name == u"agents") {
            // The main window's look lists the agents; a tool's row opens its card, and the way back
            // leads to the list.
            ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(settings, QStringLiteral("agents.open.codex"))); }, kStepLimit));
            // Pressed again every 2.5 s while the list may still be settling, never in a tight loop.
            QElapsedTimer sincePress;
            ASSERT_TRUE(pumpUntil([&] {
                QQuickItem* open = findInWindow(settings, QStringLiteral("agents.open.codex"));
                if (shown(open) && (!sincePress.isValid() || sincePress.elapsed() > 2500)) {
                    click(*window, open);
                    sincePress.start();
                }
                return shown(findInWindow(settings, QStringLiteral("agents.card.codex")));
            }, kStepLimit));
            ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/settings-agents-codex.png")));
            click(*window, findInWindow(settings, QStringLiteral("agents.overview.back")));
            ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(settings, QStringLiteral("agents.overview"))); }, kStepLimit));
        }
    }

    // The trust section, last: a decision recorded elsewhere while it is open shows up in it; revoking
    // turns its row to the restricted mode, and trusting again asks first.
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(settings, QStringLiteral("varnel.settings.trust.section"))); }, kStepLimit));
    const settings_app::WorkspaceTrustStore trust(preferences.get());
    const core::RepositoryKey shop = trust.resolver().locate(folder).key;
    runTask(trust.record(shop, core::WorkspaceTrust::trusted, settings_app::TrustReason::opened), kStepLimit);
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(settings, QStringLiteral("varnel.settings.trust.revoke.") + shop.key)); },
                          kStepLimit)) << "the decision made elsewhere did not appear";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/settings-trust-rows.png")));
    ASSERT_TRUE(pumpUntil([&] {
        if (shown(findInWindow(settings, QStringLiteral("varnel.settings.trust.revoke.") + shop.key)))
            click(*window, findInWindow(settings, QStringLiteral("varnel.settings.trust.revoke.") + shop.key));
        return shown(findInWindow(settings, QStringLiteral("varnel.settings.trust.trust.") + shop.key));
    }, kStepLimit)) << "revoking left the row trusted";
    EXPECT_EQ(runTask(trust.trustOf(shop), kStepLimit), core::WorkspaceTrust::untrusted);
    ASSERT_TRUE(pumpUntil([&] {
        if (!findInWindow(root, QStringLiteral("varnel.workspace_trust.dialog")))
            click(*window, findInWindow(settings, QStringLiteral("varnel.settings.trust.trust.") + shop.key));
        return shown(findInWindow(root, QStringLiteral("varnel.workspace_trust.card.trust")));
    }, kStepLimit)) << "trusting again showed no dialog";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/settings-trust-dialog.png")));
    ASSERT_TRUE(pumpUntil([&] {
        if (QQuickItem* confirm = findInWindow(root, QStringLiteral("varnel.workspace_trust.card.trust")); shown(confirm))
            click(*window, confirm);
        return shown(findInWindow(settings, QStringLiteral("varnel.settings.trust.revoke.") + shop.key));
    }, kStepLimit)) << "trusting again left the row restricted";
    EXPECT_EQ(runTask(trust.trustOf(shop), kStepLimit), core::WorkspaceTrust::trusted);
}

TEST_F(VarnelAppEndToEndTest, AProjectsOverviewFromItsRowMenuShowsItsSavedPhoneScreen)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    QDir().mkpath(folder + QStringLiteral("/store-assets/screens"));
    QImage capture(390, 844, QImage::Format_RGB32);
    capture.fill(QColor(30, 140, 90));
    ASSERT_TRUE(capture.save(folder + QStringLiteral("/store-assets/screens/01_phone_home.png")));
    ASSERT_NO_FATAL_FAILURE(startProgram({folder}));
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openTheDemoWorkspace());
    QQuickItem* root = window->contentItem();
    auto* frame = qobject_cast<renewal_app::RenewalShell*>(findInWindow(root, QStringLiteral("varnel.renewal.shell")));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return frame->destinationName() == u"workbench" && frame->localAllowed(); }, kStepLimit));

    // Each step presses again every few seconds while the page it leads to is still animating in.
    const auto pressUntil = [&](const std::function<QQuickItem*()>& target, const std::function<bool()>& arrived) {
        const auto deadline = std::chrono::steady_clock::now() + kStepLimit;
        while (!arrived() && std::chrono::steady_clock::now() < deadline) {
            if (QQuickItem* item = target(); shown(item))
                click(*window, item);
            pumpUntil(arrived, 2500ms);
        }
        return arrived();
    };
    // The dashboard from the command dialog, the apps page from its sidebar, then the row's menu.
    QQuickItem* toDashboard = nullptr;
    ASSERT_NO_FATAL_FAILURE(openCommandDialog(frame, &toDashboard));
    ASSERT_TRUE(pressUntil([&] { return itemWithText(root, QStringLiteral("대시보드로 이동")); },
                           [&] { return frame->destinationName() == u"home"; }));
    ASSERT_TRUE(pressUntil([&] { return findInWindow(root, QStringLiteral("renewal.nav.apps")); },
                           [&] { return shown(findInWindow(root, QStringLiteral("renewal.project.menu.") + folder)); }))
        << "the apps page with the folder's row";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/project-apps.png")));
    ASSERT_TRUE(openProjectOverviewFromRow(*window, folder, kStepLimit)) << "the project's overview from its row menu";
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("project.overview.preview.device"))); }, kStepLimit))
        << "the overview with the saved phone screen";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/project-overview-preview.png")));

    // The page's own views load by themselves: the phone capture in the preview's frame.
    EXPECT_NE(findInWindow(root, QStringLiteral("project.overview.preview.reload")), nullptr);

    // The tabs "화면" and "환경 변수" show the gallery of saved screens and the environment page.
    ASSERT_TRUE(pressUntil([&] { return findInWindow(root, QStringLiteral("renewal.project.tab.3")); },
                           [&] { return shown(findInWindow(root, QStringLiteral("project.screen.01_phone_home.png"))); }))
        << "the gallery with the saved phone screen";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/project-screens-tab.png")));
    ASSERT_TRUE(pressUntil([&] { return findInWindow(root, QStringLiteral("renewal.project.tab.5")); },
                           [&] { return shown(findInWindow(root, QStringLiteral("project.environment.add"))); }))
        << "the environment page";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/project-environment-tab.png")));
}

TEST_F(VarnelAppEndToEndTest, AChangeAskedForInTheChatIsWrittenToTheFileAndUndoneFromItsCard)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    // A git folder whose app says "Hello", which the stand-in's default script knows how to change.
    workspace.write("가게 앱/lib/main.dart", "Text('Hello');\n");
    for (const QStringList& arguments : {QStringList{QStringLiteral("init"), QStringLiteral("-q")}, QStringList{QStringLiteral("add"), QStringLiteral("-A")}}) {
        QProcess git;
        git.setWorkingDirectory(folder);
        git.start(QStringLiteral("git"), arguments);
        ASSERT_TRUE(git.waitForFinished(30000));
        ASSERT_EQ(git.exitCode(), 0) << git.readAllStandardError().toStdString();
    }
    const auto mainText = [&] {
        QFile file(folder + QStringLiteral("/lib/main.dart"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    ASSERT_NO_FATAL_FAILURE(startProgram({folder}));
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openTheDemoWorkspace());
    // The chat mode's chat area holds the session's chat; its input takes the request. (The code chat
    // of the side panel has a composer too, so every key is looked up inside the area.) The area and
    // its input are made again when the session behind them changes, on a busy machine while a step
    // waits, so each step finds them anew instead of keeping them across the event loop.
    const auto chatArea = [&] { return findInWindow(window->contentItem(), QStringLiteral("varnel.workbench.chat_area")); };
    const auto inChat = [&](const QString& key) { return findInWindow(chatArea(), key); };
    const auto inputField = [&]() -> QQuickItem* {
        QQuickItem* input = inChat(QStringLiteral("varnel.workspace_chat.input"));
        return shown(input) ? textInputIn(input) : nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return inputField() != nullptr; }, kStepLimit));
    window->requestActivate();
    QQuickItem* field = inputField();
    ASSERT_NE(field, nullptr);
    click(*window, field);
    const auto focused = [&] {
        QQuickItem* shownField = inputField();
        return shownField && shownField->hasActiveFocus();
    };
    if (!pumpUntil(focused, 5s) && inputField())
        inputField()->forceActiveFocus();
    ASSERT_TRUE(pumpUntil(focused, kStepLimit));
    const QString request = QStringLiteral("\"Hello\"을 \"Hi\"로 바꿔 줘");
    typeText(*window, request);
    ASSERT_EQ(textOf(inputField()), request);
    // "보내기" is built again as sending turns possible: the one to press is the shown, pressable one.
    QQuickItem* send = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        send = inChat(QStringLiteral("varnel.workspace_chat.send"));
        return shown(send) && send->property("pressable").toBool();
    }, kStepLimit));
    click(*window, send);

    // The change card lists the file and the file on disk says "Hi".
    QQuickItem* files = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        files = inChat(QStringLiteral("varnel.workspace_chat.change.files"));
        return shown(files) && textOf(files) == QStringLiteral("M  lib/main.dart");
    }, kStepLimit)) << "change card " << textOf(inChat(QStringLiteral("varnel.workspace_chat.change.files"))).toStdString();
    EXPECT_EQ(mainText(), QStringLiteral("Text('Hi');\n"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/workspace-chat-applied.png")));

    // "되돌리기" puts "Hello" back, and the card says so.
    QQuickItem* undo = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        undo = inChat(QStringLiteral("varnel.workspace_chat.change.toggle"));
        return shown(undo) && undo->property("pressable").toBool();
    }, kStepLimit));
    EXPECT_EQ(undo->property("label").toString(), QStringLiteral("되돌리기"));
    click(*window, undo);
    ASSERT_TRUE(pumpUntil([&] { return mainText() == QStringLiteral("Text('Hello');\n"); }, kStepLimit)) << mainText().toStdString();
    ASSERT_TRUE(pumpUntil([&] {
        QQuickItem* title = inChat(QStringLiteral("varnel.workspace_chat.change.title"));
        return shown(title) && textOf(title) == QStringLiteral("이 변경을 되돌렸어요");
    }, kStepLimit));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/workspace-chat-undone.png")));
}

} // namespace
} // namespace varnel::app::end_to_end
