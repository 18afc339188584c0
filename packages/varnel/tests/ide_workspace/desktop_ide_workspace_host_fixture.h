/*
 * Runs the workspace host against real registries and session databases while a local fake service
 * answers its requests. The constructor signs a user in, inputs() ties the host's callbacks to the
 * fixture's fields, and startHost() builds the host from them. A test therefore sets up workspaces
 * and fields first, starts the host, and then pumps until the page or state it expects. The
 * openers and the app builder append what they produce to lists, which stay readable after the
 * host has let go of its resources.
 */
#pragma once
// A host against the local stand-in of the hosted service, with preferences in memory, a temporary
// application-support folder, and the registry and database openers counted so a test can tell that
// everything opened was released.

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/testing/in_memory_keychain_store.h"
#include "fake_service/fake_customer_service.h"
#include "shell_app/history/workspace_history.h"
#include "varnel/ide_workspace/desktop_ide_workspace_host.h"
#include "varnel/ide_workspace/ide_workspace_scope_id.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::app::testing {

class DesktopIdeWorkspaceHostFixture : public ::testing::Test {
protected:
    DesktopIdeWorkspaceHostFixture()
    {
        // Port 0 lets the system pick a free port, so the base address is read only after this
        // call.
        fake.listen(0);
        userId = fake.putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"}});
        auto analytics = std::make_shared<customer_app::testing::InMemoryKeychainStore>();
        // Of the three keychain stores only this one fails its reads, so signing in has to work
        // without it.
        analytics->failReads = true;
        service = std::make_unique<customer_app::CustomerServerService>(
            analytics, QUrl(QStringLiteral("varnel://desktop/auth/done")), fake.baseUrl(), [] {},
            std::make_shared<customer_app::testing::InMemoryKeychainStore>(),
            std::make_shared<customer_app::testing::InMemoryKeychainStore>());
        varnel::testing::runTask(service->saveTokens(fake.issueSession(userId), [] { return true; }, false));
    }
    // The host holds pointers and callbacks into the fixture, so it goes while the other members
    // still exist.
    ~DesktopIdeWorkspaceHostFixture() override { host.reset(); }

    DesktopIdeWorkspaceHostInputs inputs()
    {
        // The callbacks read the fields at the moment they are called, so a test can change online
        // or offline under a running host. The two claim callbacks empty their field as they
        // return it: the first call gets the path, the next gets nullopt.
        DesktopIdeWorkspaceHostInputs made{
            .apiBase = fake.baseUrl(),
            .userId = userId,
            .service = service.get(),
            .currentUserId = [this] { return service->authenticatedUserId(); },
            .canUseServer = [this] { return online; },
            .offline = [this] { return offline; },
            .connectionMessage = [this] { return connectionMessage; },
            .signOut = [this] { ++signOuts; },
            .claimLaunchFolder = [this] { return std::exchange(launchFolder, std::nullopt); },
            .claimMissingLaunchPath = [this] { return std::exchange(missingLaunchPath, std::nullopt); },
            .appBuilder = [this](DesktopIdeWorkspaceContext context, customer_app::CustomerIdeWorkspaceController*) -> QObject* {
                // Read at the moment the app is built, which lets a test prove that the last root
                // was stored before that and not after.
                lastRootAtBuild = preferences.getString(shell_app::lastWorkspaceKey(context.scope));
                contexts.append(context);
                return new QObject;
            },
            .preferences = &preferences,
            .supportFolder = support.path(),
        };
        // The scope is taken by value because a coroutine keeps its own copy of such a parameter
        // across co_await. A registry is listed only once its loading has finished.
        made.loadRegistry = [this](QString scope) -> QCoro::Task<std::shared_ptr<projects_app::ProjectRegistry>> {
            projects_app::ProjectRegistry::Environment environment{.preferences = &preferences};
            QCoro::Task<std::shared_ptr<projects_app::ProjectRegistry>> loading = projects_app::ProjectRegistry::load(scope, environment);
            std::shared_ptr<projects_app::ProjectRegistry> registry = co_await std::move(loading);
            registries.append(registry);
            co_return registry;
        };
        made.openDatabase = [this](QString scope) {
            auto database = DesktopSessionDatabase::open(support.path(), scope);
            databases.append(database);
            return database;
        };
        return made;
    }
    // The new host is constructed before the assignment drops an old one, so a test that restarts
    // resets the host itself first.
    void startHost() { host = std::make_unique<DesktopIdeWorkspaceHost>(inputs()); }
    bool waitForPage(DesktopIdeWorkspaceHost::Page page)
    {
        return varnel::testing::pumpUntil([&] { return host->page() == page; });
    }
    // Waits for the list and for running work, but for no particular page, which suits a start
    // that ends on the choice page.
    bool waitUntilLoaded()
    {
        return varnel::testing::pumpUntil([&] { return host->controller()->ready() && !host->busy(); });
    }
    // Lets a test work out preference keys and database paths for a workspace before the host has
    // opened it.
    QString scopeOf(const QString& workspaceId) const { return ideWorkspaceScope(fake.baseUrl(), userId, workspaceId); }
    // The list keeps disposed registries too, so this is 1 after a finished switch and 0 once the
    // host is gone.
    int undisposedRegistries() const
    {
        return int(std::count_if(registries.cbegin(), registries.cend(), [](const auto& r) { return !r->isDisposed(); }));
    }
    int openDatabases() const
    {
        return int(std::count_if(databases.cbegin(), databases.cend(), [](const auto& d) { return !d->isClosed(); }));
    }

    fake_service::FakeCustomerService fake;
    QString userId;
    std::unique_ptr<customer_app::CustomerServerService> service;
    core::testing::InMemoryPreferencesStore preferences;
    QTemporaryDir support;
    bool online = true;
    bool offline = false;
    std::optional<QString> connectionMessage;
    std::optional<QString> launchFolder;
    std::optional<QString> missingLaunchPath;
    int signOuts = 0;
    std::optional<QString> lastRootAtBuild;
    // One entry for each time the app was built, so its size tells a rebuild from resources that
    // were kept.
    QList<DesktopIdeWorkspaceContext> contexts;
    QList<std::shared_ptr<projects_app::ProjectRegistry>> registries;
    QList<std::shared_ptr<DesktopSessionDatabase>> databases;
    std::unique_ptr<DesktopIdeWorkspaceHost> host;
};

} // namespace varnel::app::testing
