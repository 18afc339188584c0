// The entry's process-wide objects as the scopes after sign-in see them: the usage-limit notice
// through the desktop notifications, the channel and the host's bridge to a notification service on a
// bus of the test's own, the command line's folder against a team-workspace switch,
// and the usage views that only an administrator is given.

#include "varnel/tests/entry/varnel_app_entry_fixture.h"

#include "base/testing/fake_time.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_server_service.h"
#include "host/notification_bridge.h"
#include "settings_app/notifications/desktop_notifications.h"
#include "settings_app/testing/notification_service_stand_in.h"
#include "shell_app/history/workspace_history.h"
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/desktop/desktop_customer_service.h"
#include "varnel/entry/admin_workspace_view.h"
#include "varnel/ide_workspace/ide_workspace_scope_id.h"
#include "varnel/workbench/varnel_workbench_builder.h"
#include "varnel/workbench/varnel_workbench_state.h"

#include <QDir>
#include <QProcess>

namespace varnel::app {
namespace {

using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;


// The code is pasted in without escaping, so pass a plain word: "ai_company_limit" gives a body
// ending in "data":{"code":"ai_company_limit"}}.
QByteArray workspaceError(const char* code)
{
    return QByteArray(R"({"className":"customer.CustomerWorkspaceException","data":{"code":")") + code + "\"}}";
}

TEST_F(VarnelAppEntryTest, TwoUsageLimitReportsWithinFiveMinutesGiveOneNotification)
{
    settings_app::testing::NotificationServiceStandIn bus;
    ASSERT_TRUE(bus.address().startsWith(QStringLiteral("unix:"))) << bus.address().toStdString();
    ASSERT_TRUE(bus.serve());
    // Midday, outside the quiet hours.
    FakeTime time(timestampFromEpochMicros(1'700'049'600'000'000));
    // Both ends share this router: the platform made in the factory below sends into it and the
    // bridge receives from it. The router the factory is offered is left unused for that reason.
    core::MethodChannelRouter toHost;
    host::NotificationBridge bridge(toHost, &window, bus.client(QStringLiteral("varnel-entry-notification-client")), time, time);
    VarnelAppHost withBus = host();
    withBus.makeNotifications = [&toHost, &time](core::PreferencesStore& preferences, core::MethodChannelRouter&) {
        // The UTC zone is what makes the fake start time midday: 1,700,049,600 seconds is 19,676
        // whole days plus 43,200 seconds, or 12:00. A local zone could move it into the quiet
        // hours.
        return std::make_unique<settings_app::DesktopNotifications>(std::make_unique<settings_app::NativeDesktopNotificationPlatform>(toHost),
                                                                    preferences, time, QTimeZone::utc());
    };
    entry = std::make_unique<VarnelAppEntry>(withBus);
    runTask(entry->start({}));
    // The refresh runs beside the start.
    ASSERT_TRUE(pumpUntil([this] { return entry->notifications()->permission() == settings_app::NotificationPermission::authorized; }));

    // The hosted service refuses a remote turn for the company's AI limit; the client reports it.
    const auto limitReached = [this] {
        // The injection is queued for the next matching call only, so each report has to queue its
        // own before calling.
        fake.injectNext(QStringLiteral("customerRemote"), QStringLiteral("act"),
                        fake_service::FakeInjection{.status = 400, .body = workspaceError("ai_company_limit")});
        // No account is signed in during this test, hence the unauthenticated call. The exception
        // still reaches the caller; the notice is a side effect of the same failure.
        EXPECT_THROW(runTask(entry->service()->call(QStringLiteral("customerRemote"), QStringLiteral("act"), Json::object(),
                                                    {.authenticated = false})),
                     customer_app::CustomerRemoteException);
    };
    const auto titles = [&bus] {
        QStringList out;
        for (const auto& notice : bus.received)
            out.append(notice.title);
        return out;
    };
    // Another notice after each step: the service delivers in order, so once it has that one it has
    // every limit notice sent before it.
    int marks = 0;
    // Each mark has a fresh key and title, so finding the title proves that this very notice
    // arrived and not an earlier one.
    const auto settled = [&] {
        const QString mark = QStringLiteral("표시 %1").arg(++marks);
        const settings_app::NotificationDelivery delivery = runTask(entry->notifications()->emit_(settings_app::DesktopAttention{
            QStringLiteral("mark:%1").arg(marks), settings_app::DesktopAttentionKind::approval, mark, QStringLiteral("-")}));
        return delivery == settings_app::NotificationDelivery::submitted && titles().contains(mark);
    };
    const QString limitTitle = QStringLiteral("AI 사용 한도에 닿았어요");

    limitReached();
    time.advance(std::chrono::minutes(4));
    limitReached();
    ASSERT_TRUE(settled());
    // Counted after the mark, so a second limit notice would already be in the list if one had
    // been sent.
    EXPECT_EQ(titles().count(limitTitle), 1);
    EXPECT_EQ(bus.received.first().app, QStringLiteral("Varnel"));
    EXPECT_EQ(bus.received.first().body, QStringLiteral("앱에서 사용 한도를 확인한 뒤 작업을 이어갈 수 있어요."));

    // Five minutes after the first, the limit is said again.
    time.advance(std::chrono::minutes(1));
    // This is 4 + 1 = 5 minutes after the first report but only 1 minute after the suppressed one,
    // so it also shows that a suppressed report does not restart the interval.
    limitReached();
    ASSERT_TRUE(settled());
    EXPECT_EQ(titles().count(limitTitle), 2);
    // Two limit notices and two marks; any further notice would break the total.
    EXPECT_EQ(titles().size(), 4);
    // The entry is a fixture member and would outlive this function's locals. Its notifications
    // hold references to the router, the clock and the bus side, so it has to go before they do.
    entry.reset();
}

// The second workspace has a remembered folder and the first has none, so a command-line folder
// leaking past the first scope would show up as the wrong root after the switch.
TEST_F(VarnelAppEntryTest, TheFolderArgumentIsTheFirstScopesAndAnotherTeamWorkspaceOpensItsOwnLastFolder)
{
    useItemKeychain(workspace, environment);
    // A seed of two team workspaces; the second remembers a folder of its own from an earlier run.
    const QString user = fake.putAccount(Json{{"email", "admin@example.test"}, {"displayName", "Admin"}, {"plan", "admin"}});
    const QString first = fake.putIdeWorkspace(user, QStringLiteral("데모 작업 공간"));
    const QString second = fake.putIdeWorkspace(user, QStringLiteral("두 번째 작업 공간"));
    {
        // A short-lived client saves the session the way a previous run would, into the item
        // keychain set up above. The block waits for its calls to finish and destroys it before
        // the entry starts.
        auto earlier = createDesktopCustomerService({}, dialogs);
        runTask(earlier->saveTokens(fake.issueSession(user), [] { return true; }, false));
        ASSERT_TRUE(pumpUntil([&] { return earlier->inFlightCallCount() == 0; }));
    }
    QDir().mkpath(workspace.path("가게 앱"));
    QDir().mkpath(workspace.path("다른 앱"));
    // The scope is derived from service address, user and workspace, so it must be built from the
    // same three values the running app uses or the seeded folder would not be found.
    const QString secondScope = ideWorkspaceScope(fake.baseUrl(), user, second);
    runTask(shell_app::rememberWorkspace(*preferences, workspace.path("다른 앱"), secondScope));

    start({workspace.path("가게 앱")});
    AdminWorkspaceView* admin = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        // Looked up afresh on each poll, because the view appears only once sign-in has gone
        // through.
        admin = entry->gate()->findChild<AdminWorkspaceView*>();
        return admin && admin->host() && admin->host()->controller()->ready();
    }));
    ASSERT_EQ(admin->host()->workspaceRows().size(), 2);
    DesktopIdeWorkspaceHost* host = admin->host();
    // Gives the state only when the app page is showing and its context belongs to the requested
    // scope. Without the scope check, a poll just after a switch could return the previous
    // workspace's state.
    const auto openState = [&](const QString& scope) -> VarnelAdeAppState* {
        if (host->page() != DesktopIdeWorkspaceHost::Page::app || !host->context() || host->context()->scope != scope)
            return nullptr;
        auto* app = qobject_cast<QQuickItem*>(host->appView());
        return app ? app->findChild<VarnelAdeAppState*>() : nullptr;
    };

    host->selectWorkspace(first);
    const QString firstScope = ideWorkspaceScope(fake.baseUrl(), user, first);
    VarnelAdeAppState* state = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (state = openState(firstScope)) != nullptr; }));
    EXPECT_EQ(state->root(), workspace.path("가게 앱"));
    ASSERT_TRUE(pumpUntil([&] {
        return preferences->value(shell_app::lastWorkspaceKey(firstScope)) == core::PreferenceValue(workspace.path("가게 앱"));
    })) << "the first scope records the argument as its last folder";

    host->selectWorkspace(second);
    // Waits for a root as well as the state, so the comparison below does not run before a folder
    // is open.
    ASSERT_TRUE(pumpUntil([&] { return (state = openState(secondScope)) != nullptr && state->root(); }));
    EXPECT_EQ(state->root(), workspace.path("다른 앱")) << "not the command line's folder";
    // Opening the second workspace must leave the first one's record alone; each scope keeps its
    // own key.
    EXPECT_EQ(preferences->value(shell_app::lastWorkspaceKey(firstScope)), core::PreferenceValue(workspace.path("가게 앱")));
    EXPECT_EQ(preferences->value(shell_app::lastWorkspaceKey(secondScope)), core::PreferenceValue(workspace.path("다른 앱")));
}

// Signs in one administrator to get a working entry, then calls its admin builder directly with
// two made-up accounts that differ in role, and compares what the app builder was handed for each.
TEST_F(VarnelAppEntryTest, OnlyAnAdministratorIsGivenTheUsageCardAndPage)
{
    struct Built {
        QString email;
        bool card;
        bool page;
    };
    useItemKeychain(workspace, environment);
    QList<Built> built;
    VarnelAppHost recording = host();
    // Records whether the usage components are null and returns an empty builder, so the inputs
    // are checked without building an app.
    recording.appBuilder = [&built](VarnelAppBuildInputs inputs) {
        built.append({inputs.account.email, !inputs.usageCard.isNull(), !inputs.usagePage.isNull()});
        return VarnelAppBuilder();
    };
    // A session kept by an earlier run: the client signs in at start, so the administrator view
    // knows its user and builds.
    const QString user = fake.putAccount(Json{{"email", "owner@example.test"}, {"displayName", "Owner"}, {"plan", "admin"}});
    {
        auto earlier = createDesktopCustomerService({}, dialogs);
        runTask(earlier->saveTokens(fake.issueSession(user), [] { return true; }, false));
        ASSERT_TRUE(pumpUntil([&] { return earlier->inFlightCallCount() == 0; }));
    }
    // Built by hand because start() would use a plain host() without the recording builder.
    entry = std::make_unique<VarnelAppEntry>(recording);
    runTask(entry->start({}));
    ASSERT_TRUE(pumpUntil([this] { return entry->gate()->mode() == customer_app::CustomerAuthGate::Mode::admin; }));
    ASSERT_EQ(entry->service()->authenticatedUserId(), user);

    struct Case {
        QString email;
        customer_app::CustomerRole role;
        bool usage;
    };
    // Neither address is that of the signed-in owner, so a record made for the gate's own view
    // cannot be mistaken for one of these cases.
    for (const Case& c : {Case{QStringLiteral("admin@example.test"), customer_app::CustomerRole::admin, true},
                          Case{QStringLiteral("member@example.test"), customer_app::CustomerRole::customer, false}}) {
        SCOPED_TRACE(c.email.toStdString());
        customer_app::CustomerAccount account;
        account.email = c.email;
        account.role = c.role;
        std::unique_ptr<QQuickItem> view(entry->adminBuilder(account, []() -> QCoro::Task<bool> { co_return false; }));
        // This sets only the visual parent; the unique_ptr still owns the view and deletes it at
        // the end of each round.
        view->setParentItem(window.contentItem());
        auto* admin = qobject_cast<AdminWorkspaceView*>(view.get());
        ASSERT_TRUE(admin && admin->host());
        const auto made = std::find_if(built.cbegin(), built.cend(), [&c](const Built& b) { return b.email == c.email; });
        // A missing record must stop the test here, as the iterator is dereferenced next.
        ASSERT_NE(made, built.cend());
        EXPECT_EQ(made->card, c.usage);
        EXPECT_EQ(made->page, c.usage);
    }
}

} // namespace
} // namespace varnel::app
