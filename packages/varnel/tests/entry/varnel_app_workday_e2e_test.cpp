// A day's work in the whole entry on a real X display, under the host program's own menu bar (its
// menus, its window-wide keys and its rebuild whenever App sends another set), against the stand-in
// service's executable and a throw-away keyring: signed in, a file typed into, saved with Ctrl+S and
// typed into again without a click; a file made by another program found in the explorer and by name.
// Runs only under scripts/with-throwaway-desktop.sh with the xcb platform (the CTest entry of label
// e2e); elsewhere it is skipped.

#include "varnel/entry/varnel_app_entry.h"

#include "base/json.h"
#include "base/testing/run_task.h"
#include "core/contract/method_channel_router.h"
#include "core/testing/temp_workspace.h"
#include "core/usecase/json_file_preferences_store.h"
#include "host/native_menu_host.h"
#include "renewal_app/shell/renewal_shell.h"
#include "shell_app/menu/native_shell_menu.h"
#include "shell_app/testing/scripted_file_dialogs.h"
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/entry/admin_workspace_view.h"
#include "varnel/tests/support/scoped_environment.h"
#include "varnel/tests/support/fake_service_process.h"
#include "varnel/tests/support/window_items.h"
#include "varnel/tests/support/window_steps.h"
#include "varnel/workbench/host_quit_request.h"
#include "varnel/workbench/varnel_workbench_builder.h"
#include "varnel/workbench/varnel_workbench_state.h"

#include <QColor>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>

namespace varnel::app::workday {
namespace {

using namespace std::chrono_literals;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::itemWithText;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::textInputIn;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

constexpr auto kStepLimit = 60s;
constexpr const char* kWorkspaceId = "de3000000000000000000000000000000000000000000001";

// A click and typed text through QTest: the explorer row this walk clicks opened its file with
// QTest's events and not with the shared event-by-event click of the first-start walk.
void click(QQuickWindow& window, QQuickItem* item)
{
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QCursor::setPos(window.mapToGlobal(at));
    QTest::mouseMove(&window, at);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, at);
}

void typeText(QQuickWindow& window, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, &window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class VarnelWorkdayEndToEndTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        if (const QString why = app::testing::whyNoWalkHere(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        fakeExecutable = qEnvironmentVariable("VARNEL_FAKE_SERVICE");
        ASSERT_FALSE(fakeExecutable.isEmpty()) << "VARNEL_FAKE_SERVICE names the stand-in service's executable";
        shell_app::NativeShellMenu::resetForTests();
        shell_app::NativeShellMenu::useRouters(&toHost, &toApp);
    }

    void TearDown() override
    {
        if (HasFailure() && window) {
            QDir().mkpath(QStringLiteral("screenshots"));
            window->grabWindow().save(QStringLiteral("screenshots/workday-failure.png"));
        }
        entry.reset();
        delete menuBar;
        window.reset();
        shell_app::NativeShellMenu::resetForTests();
    }

    // The main window as the host program lays it out: its menu bar at the top, App below it.
    QQuickItem* openHostWindow()
    {
        window = std::make_unique<QQuickWindow>();
        window->setColor(QColor::fromRgbF(0.11f, 0.11f, 0.133f, 1.0f));
        window->resize(1280, 800);
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/varnel/host/NativeMenuBar.qml")));
        menuBar = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(&menuHost)}}));
        EXPECT_NE(menuBar, nullptr) << component.errorString().toStdString();
        auto* appArea = new QQuickItem(window->contentItem());
        const qreal barHeight = menuBar ? menuBar->implicitHeight() : 0;
        if (menuBar) {
            menuBar->setParentItem(window->contentItem());
            menuBar->setSize(QSizeF(window->width(), barHeight));
        }
        appArea->setPosition(QPointF(0, barHeight));
        appArea->setSize(QSizeF(window->width(), window->height() - barHeight));
        window->show();
        window->requestActivate();
        EXPECT_TRUE(pumpUntil([this] { return window->isExposed() && window->isActive(); }, kStepLimit));
        return appArea;
    }

    // Whether the keyboard goes to the item or an item inside it.
    bool focusIn(QQuickItem* item) const
    {
        for (QQuickItem* focused = window->activeFocusItem(); item && focused; focused = focused->parentItem())
            if (focused == item)
                return true;
        return false;
    }

    // Where the keyboard goes, from the focused item up to the window, for a failure's message.
    std::string focusPath() const
    {
        std::string path;
        for (QQuickItem* up = window->activeFocusItem(); up; up = up->parentItem())
            path += std::string(up->metaObject()->className()) + "(" + up->objectName().toStdString() + ") < ";
        return path.empty() ? "nothing" : path;
    }

    QByteArray read(const QString& relative) const
    {
        QFile file(folder + QLatin1Char('/') + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString fakeExecutable;
    app::testing::ScopedEnvironment environment;
    app::testing::FakeServiceProcess fake;
    core::MethodChannelRouter toHost;
    core::MethodChannelRouter toApp;
    HostQuitRequest quit;
    host::NativeMenuHost menuHost{toHost, toApp, [] {}};
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* menuBar = nullptr;
    std::unique_ptr<VarnelAppEntry> entry;
    QString folder;
};

TEST_F(VarnelWorkdayEndToEndTest, KeysAfterSavingReachTheEditorAndFilesMadeOutsideAreFoundInTheExplorerAndByName)
{
    // The development administrator, whose team workspace is already chosen.
    workspace.write("seed.json", dumpJson(Json{{"accounts", Json::array({Json{{"email", "admin@example.test"},
                                                                              {"displayName", "관리자"},
                                                                              {"plan", "admin"},
                                                                              {"ideWorkspaces", Json::array({Json{{"id", kWorkspaceId}, {"name", "데모 작업 공간"}, {"role", "admin"}}})},
                                                                              {"selectedWorkspaceId", kWorkspaceId}}})}}));
    const QUrl service = fake.start(fakeExecutable, workspace.path("seed.json"), kStepLimit);
    ASSERT_FALSE(service.isEmpty()) << fake.output().toStdString();
    environment.set("VARNEL_API_BASE", service.toString().toUtf8());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        environment.set(name, workspace.path(QString::fromLatin1(name).toLower()).toUtf8());
    folder = workspace.path("가게 앱");
    workspace.write("가게 앱/README.md", "# 가게 앱\n");
    workspace.write("가게 앱/lib/shop.txt", "사과\n");

    QQuickItem* appArea = openHostWindow();
    ASSERT_NE(menuBar, nullptr);
    VarnelAppHost host;
    host.rootParent = appArea;
    host.engine = &engine;
    host.quitRequest = &quit;
    host.preferences = std::make_shared<core::JsonFilePreferencesStore>(core::JsonFilePreferencesStore::defaultPath());
    host.fileDialogs = std::make_shared<shell_app::testing::ScriptedFileDialogs>();
    host.supportFolder = workspace.path("support");
    entry = std::make_unique<VarnelAppEntry>(host);
    runTask(entry->start({folder}), kStepLimit);
    QQuickItem* root = window->contentItem();

    // 1. Signed in by e-mail; the service approves after 2 s.
    QQuickItem* email = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(email = findInWindow(root, QStringLiteral("login.email"))); }, kStepLimit));
    QQuickItem* input = textInputIn(email);
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    ASSERT_TRUE(pumpUntil([&] { return input->hasActiveFocus(); }, kStepLimit));
    typeText(*window, QStringLiteral("admin@example.test"));
    click(*window, findInWindow(root, QStringLiteral("login.continue")));

    ASSERT_TRUE(pumpUntil([&] { return entry->gate()->mode() == customer_app::CustomerAuthGate::Mode::admin; }, kStepLimit))
        << "the sign-in did not finish";

    // 2. The workbench of the folder, in the code view.
    VarnelWorkbenchState* bench = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        auto* admin = entry->gate()->findChild<AdminWorkspaceView*>();
        auto* app = admin && admin->host() ? qobject_cast<QQuickItem*>(admin->host()->appView()) : nullptr;
        VarnelAdeAppState* state = app ? app->findChild<VarnelAdeAppState*>() : nullptr;
        bench = state ? builtWorkbenchState(state->workbench()) : nullptr;
        return bench && bench->treeLoaded() && shown(findInWindow(root, QStringLiteral("varnel.top_bar")));
    }, kStepLimit)) << "the workbench of the folder did not open";
    ASSERT_TRUE(drawFrames(*window));
    const auto deadline = std::chrono::steady_clock::now() + kStepLimit;
    while (bench->mode() != VarnelShellMode::code && std::chrono::steady_clock::now() < deadline) {
        QQuickItem* codeView = itemWithText(findInWindow(root, QStringLiteral("varnel.top_bar")), QStringLiteral("코드"));
        ASSERT_TRUE(shown(codeView));
        click(*window, codeView);
        pumpUntil([&] { return bench->mode() == VarnelShellMode::code; }, 3s);
    }
    ASSERT_EQ(bench->mode(), VarnelShellMode::code);
    ASSERT_TRUE(pumpUntil([&] { return menuHost.shortcuts().size() > 0; }, kStepLimit)) << "no menus reached the host's bar";

    // 3. README.md from the explorer, clicked into and typed at its end.
    QQuickItem* readme = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(readme = findInWindow(root, QStringLiteral("varnel.tree.node.README.md"))); }, kStepLimit));
    click(*window, readme);
    QQuickItem* body = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(body = findInWindow(root, QStringLiteral("varnel.editor.body"))); }, kStepLimit));
    ASSERT_TRUE(pumpUntil([&] {
        if (!focusIn(body))
            click(*window, body);
        return focusIn(body);
    }, kStepLimit)) << "the click gave the editor no keyboard";
    QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier);
    typeText(*window, QStringLiteral("가"));
    // The first edit of an unmodified file turns "저장" on in the host's bar, which rebuilds it.
    ASSERT_TRUE(pumpUntil([&] { return bench->unsavedCount() == 1; }, kStepLimit));
    pumpUntil([] { return false; }, 1500ms);
    EXPECT_TRUE(focusIn(body)) << "after the first edit the keyboard went to " << focusPath();
    typeText(*window, QStringLiteral("나"));

    // 4. Ctrl+S through the bar's window-wide key; the keys typed afterwards, without a click, arrive.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(pumpUntil([&] { return read(QStringLiteral("README.md")) == QByteArray("# 가게 앱\n가나"); }, kStepLimit))
        << read(QStringLiteral("README.md")).toStdString();
    pumpUntil([] { return false; }, 1500ms);
    EXPECT_TRUE(focusIn(body)) << "after saving the keyboard went to " << focusPath();
    typeText(*window, QStringLiteral("다"));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(pumpUntil([&] { return read(QStringLiteral("README.md")) == QByteArray("# 가게 앱\n가나다"); }, kStepLimit))
        << "the keys typed after Ctrl+S: " << read(QStringLiteral("README.md")).toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/workday-saved.png")));

    // 5. Files another program makes: at the top, where the explorer shows them at once, and deep in
    // a new folder, where finding by name finds them.
    workspace.write("가게 앱/outside.txt", "밖에서\n");
    workspace.write("가게 앱/made/deep/far-away.txt", "멀리\n");
    ASSERT_TRUE(pumpUntil([&] {
        return shown(findInWindow(root, QStringLiteral("varnel.tree.node.outside.txt")))
            && shown(findInWindow(root, QStringLiteral("varnel.tree.node.made")));
    }, kStepLimit)) << "the explorer did not show the files made outside";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/workday-explorer.png")));

    QQuickItem* header = findInWindow(root, QStringLiteral("varnel.explorer.header"));
    ASSERT_TRUE(shown(header));
    QTest::mouseMove(window.get(), header->mapToScene(QPointF(header->width() / 2, header->height() / 2)).toPoint());
    QQuickItem* find = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(find = findInWindow(root, QStringLiteral("varnel.explorer.find_button"))); }, kStepLimit));
    click(*window, find);
    QQuickItem* field = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(field = findInWindow(root, QStringLiteral("varnel.explorer.find_field"))); }, kStepLimit));
    QQuickItem* fieldInput = textInputIn(field);
    ASSERT_NE(fieldInput, nullptr);
    ASSERT_TRUE(pumpUntil([&] {
        if (!fieldInput->hasActiveFocus())
            click(*window, field);
        return fieldInput->hasActiveFocus();
    }, kStepLimit));
    typeText(*window, QStringLiteral("far-away"));
    EXPECT_TRUE(pumpUntil([&] {
        QQuickItem* results = findInWindow(root, QStringLiteral("varnel.explorer.name_results"));
        return shown(results) && itemWithText(results, QStringLiteral("far-away.txt"));
    }, kStepLimit)) << "finding by name did not find the file made outside";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/workday-found.png")));

    // 6. The command search leads to the store-screenshots page, whose first check, with no coding
    // tool on this machine's PATH, says that it was not found.
    auto* frame = qobject_cast<renewal_app::RenewalShell*>(findInWindow(root, QStringLiteral("varnel.renewal.shell")));
    ASSERT_NE(frame, nullptr);
    // Out of the find field first, which keeps the keys it edits with.
    root->forceActiveFocus();
    window->requestActivate();
    ASSERT_TRUE(pumpUntil([&] { return window->isActive(); }, kStepLimit));
    QQuickItem* toScreenshots = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        if (!frame->searchOpen())
            QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
        return shown(toScreenshots = itemWithText(root, QStringLiteral("스토어 스크린샷 만들기")));
    }, kStepLimit)) << "Ctrl+K opened no command dialog";
    click(*window, toScreenshots);
    QQuickItem* page = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        return frame->destinationName() == u"storeScreenshots" && shown(page = findInWindow(root, QStringLiteral("varnel.store_screenshots.page")));
    }, kStepLimit)) << "the command led to " << frame->destinationName().toStdString();
    EXPECT_TRUE(shown(itemWithText(page, QStringLiteral("① 준비"))));
    EXPECT_TRUE(pumpUntil([&] {
        return shown(itemWithText(page, QStringLiteral("Claude Code CLI(claude)를 찾지 못했어요. 설치한 뒤 다시 확인하거나 에이전트 설정에서 "
                                                       "실행 경로를 지정해 주세요.")));
    }, kStepLimit)) << "the check did not say that the coding tool is missing";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/workday-store-screenshots.png")));
}

} // namespace
} // namespace varnel::app::workday
