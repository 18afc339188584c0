/*
 * Drives the host through choosing, opening, switching and failing, with the fixture's fake
 * service and real files below it. Each test seeds workspaces, preferences or database rows,
 * starts the host, and pumps until the expected page. The contexts handed to the app builder then
 * show which scope, root and storage were opened. After a switch the tests wait for the number of
 * contexts as well as the page, because the page can still be the app page of the workspace being
 * left.
 */
#include "varnel/tests/ide_workspace/desktop_ide_workspace_host_fixture.h"

#include <QDir>
#include <sqlite3.h>

namespace varnel::app::testing {
namespace {

using Page = DesktopIdeWorkspaceHost::Page;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class DesktopIdeWorkspaceHostTest : public DesktopIdeWorkspaceHostFixture {};

// The customer workspace was added first and comes up selected, yet it opens no app. The single
// context after the pick shows that nothing was built for it earlier.
TEST_F(DesktopIdeWorkspaceHostTest, ACustomerSelectionStaysOnTheChoicePageUntilAnAdminRowIsPicked)
{
    fake.putIdeWorkspace(userId, QStringLiteral("고객사"), QStringLiteral("customer"));
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(host->page(), Page::choice);
    EXPECT_TRUE(host->customerSelected());
    const QVariantList rows = host->workspaceRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()[QStringLiteral("label")].toString(), u"고객사 · 고객");
    EXPECT_EQ(rows[1].toMap()[QStringLiteral("label")].toString(), u"데모 작업 공간 · Admin");
    host->selectWorkspace(admin);
    ASSERT_TRUE(waitForPage(Page::app));
    ASSERT_EQ(contexts.size(), 1);
    EXPECT_EQ(contexts[0].scope, scopeOf(admin));
    // The path is made of the support folder, ide-workspaces, the scope and agent-teams. The host
    // only names this folder; it does not create it.
    EXPECT_EQ(contexts[0].agentTeams, QDir(support.path()).filePath(QStringLiteral("ide-workspaces/") + scopeOf(admin) + QStringLiteral("/agent-teams")));
    EXPECT_FALSE(QFileInfo::exists(contexts[0].agentTeams));
    EXPECT_NE(host->appView(), nullptr);
}

// The notice is worked out anew on each call: the fallback without a message, the message once
// there is one, and nothing as soon as the server is usable.
TEST_F(DesktopIdeWorkspaceHostTest, WithoutTheServerTheNoticeShowsTheConnectionMessageOrTheFallback)
{
    online = false;
    startHost();
    EXPECT_FALSE(host->serverUsable());
    EXPECT_EQ(host->noticeText(), DesktopIdeWorkspaceHost::noConnectionText);
    connectionMessage = QStringLiteral("오프라인이에요");
    EXPECT_EQ(host->noticeText(), u"오프라인이에요");
    online = true;
    EXPECT_TRUE(host->noticeText().isEmpty());
}

TEST_F(DesktopIdeWorkspaceHostTest, TheLaunchFolderGoesToTheFirstScopeOnlyAndIsItsLastRootBeforeTheAppRuns)
{
    const QString first = fake.putIdeWorkspace(userId, QStringLiteral("첫째"));
    const QString second = fake.putIdeWorkspace(userId, QStringLiteral("둘째"));
    QTemporaryDir launch;
    launchFolder = launch.path();
    startHost();
    ASSERT_TRUE(waitForPage(Page::app));
    EXPECT_EQ(contexts[0].root, launch.path());
    // The preference already held the folder when the app was built, so an app that reads it at
    // its start sees the right root.
    EXPECT_EQ(lastRootAtBuild, launch.path());
    host->selectWorkspace(second);
    ASSERT_TRUE(pumpUntil([&] { return contexts.size() == 2 && host->page() == Page::app; }));
    EXPECT_EQ(contexts[1].scope, scopeOf(second));
    // The launch folder was claimed by the first scope, and this one has no last root of its own.
    EXPECT_EQ(contexts[1].root, std::nullopt);
    host->selectWorkspace(first);
    ASSERT_TRUE(pumpUntil([&] { return contexts.size() == 3 && host->page() == Page::app; }));
    // The claim is spent by now, so this root comes from the preference stored under the first
    // scope.
    EXPECT_EQ(contexts[2].root, launch.path());
}

TEST_F(DesktopIdeWorkspaceHostTest, AMissingLaunchPathIsToldWithTheFolderThatOpenedInItsPlaceOnlyOnce)
{
    const QString first = fake.putIdeWorkspace(userId, QStringLiteral("첫째"));
    const QString second = fake.putIdeWorkspace(userId, QStringLiteral("둘째"));
    QTemporaryDir last;
    // Seeds a last root that exists on disk; one that has vanished would be dropped and the notice
    // would read differently.
    preferences.values.insert(shell_app::lastWorkspaceKey(scopeOf(first)), last.path());
    missingLaunchPath = QStringLiteral("/work/없는 폴더");
    startHost();
    ASSERT_TRUE(waitForPage(Page::app));
    EXPECT_EQ(contexts[0].root, last.path());
    EXPECT_EQ(host->launchNoticeTitle(), u"폴더를 찾을 수 없어요");
    EXPECT_EQ(host->launchNoticeText(), QStringLiteral("“/work/없는 폴더” 에 폴더가 없어 마지막으로 연 “%1” 폴더를 열었어요.").arg(last.path()));
    host->dismissLaunchNotice();
    EXPECT_TRUE(host->launchNoticeText().isEmpty());
    EXPECT_TRUE(host->launchNoticeTitle().isEmpty());

    // Another scope opens without a word about the command line.
    host->selectWorkspace(second);
    // The notice was dismissed before, so any text found here would have been made by the second
    // opening.
    ASSERT_TRUE(pumpUntil([&] { return contexts.size() == 2 && host->page() == Page::app; }));
    EXPECT_TRUE(host->launchNoticeText().isEmpty());
}

// With neither the given path nor a stored root there is nothing to fall back to, so the app opens
// without a folder and the notice says how to add one.
TEST_F(DesktopIdeWorkspaceHostTest, AMissingLaunchPathWithoutALastFolderOpensNoneAndSaysWhy)
{
    fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    missingLaunchPath = QStringLiteral("/work/app.txt");
    startHost();
    ASSERT_TRUE(waitForPage(Page::app));
    EXPECT_EQ(contexts[0].root, std::nullopt);
    EXPECT_EQ(host->launchNoticeText(),
              u"“/work/app.txt” 에 폴더가 없고 마지막으로 연 폴더도 없어 폴더를 열지 않았어요. 프로젝트 추가로 열 폴더를 고를 수 있어요.");
}

TEST_F(DesktopIdeWorkspaceHostTest, AVanishedLastRootGivesNoRootAndIsForgotten)
{
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    const QString key = shell_app::lastWorkspaceKey(scopeOf(admin));
    // The folder is named but never created, so the stored root points nowhere.
    preferences.values.insert(key, QDir(support.path()).filePath(QStringLiteral("gone")));
    startHost();
    ASSERT_TRUE(waitForPage(Page::app));
    EXPECT_EQ(contexts[0].root, std::nullopt);
    // The key is removed and not just ignored, so a later start does not look for the folder
    // again.
    EXPECT_FALSE(preferences.containsKey(key));
}

TEST_F(DesktopIdeWorkspaceHostTest, AnInvalidStoredRowBlocksTheLocalWorkspaceUntilARetryFindsItFixed)
{
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    {
        auto database = DesktopSessionDatabase::open(support.path(), scopeOf(admin));
        // The database takes the row as it is; version 9 is refused only when the host opens the
        // workspace, where the other tests store version 1.
        database->writeSession(Json{{"version", 9}, {"id", "s1"}, {"project", "/p"}});
    }
    startHost();
    ASSERT_TRUE(waitForPage(Page::localFailed));
    // A failed opening closes the database it opened, so retries do not pile up connections.
    EXPECT_EQ(openDatabases(), 0);
    host->retryLocal();
    ASSERT_TRUE(waitForPage(Page::localFailed));
    // Each attempt opens the file anew, the second here and the third after the row is gone.
    EXPECT_EQ(databases.size(), 2);
    // Signing out has to work from the failure page too, or the user would be stuck there.
    host->signOut();
    EXPECT_EQ(signOuts, 1);
    sqlite3* db = nullptr;
    sqlite3_open(DesktopSessionDatabase::pathFor(support.path(), scopeOf(admin)).toUtf8().constData(), &db);
    // Empties the table over a separate connection and leaves the schema, so the next attempt
    // finds a valid database without sessions.
    sqlite3_exec(db, "DELETE FROM builder_sessions", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    host->retryLocal();
    ASSERT_TRUE(waitForPage(Page::app));
    EXPECT_EQ(databases.size(), 3);
    // Three attempts at the database needed just one load of the registry.
    EXPECT_EQ(registries.size(), 1);
}

TEST_F(DesktopIdeWorkspaceHostTest, SwitchingAwayAndBackReopensTheFirstScopeFromDiskAndLeavesNothingOpen)
{
    const QString first = fake.putIdeWorkspace(userId, QStringLiteral("첫째"));
    const QString second = fake.putIdeWorkspace(userId, QStringLiteral("둘째"));
    QTemporaryDir project;
    launchFolder = project.path();
    startHost();
    ASSERT_TRUE(waitForPage(Page::app));
    runTask(contexts[0].projects->markOpened(project.path()));
    // The row carries version 1 and a creation time, because the scope is opened again below and
    // an invalid row would block it.
    contexts[0].database->writeSession(Json{{"version", 1}, {"id", "s1"}, {"project", "/p"}, {"createdAt", "2026-01-01T00:00:00.000"}});
    host->selectWorkspace(second);
    ASSERT_TRUE(pumpUntil([&] { return contexts.size() == 2 && host->page() == Page::app; }));
    // The fixture's lists still hold the first registry and database, so they can be asked after
    // the host has released them.
    EXPECT_TRUE(registries[0]->isDisposed());
    EXPECT_TRUE(databases[0]->isClosed());
    host->selectWorkspace(first);
    ASSERT_TRUE(pumpUntil([&] { return contexts.size() == 3 && host->page() == Page::app; }));
    // First, second and first again: coming back loads a new registry, and the entry, root and row
    // checked next come from storage.
    EXPECT_EQ(registries.size(), 3);
    EXPECT_EQ(contexts[2].projects->entries().size(), 1);
    EXPECT_EQ(contexts[2].root, project.path());
    EXPECT_EQ(contexts[2].database->readSessions().size(), 1);
    // Only the test's copies of the contexts go here. The counts below use the fixture's own
    // lists, so clearing these hides nothing left open.
    contexts.clear();
    host.reset();
    EXPECT_EQ(undisposedRegistries(), 0);
    EXPECT_EQ(openDatabases(), 0);
}

// Holds the registry load at a gate, destroys the host, and only then lets the load finish, so its
// result arrives when nobody wants it.
TEST_F(DesktopIdeWorkspaceHostTest, AnOpeningReplacedBeforeItCompletesReleasesWhatItOpened)
{
    fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    Completer<> gate;
    DesktopIdeWorkspaceHostInputs held = inputs();
    // The fixture's opener is kept and called behind the gate, so the late registry is still
    // listed and can be checked.
    auto load = held.loadRegistry;
    held.loadRegistry = [gate, load](QString scope) -> QCoro::Task<std::shared_ptr<projects_app::ProjectRegistry>> {
        co_await gate.future();
        QCoro::Task<std::shared_ptr<projects_app::ProjectRegistry>> loading = load(scope);
        std::shared_ptr<projects_app::ProjectRegistry> registry = co_await std::move(loading);
        co_return registry;
    };
    host = std::make_unique<DesktopIdeWorkspaceHost>(held);
    ASSERT_TRUE(waitForPage(Page::openingResources));
    host.reset();
    // Opening the gate before the reset would let the opening go on normally and test nothing.
    gate.complete();
    ASSERT_TRUE(pumpUntil([&] { return registries.size() == 1 && registries[0]->isDisposed(); }));
    // The registry comes before the database, so an abandoned opening ends without touching the
    // session file.
    EXPECT_TRUE(databases.isEmpty());
}

} // namespace
} // namespace varnel::app::testing
