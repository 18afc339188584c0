/*
 * Drives a whole VarnelAppEntry against a fake customer service and reads the results from the
 * real window's item tree. The cases follow a start-up: the arguments are sorted into links and a
 * folder, the gate shows the sign-in screen or an administrator's view, and that view leads to the
 * workbench. Most of it settles asynchronously, so steps wait with pumpUntil before they read
 * anything. The entry is a fixture member and outlives a test's locals, so a test that lends it a
 * local object has to end the entry first. The last test checks the naming of workspaces on its
 * own.
 */
#include "varnel/tests/entry/varnel_app_entry_fixture.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "core/testing/temp_workspace.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/usage/customer_company_usage.h"
#include "update_app/dialog/varnel_update_dialog.h"
#include "update_app/service/desktop_update_service.h"
#include "update_app/service/varnel_update_service.h"
#include "fake_service/fake_customer_service.h"
#include "run_app/preview/preview_zoom_channel.h"
#include "shell_app/testing/scripted_file_dialogs.h"
#include "shell_app/history/workspace_history.h"
#include "toolchain/testing/stand_in.h"
#include "varnel/desktop/desktop_customer_service.h"
#include "varnel/entry/admin_workspace_view.h"
#include "varnel/entry/varnel_app_builder.h"
#include "varnel/renewed_shell/renewed_workbench_actions.h"
#include "varnel/workbench/varnel_workbench_builder.h"
#include "varnel/workbench/varnel_workbench_state.h"
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/renewed_shell/varnel_renewed_shell_view.h"
#include "varnel/tests/support/scoped_environment.h"
#include "varnel/tests/support/secret_tool_stand_in.h"
#include "varnel/tests/support/window_items.h"
#include "varnel/workbench/host_quit_request.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>


namespace varnel::app {
namespace {

using testing::findInWindow;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

TEST_F(VarnelAppEntryTest, StartsIntoTheSignInScreenOfTheConfiguredService)
{
    start({});
    ASSERT_NE(entry->gate(), nullptr);
    EXPECT_EQ(entry->gate()->parentItem(), window.contentItem());
    EXPECT_EQ(entry->service()->apiBase(), fake.baseUrl());
    // The gate exists as soon as the start returns, but its screen is found only after events have
    // run, so the item lookups wait here.
    ASSERT_TRUE(pumpUntil([this] { return find(QStringLiteral("login.email")) != nullptr; }));
    EXPECT_EQ(entry->gate()->mode(), customer_app::CustomerAuthGate::Mode::customer);
    EXPECT_TRUE(find(QStringLiteral("login.continue")));
    EXPECT_TRUE(standardError.isEmpty());

    // For a person to look at: the first screen of the program.
    QDir().mkpath(QStringLiteral("screenshots"));
    // Being in the item tree does not mean being drawn, so the picture waits for the field to be
    // visible.
    ASSERT_TRUE(pumpUntil([this] { return find(QStringLiteral("login.email"))->isVisible(); }));
    // The screen fades in over its first frames.
    int frames = 0;
    // Each swapped frame asks for the next one, which keeps frames coming when nothing on the
    // screen changes. Without that the count could stop short of 40.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&frames, this] { ++frames; window.update(); });
    window.update();
    ASSERT_TRUE(pumpUntil([&frames] { return frames >= 40; }));
    window.grabWindow().save(QStringLiteral("screenshots/entry-sign-in.png"));
}

TEST_F(VarnelAppEntryTest, LinksAmongTheArgumentsAreNeverTheFolderAndReachTheGate)
{
    // Each kind of link is tried alone, then all three together. The upper-case scheme checks that
    // a link is recognised whatever its case, since a miss would treat it as a path.
    for (const QStringList& arguments : {QStringList{QStringLiteral("HTTPS://x")}, QStringList{QStringLiteral("varnel://desktop/auth/done")},
                                         QStringList{QStringLiteral("http://a")},
                                         QStringList{QStringLiteral("HTTPS://x"), QStringLiteral("varnel://desktop/auth/done"), QStringLiteral("http://a")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        start(arguments);
        EXPECT_EQ(entry->claimLaunchRoot(), std::nullopt);
        EXPECT_TRUE(standardError.isEmpty());
        // The app links wait for the gate and go to it once it listens; the http address is no app link.
        ASSERT_TRUE(pumpUntil([this] { return entry->links().pending().isEmpty(); }));
        // Each round ends its entry, so the next arguments meet a new gate and an empty list of
        // links.
        entry.reset();
    }
}

TEST_F(VarnelAppEntryTest, AFolderArgumentIsClaimedOnceAndAFileOneIsReportedOnStandardError)
{
    workspace.write("notes.txt", "x");
    QDir().mkpath(workspace.path("project"));

    // The option stands before the folder, so the claim below also shows that the first argument
    // is not simply taken as the path.
    start({QStringLiteral("--verbose"), workspace.path("project")});
    EXPECT_TRUE(standardError.isEmpty());
    EXPECT_EQ(entry->claimLaunchRoot(), workspace.path("project"));
    // The claim hands the folder over and forgets it: the first call gives the path and the second
    // gives nullopt.
    EXPECT_EQ(entry->claimLaunchRoot(), std::nullopt) << "a later scope gets no folder";

    entry.reset();
    start({workspace.path("notes.txt")});
    // The whole output is compared, so a second line or a repeated one would fail too.
    EXPECT_EQ(standardError, notAFolderLine(workspace.path("notes.txt")));
    // The sentence is spelled out here because the check above would follow a changed helper
    // without noticing.
    EXPECT_EQ(QString::fromUtf8(standardError),
              QStringLiteral("varnel: ") + workspace.path("notes.txt") + QStringLiteral(" 는 폴더가 아닙니다 — 마지막으로 연 폴더를 엽니다\n"));
    // A refused file leaves nothing to claim, so it cannot be opened as a folder later.
    EXPECT_EQ(entry->claimLaunchRoot(), std::nullopt);
}

// A session ready to install, which counts its installs.
class ReadyUpdateSession final : public update_app::VarnelUpdateSession {
public:
    // Starting in the ready state lets the dialog offer the install without a check or a download
    // having run.
    ReadyUpdateSession() : VarnelUpdateSession(update_app::VarnelUpdateReady{false}) {}
    QCoro::Task<void> check() override { co_return; }
    QCoro::Task<void> download() override { co_return; }
    // A QCoro task runs at once up to its first suspension, so the count has risen by the time the
    // call returns.
    QCoro::Task<void> install() override { ++installs; co_return; }
    QCoro::Task<void> openFreshInstall() override { co_return; }
    QCoro::Task<void> recoverPendingInstall() override { co_return; }
    int installs = 0;
};

TEST_F(VarnelAppEntryTest, TheCustomerUpdateDialogNeverRefusesForUnsavedDocuments)
{
    start({});
    ASSERT_TRUE(pumpUntil([this] { return find(QStringLiteral("login.email")) != nullptr; }));
    entry->_showCustomerUpdates(entry->gate());
    QQuickItem* dialog = nullptr;
    // The lambda assigns as it searches, so the wait ends with the found item already in `dialog`.
    ASSERT_TRUE(pumpUntil([&] { return (dialog = findInWindow(window.contentItem(), QStringLiteral("varnel.update.dialog"))); }));
    auto* model = qobject_cast<update_app::VarnelUpdateDialogModel*>(dialog->property("model").value<QObject*>());
    ASSERT_NE(model, nullptr);
    // A downloaded update: restarting into it is what unsaved documents would hold back.
    ReadyUpdateSession session;
    // The model gets a plain pointer to a local, so `session` has to stay alive for as long as the
    // dialog uses it.
    model->setSession(&session);
    QQuickItem* install = nullptr;
    // The button may already exist while hidden, so finding it is not enough. It has to become
    // visible for the session just set.
    ASSERT_TRUE(pumpUntil([&] { return (install = findInWindow(dialog, QStringLiteral("varnel.update.install"))) && install->isVisible(); }));
    // Invoked by name instead of clicked, so neither the dialog's position nor an animation can
    // make the press miss.
    QMetaObject::invokeMethod(install, "pressed");
    EXPECT_EQ(session.installs, 1);
    EXPECT_EQ(model->notice(), QString());
    EXPECT_FALSE(findInWindow(dialog, QStringLiteral("varnel.update.notice"))->isVisible());
    // The dialog goes before the session does.
    QMetaObject::invokeMethod(findInWindow(dialog, QStringLiteral("varnel.update.close")), "pressed");
    // Waits for the dialog to leave the tree, because returning from the test destroys the
    // session.
    ASSERT_TRUE(pumpUntil([&] { return !findInWindow(window.contentItem(), QStringLiteral("varnel.update.dialog")); }));
}

TEST_F(VarnelAppEntryTest, StartUpInstallsTheUpdateServiceOverTheHostsUpdaterChannel)
{
    // The shared service belongs to the process, not to the fixture. One left by an earlier test
    // would make the check after the start pass without proving anything.
    ASSERT_FALSE(update_app::hasSharedUpdateService());
    // No native side answers on this router, as in a build tree: the service still opens its session.
    core::MethodChannelRouter router;
    // The router has to be in the host before the entry is built, so this test builds the entry
    // itself instead of calling start().
    VarnelAppHost withUpdates = host();
    withUpdates.updaterRouter = &router;
    entry = std::make_unique<VarnelAppEntry>(withUpdates);
    runTask(entry->start({}));
    ASSERT_TRUE(update_app::hasSharedUpdateService());
    // The preview's web views reach the host's native side over the same router.
    EXPECT_EQ(run_app::previewHostRouter(), &router);
    update_app::VarnelUpdateSession* session = runTask(update_app::VarnelUpdateService::shared().openSession());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(runTask(update_app::VarnelUpdateService::shared().openSession()), session) << "one session for the process";

    // The check from the menu shows the dialog over the same session.
    entry->_showCustomerUpdates(entry->gate());
    ASSERT_TRUE(pumpUntil([&] { return findInWindow(window.contentItem(), QStringLiteral("varnel.update.dialog")) != nullptr; }));
    // The router is a local and the entry a fixture member, so without this reset the router would
    // be destroyed first, under a living entry.
    entry.reset();
    EXPECT_EQ(run_app::previewHostRouter(), nullptr) << "no preview calls a router that ended with its entry";
    // Clears the process-wide service, so the precondition at the top holds again for whatever
    // test runs next.
    update_app::VarnelUpdateService::installShared(nullptr);
}

TEST_F(VarnelAppEntryTest, TheAdministratorViewIsEmptyWhileNoUserIsKnown)
{
    start({});
    customer_app::CustomerAccount account;
    // The builder returns a bare pointer and the caller owns the view. The account is left as
    // constructed, which is the case of no known user.
    std::unique_ptr<QQuickItem> view(entry->adminBuilder(account, [] () -> QCoro::Task<bool> { co_return false; }));
    auto* admin = qobject_cast<AdminWorkspaceView*>(view.get());
    ASSERT_NE(admin, nullptr);
    // This sets only the visual parent. The unique_ptr still owns the view, and the reset at the
    // end takes it out of the window.
    admin->setParentItem(window.contentItem());
    EXPECT_EQ(admin->host(), nullptr);
    EXPECT_EQ(admin->implicitWidth(), 0);
    EXPECT_EQ(admin->implicitHeight(), 0);

    view.reset();
}

TEST_F(VarnelAppEntryTest, ASignedInAdministratorChoosesATeamWorkspaceAndSeesTheShellOfTheCommandLinesFolder)
{
    useItemKeychain(workspace, environment);
    const QString user = fake.putAccount(Json{{"email", "admin@example.test"}, {"displayName", "Admin"}, {"plan", "admin"}});
    const QString team = fake.putIdeWorkspace(user, QStringLiteral("데모 작업 공간"));
    {
        // A session kept by an earlier run.
        auto earlier = createDesktopCustomerService({}, dialogs);
        // Saved through a service of its own that ends with this block, so the entry started later
        // can only find the session where it was stored.
        runTask(earlier->saveTokens(fake.issueSession(user), [] { return true; }, false));
        // The service is destroyed at the end of the block, so its calls have to finish first.
        ASSERT_TRUE(pumpUntil([&] { return earlier->inFlightCallCount() == 0; }));
    }
    QDir().mkpath(workspace.path("가게 앱"));

    start({workspace.path("가게 앱")});
    // Nobody types a login here: the kept session and the account's "admin" plan have to bring the
    // gate to this mode.
    ASSERT_TRUE(pumpUntil([this] { return entry->gate()->mode() == customer_app::CustomerAuthGate::Mode::admin; }));
    AdminWorkspaceView* admin = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        admin = entry->gate()->findChild<AdminWorkspaceView*>();
        return admin && admin->host() && admin->host()->controller()->ready();
    }));
    // The key joins the service address and the user id with a bar, so another server or another
    // user gives a different key.
    EXPECT_EQ(admin->hostKey(), fake.baseUrl().toString() + u'|' + user);
    ASSERT_EQ(admin->host()->workspaceRows().size(), 1);
    EXPECT_EQ(admin->host()->workspaceRows()[0].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("데모 작업 공간 · Admin"));

    admin->host()->selectWorkspace(team);
    ASSERT_TRUE(pumpUntil([&] { return admin->host()->page() == DesktopIdeWorkspaceHost::Page::app; }));
    // The app state's root view, with the renewed main window showing the root's workbench.
    QQuickItem* app = qobject_cast<QQuickItem*>(admin->host()->appView());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->objectName(), QStringLiteral("varnel.app"));
    auto* state = app->findChild<VarnelAdeAppState*>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->root(), workspace.path("가게 앱"));
    VarnelWorkbenchState* bench = nullptr;
    QQuickItem* host = nullptr;
    QQuickItem* shown = nullptr;
    // Everything is looked up again on each pass, so the pointers used below all come from the one
    // pass in which the workbench was built, visible and in this window.
    ASSERT_TRUE(pumpUntil([&] {
        bench = builtWorkbenchState(state->workbench());
        auto* actions = dynamic_cast<RenewedWorkbenchActions*>(state->workbench());
        host = actions ? actions->view() : nullptr;
        shown = host ? host->findChild<QQuickItem*>(QStringLiteral("varnel.shell.workbench")) : nullptr;
        return bench && shown && shown->window() == &window && shown->isVisible() && app->findChild<VarnelRenewedShellView*>();
    }));
    bool insideApp = false;
    // Climbs the visual parents, not the QObject owners, until it meets the app view or runs out
    // of parents.
    for (QQuickItem* up = host->parentItem(); up && !insideApp; up = up->parentItem())
        insideApp = up == app;
    EXPECT_TRUE(insideApp) << "the workbench is shown inside the app's root view";
    EXPECT_TRUE(host->findChild<QQuickItem*>(QStringLiteral("varnel.top_bar")));
    EXPECT_EQ(bench->root(), workspace.path("가게 앱"));
    EXPECT_EQ(bench->workspaceName(), QStringLiteral("가게 앱"));
    // The command line's folder is the first scope's, recorded as its last one, and nobody else's.
    const QString scope = admin->host()->context()->scope;
    EXPECT_EQ(state->scope(), scope);
    // The folder is recorded some time after the workbench appears, so the preference is waited
    // for.
    ASSERT_TRUE(pumpUntil([&] { return preferences->value(shell_app::lastWorkspaceKey(scope)).has_value(); }));
    EXPECT_EQ(entry->claimLaunchRoot(), std::nullopt);
    // The administrator's usage views, over the entry's client.
    ASSERT_TRUE(state->inputs().usageCard && state->inputs().usagePage);
    // A component's create() gives the object to its caller, so the unique_ptrs delete the card
    // and the page at the end of the test.
    std::unique_ptr<QObject> card(state->inputs().usageCard->create(engine.rootContext()));
    std::unique_ptr<QObject> page(state->inputs().usagePage->create(engine.rootContext()));
    // These two checks are what make the static_casts below valid.
    ASSERT_TRUE(qobject_cast<customer_app::CustomerCompanyUsageCard*>(card.get()));
    ASSERT_TRUE(qobject_cast<customer_app::CustomerCompanyUsagePage*>(page.get()));
    // The same pointer is expected, not an equal service: the views share the entry's client and
    // its session.
    EXPECT_EQ(static_cast<customer_app::CustomerCompanyUsageCard*>(card.get())->service(), entry->service());
    EXPECT_EQ(static_cast<customer_app::CustomerCompanyUsagePage*>(page.get())->service(), entry->service());
    EXPECT_TRUE(static_cast<customer_app::CustomerCompanyUsagePage*>(page.get())->saver());
    // The card the frame shows in its title row is owned inside the app's view, so it ends with the
    // view instead of outliving it under a visual parent alone.
    ASSERT_TRUE(pumpUntil([&] { return app->findChild<customer_app::CustomerCompanyUsageCard*>() != nullptr; }));
    // The live preview's web view, handed on as a component of its address and reload token.
    ASSERT_TRUE(state->inputs().previewBuilder);
    EXPECT_EQ(state->inputs().previewBuilder->url(), QUrl(QStringLiteral("qrc:/varnel/run_app/VarnelPreviewWebView.qml")));

    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&frames, this] { ++frames; window.update(); });
    window.update();
    ASSERT_TRUE(pumpUntil([&frames] { return frames >= 40; }));
    QDir().mkpath(QStringLiteral("screenshots"));
    window.grabWindow().save(QStringLiteral("screenshots/entry-shell.png"));

    // "워크스페이스 닫기" goes through the app state: the window stays, with a workbench without a
    // folder, and the scope forgets its last one.
    bench->onNativeMenuSelected(QStringLiteral("workspace.close"));
    ASSERT_TRUE(pumpUntil([&] {
        // The workbench is fetched afresh from the state, because `bench` was the one showing the
        // folder now closed.
        VarnelWorkbenchState* empty = builtWorkbenchState(state->workbench());
        return !state->root() && empty && !empty->root() && !preferences->value(shell_app::lastWorkspaceKey(scope)).has_value();
    }));
}

TEST(WorkspaceName, IsTheLastPathSegmentOrTheWholeRoot)
{
    EXPECT_EQ(_workspaceNameOf(QStringLiteral("/home/me/shop")), QStringLiteral("shop"));
    // A trailing slash leaves an empty last segment, which is passed over: "/home/me/shop/" still
    // gives "shop".
    EXPECT_EQ(_workspaceNameOf(QStringLiteral("/home/me/shop/")), QStringLiteral("shop"));
    EXPECT_EQ(_workspaceNameOf(QStringLiteral("/home//me")), QStringLiteral("me"));
    // The root has no segment at all, so the whole path is the name and the result is not empty.
    EXPECT_EQ(_workspaceNameOf(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(_workspaceNameOf(QStringLiteral("/tmp/가게 앱")), QStringLiteral("가게 앱"));
}

} // namespace
} // namespace varnel::app
