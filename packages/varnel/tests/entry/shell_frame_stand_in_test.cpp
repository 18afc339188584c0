/*
 * Runs a ShellFrameStandIn in a real window with a scripted folder dialog, in-memory preferences
 * and both ends of the native menu channel. Menus the frame publishes travel through `toHost` into
 * `sent`, and choices made with select() travel back through `toApp`, so a test acts as the host's
 * menu bar. The tests call show() first, then wait for the resulting menus or root, because those
 * can change after the call that caused them.
 */
#include "varnel/entry/shell_frame_stand_in.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "core/testing/temp_workspace.h"
#include "shell_app/history/workspace_history.h"
#include "shell_app/menu/native_shell_menu.h"
#include "shell_app/testing/scripted_file_dialogs.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class ShellFrameStandInTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        // The menu's state is static and outlives a test, so it is cleared on both sides of each
        // one; otherwise it could carry the routers of an earlier fixture.
        shell_app::NativeShellMenu::resetForTests();
        // Plays the host: it records the arguments of each setMenus call and answers any method
        // with a null Json.
        toHost.setHandler(shell_app::kNativeMenuChannel, [this](QString method, Json arguments) -> QCoro::Task<Json> {
            if (method == QStringLiteral("setMenus"))
                sent.push_back(arguments);
            co_return Json();
        });
        shell_app::NativeShellMenu::useRouters(&toHost, &toApp);
        engine.addImportPath(QStringLiteral("qrc:/"));
        QDir().mkpath(workspace.path("shop"));
        window.resize(1280, 800);
        window.show();
    }

    void TearDown() override
    {
        // The frame goes while the menu still has its routers, and before the engine, window and
        // preferences that it was given pointers to.
        frame.reset();
        shell_app::NativeShellMenu::resetForTests();
    }

    void show()
    {
        frame = std::make_unique<ShellFrameStandIn>(ShellFrameStandIn::Inputs{
            .root = workspace.path("shop"),
            .scope = scope,
            .preferences = &preferences,
            .fileDialogs = &dialogs,
            .engine = &engine,
            .showUpdates = [this](QQuickItem*) { ++updateChecks; },
        });
        // A parent item only places the frame in the window's scene; `frame` stays its owner.
        frame->setParentItem(window.contentItem());
        // The size is taken once, so a later resize of the window would not reach the frame.
        frame->setSize(window.size());
    }

    // The enabled state of the last menus sent, by item title.
    std::optional<bool> enabled(const QString& title) const
    {
        // An empty result means that no menus were sent or that no item has this title, which
        // differs from false. A comparison with false therefore passes only for an item that is
        // present and disabled.
        if (sent.empty())
            return std::nullopt;
        for (const Json& menu : sent.back())
            for (const Json& item : menu.at("items"))
                if (item.value("title", std::string()) == title.toStdString())
                    return item.at("enabled").get<bool>();
        return std::nullopt;
    }

    QStringList menuTitles() const
    {
        QStringList titles;
        // Needs at least one recorded setMenus call, since back() on an empty vector is undefined;
        // callers wait for `sent` to fill first.
        for (const Json& menu : sent.back())
            titles.append(QString::fromStdString(menu.at("title").get<std::string>()));
        return titles;
    }

    // Sends a choice in the host-to-app direction and runs the call to its end, so a counter like
    // `updateChecks` can be read straight afterwards.
    void select(const QString& id) { runTask(toApp.invoke(shell_app::kNativeMenuChannel, QStringLiteral("select"), Json(id.toStdString()))); }

    QString scope = QString(64, u'a');
    core::MethodChannelRouter toHost, toApp;
    std::vector<Json> sent;
    core::testing::InMemoryPreferencesStore preferences;
    shell_app::testing::ScriptedFileDialogs dialogs;
    QQmlEngine engine;
    QQuickWindow window;
    int updateChecks = 0;
    // Declared last so that it is destroyed before the members it points to, even if TearDown did
    // not reset it.
    std::unique_ptr<ShellFrameStandIn> frame;
};

TEST_F(ShellFrameStandInTest, ShowsTheTopBarAndTheSidebarOfTheRootAndOffersItsThreeCommands)
{
    show();
    QQuickItem* bar = frame->findChild<QQuickItem*>(QStringLiteral("varnel.top_bar"));
    QQuickItem* sidebar = frame->findChild<QQuickItem*>(QStringLiteral("varnel.sidebar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(frame->workspaceName(), QStringLiteral("shop"));
    EXPECT_EQ(sidebar->property("model").value<QObject*>()->property("title").toString(), QStringLiteral("shop"));

    ASSERT_TRUE(pumpUntil([this] { return !sent.empty(); }));
    EXPECT_EQ(menuTitles(), (QStringList{QStringLiteral("File"), QStringLiteral("View"), QStringLiteral("Run"), QStringLiteral("App")}))
        << dumpJson(sent.back()).toStdString();
    EXPECT_EQ(enabled(QStringLiteral("폴더 열기…")), true);
    EXPECT_EQ(enabled(QStringLiteral("워크스페이스 닫기")), true);
    EXPECT_EQ(enabled(QStringLiteral("업데이트 확인…")), true);
    EXPECT_EQ(enabled(QStringLiteral("저장")), false);

    // The counter shows where a choice lands: the update command raises it to 1, and the disabled
    // save command must leave it there.
    select(QStringLiteral("app.checkForUpdates"));
    EXPECT_EQ(updateChecks, 1);
    select(QStringLiteral("editor.save"));
    EXPECT_EQ(updateChecks, 1);

}

TEST_F(ShellFrameStandInTest, ClosingLeavesTheShellWithoutAFolderAndForgetsTheScopesLastRoot)
{
    // Stores a last root first, so that its absence after the close proves a removal and not
    // merely that nothing was ever written.
    runTask(shell_app::rememberWorkspace(preferences, workspace.path("shop"), scope));
    ASSERT_TRUE(preferences.value(shell_app::lastWorkspaceKey(scope)).has_value());
    show();
    select(QStringLiteral("workspace.close"));
    ASSERT_TRUE(pumpUntil([this] { return !frame->root().has_value(); }));
    EXPECT_FALSE(preferences.value(shell_app::lastWorkspaceKey(scope)).has_value());
    EXPECT_EQ(frame->workspaceName(), QString());
    // enabled() reads only the newest menus, so this waits until a set sent after the close
    // replaces the one in which closing was still offered.
    ASSERT_TRUE(pumpUntil([this] { return enabled(QStringLiteral("워크스페이스 닫기")) == false; }));
    EXPECT_EQ(enabled(QStringLiteral("폴더 열기…")), true);

    // Opening another folder records it as the scope's last one.
    QDir().mkpath(workspace.path("other"));
    // The dialog's answer has to be in place before the command runs, because the command asks for
    // the folder.
    dialogs.folderAnswer = workspace.path("other");
    select(QStringLiteral("workspace.open"));
    ASSERT_TRUE(pumpUntil([this] { return frame->root() == workspace.path("other"); }));
    // The root and the stored key are waited for separately, so the test does not depend on which
    // of them changes first.
    ASSERT_TRUE(pumpUntil([this] { return preferences.value(shell_app::lastWorkspaceKey(scope)).has_value(); }));
}

TEST_F(ShellFrameStandInTest, AsTheWorkbenchPortACloseRunsOnlyItsFinishStep)
{
    show();
    int finishes = 0;
    // The finish step's answer becomes the result of the close: false comes back as false and true
    // as true, and the step runs once per call.
    EXPECT_FALSE(runTask(frame->closeWorkspace([&]() -> QCoro::Task<bool> { ++finishes; co_return false; }, ui::VarnelClosePurpose::quitApp, std::nullopt)));
    EXPECT_TRUE(runTask(frame->closeWorkspace([&]() -> QCoro::Task<bool> { ++finishes; co_return true; }, ui::VarnelClosePurpose::switchWorkspace, std::nullopt)));
    EXPECT_EQ(finishes, 2);
    EXPECT_TRUE(runTask(frame->admitFolder(workspace.path("shop"), projects_app::ProjectSource::local)));
    EXPECT_TRUE(frame->root().has_value()) << "the port's close leaves the root to the app state";
}

} // namespace
} // namespace varnel::app
