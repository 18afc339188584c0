/*
 * Builds a working signed-in client stack in one constructor. The fake service starts listening
 * first, then an account is put into it and a session issued for that account is saved into a real
 * CustomerServerService. The transport is made over that service, and the client over the
 * transport. Clock and timers on both sides come from the caller's FakeTime, which has to outlive
 * this struct.
 */
#pragma once
// The stand-in hosted service on loopback with one signed-in account, and the program's own IDE-AI
// transport and client over it, on a test's fake time.

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/contract/ide_ai_client.h"
#include "customer_app/testing/in_memory_keychain_store.h"
#include "fake_service/fake_customer_service.h"
#include "varnel/desktop/desktop_ide_ai_transport.h"

#include <QUrl>
#include <memory>

namespace varnel::app::testing {

struct SignedInFakeService {
    explicit SignedInFakeService(varnel::testing::FakeTime& time)
    {
        fake_service::FakeCustomerService::Options options;
        options.clock = &time;
        options.timers = &time;
        fake = std::make_unique<fake_service::FakeCustomerService>(options);
        // Must come before baseUrl() is read below, since port 0 leaves the choice of a free port
        // to the system.
        fake->listen(0);
        const QString userId = fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"}});
        customer_app::CustomerServerService::Environment environment;
        environment.clock = &time;
        environment.timers = &time;
        auto analytics = std::make_shared<customer_app::testing::InMemoryKeychainStore>();
        // Only this first store fails its reads; the other two handed to the service are separate
        // and work normally.
        analytics->failReads = true;
        service = std::make_unique<customer_app::CustomerServerService>(
            analytics, QUrl(QStringLiteral("varnel://desktop/auth/done")), fake->baseUrl(), nullptr,
            std::make_shared<customer_app::testing::InMemoryKeychainStore>(),
            std::make_shared<customer_app::testing::InMemoryKeychainStore>(), std::nullopt, environment);
        // Runs to its end here, so the service already holds the session when the transport and
        // client are made.
        varnel::testing::runTask(service->saveTokens(fake->issueSession(userId), [] { return true; }, false));
        transport = std::make_unique<DesktopIdeAiTransport>(*service);
        client = std::make_unique<core::IdeAiClient>(*transport);
    }

    // Declaration order matters: members go in reverse, so the client and transport are destroyed
    // before the service they refer to.
    std::unique_ptr<fake_service::FakeCustomerService> fake;
    std::unique_ptr<customer_app::CustomerServerService> service;
    std::unique_ptr<DesktopIdeAiTransport> transport;
    std::unique_ptr<core::IdeAiClient> client;
};

} // namespace varnel::app::testing
