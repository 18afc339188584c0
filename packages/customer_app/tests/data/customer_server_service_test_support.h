#pragma once
// The hosted-service client against the local stand-in on a loopback port, with fake time for both
// and in-memory keychain items.

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/testing/in_memory_keychain_store.h"
#include "customer_app/tests/support/counting_network_access_manager.h"
#include "customer_app/tests/support/started_task.h"
#include "fake_service/fake_customer_service.h"

#include <QFile>
#include <gtest/gtest.h>

namespace varnel::customer_app::testing {

class CustomerServiceFixture : public ::testing::Test {
protected:
    explicit CustomerServiceFixture(std::chrono::seconds accessTokenLifetime = std::chrono::seconds(15 * 60))
    {
        fake_service::FakeCustomerService::Options options;
        options.clock = &time;
        options.timers = &time;
        options.accessTokenLifetime = accessTokenLifetime;
        fake = std::make_unique<fake_service::FakeCustomerService>(options);
        fake->listen(0);
        userId = fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"}});
    }

    // Every time limit still waiting wakes and ends, so no request's watcher outlives the test.
    void TearDown() override
    {
        time.advance(std::chrono::hours(1));
        varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(20));
    }

    std::unique_ptr<CustomerServerService> makeService(std::shared_ptr<InMemoryKeychainStore> store = nullptr,
                                                       std::optional<QUrl> base = std::nullopt)
    {
        CustomerServerService::Environment environment;
        environment.clock = &time;
        environment.timers = &time;
        environment.client = &client;
        environment.urlOpener = urlOpener;
        environment.exportSaver = exportSaver;
        environment.filePicker = filePicker;
        return std::make_unique<CustomerServerService>(
            analyticsStore, QUrl(QStringLiteral("varnel://desktop/auth/done")),
            base.value_or(fake->baseUrl()), [this] { ++aiLimits; if (throwingAiLimit) throw std::runtime_error("boom"); },
            pendingStore, store ? store : sessionStore, std::nullopt, environment);
    }

    // Lets what fake time woke run until it waits again: every reply the client waits for has come
    // back, except those the fake holds on its own timers and `heldByTheService` callbacks that the
    // service holds until such a reply, and the events they queued have run. Fails the test when the
    // wire does not get quiet.
    void settle(int heldByTheService = 0)
    {
        const auto quiet = [this, heldByTheService] { return client.inFlight() == fake->unanswered() + heldByTheService; };
        do {
            ASSERT_TRUE(varnel::testing::pumpUntil(quiet))
                << client.inFlight() << " replies awaited, " << fake->unanswered() << " held by the fake";
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } while (!quiet());
    }

    // Runs an operation until it and what it woke are done.
    template <class T>
    T run(QCoro::Task<T> task)
    {
        if constexpr (std::is_void_v<T>) {
            varnel::testing::runTask(std::move(task));
            settle();
        } else {
            T value = varnel::testing::runTask(std::move(task));
            settle();
            return value;
        }
    }

    // Moves fake time on and settles what it woke.
    void tick(std::chrono::milliseconds by)
    {
        time.advance(by);
        settle();
    }

    // Signs the service in with a fresh session of the account, as a sign-in exchange would.
    Json signIn(CustomerServerService& service)
    {
        const Json session = fake->issueSession(userId);
        varnel::testing::runTask(service.saveTokens(session, [] { return true; }, false));
        return session;
    }

    Json callNow(CustomerServerService& service, const QString& endpoint, const QString& method,
                 CustomerServerService::CallOptions options = {})
    {
        return varnel::testing::runTask(service.call(endpoint, method, Json::object(), options));
    }

    // The failure of a call, or null when it succeeded.
    std::exception_ptr failureOf(CustomerServerService& service, const QString& endpoint, const QString& method,
                                 CustomerServerService::CallOptions options = {})
    {
        try {
            callNow(service, endpoint, method, options);
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    // A stand-in of its own, on real time, holding the development seed's accounts.
    static std::unique_ptr<fake_service::FakeCustomerService> developmentService()
    {
        auto seeded = std::make_unique<fake_service::FakeCustomerService>();
        seeded->listen(0);
        QFile seed(QStringLiteral(VARNEL_FAKE_DEV_SEED));
        EXPECT_TRUE(seed.open(QIODevice::ReadOnly));
        seeded->seed(parseJson(seed.readAll()));
        return seeded;
    }

    // A client of `seeded`, signed in as the account of `email`.
    std::unique_ptr<CustomerServerService> serviceSignedInAt(fake_service::FakeCustomerService& seeded, const QString& email)
    {
        CustomerServerService::Environment environment;
        environment.client = &client;
        environment.urlOpener = urlOpener;
        auto service = std::make_unique<CustomerServerService>(analyticsStore, QUrl(QStringLiteral("varnel://desktop/auth/done")),
                                                               seeded.baseUrl(), [] {}, pendingStore,
                                                               std::make_shared<InMemoryKeychainStore>(), std::nullopt, environment);
        varnel::testing::runTask(service->saveTokens(seeded.issueSession(seeded.userIdOf(email)), [] { return true; }, false));
        return service;
    }

    int refreshPosts() const
    {
        return fake->countRequests(QStringLiteral("refreshJwtTokens"), QStringLiteral("refreshAccessToken"));
    }

    varnel::testing::FakeTime time;
    std::unique_ptr<fake_service::FakeCustomerService> fake;
    CountingNetworkAccessManager client;
    std::shared_ptr<InMemoryKeychainStore> sessionStore = std::make_shared<InMemoryKeychainStore>();
    std::shared_ptr<InMemoryKeychainStore> pendingStore = std::make_shared<InMemoryKeychainStore>();
    // Analytics stays idle unless a test gives it a readable installation item, so the request log
    // holds only what the test sends.
    std::shared_ptr<InMemoryKeychainStore> analyticsStore = [] {
        auto store = std::make_shared<InMemoryKeychainStore>();
        store->failReads = true;
        return store;
    }();
    QString userId;
    int aiLimits = 0;
    bool throwingAiLimit = false;
    // The external browser the client opens addresses with; none leaves the desktop's own.
    CustomerUrlOpener urlOpener;
    // Where the account data export goes; none fails the export.
    CustomerExportSaver exportSaver;
    // The open-file dialog; none attaches nothing.
    CustomerFilePicker filePicker;
};

} // namespace varnel::customer_app::testing
