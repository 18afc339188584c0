#pragma once
// The customer controller over the real hosted-service client, which speaks to the local stand-in
// on a loopback port; fake time drives the client, the stand-in and the controller's timers.

#include "base/iso_time.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/data/customer_random_key.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"

#include <ostream>

namespace varnel::customer_app {

class CustomerControllerTestAccess {
public:
    // The guest tour over a held account, which the controller's own operations never reach.
    static void startTour(CustomerController& controller)
    {
        controller.browsing_ = true;
        controller.notify();
    }
};

// Readable enumerations in test failures.
inline void PrintTo(CustomerLoginState value, std::ostream* out) { *out << toString(value).toStdString(); }
inline void PrintTo(CustomerPage value, std::ostream* out) { *out << toString(value).toStdString(); }
inline void PrintTo(CustomerConnectionStatus value, std::ostream* out) { *out << toString(value).toStdString(); }

namespace testing {

class CustomerControllerFixture : public CustomerServiceFixture {
protected:
    static constexpr const char* kAdminEmail = "admin@example.test";

    void SetUp() override
    {
        service = makeService();
        controller = std::make_unique<CustomerController>(*service, &time, &time);
        QObject::connect(controller.get(), &CustomerController::changed, [this] { ++notifications; });
    }

    // A new client and controller over empty keychain items, for the next row of a table.
    void startOver()
    {
        controller.reset();
        service.reset();
        sessionStore->setText(std::nullopt);
        pendingStore->setText(std::nullopt);
        fake->clearRequests();
        notifications = 0;
        SetUp();
    }

    // The controller goes first, so no timer of it wakes while the base fixture runs time out.
    void TearDown() override
    {
        controller.reset();
        CustomerServiceFixture::TearDown();
    }

    // A new client without a web origin, so no hosted base-app page, and a controller over it.
    void withoutWebOrigin()
    {
        controller.reset();
        CustomerServerService::Environment environment;
        environment.clock = &time;
        environment.timers = &time;
        environment.client = &client;
        service = std::make_unique<CustomerServerService>(analyticsStore, QUrl(QStringLiteral("varnel://desktop/auth/done")),
                                                          fake->baseUrl(), [] {}, pendingStore, sessionStore, QUrl(), environment);
        controller = std::make_unique<CustomerController>(*service, &time, &time);
    }

    void storeSessionOf(const QString& user) { sessionStore->setText(QString::fromUtf8(dumpJson(fake->issueSession(user)))); }

    // Starts a task that may wait on fake time; `done` tells when it finished.
    static std::shared_ptr<StartedTask<bool>> started(QCoro::Task<void> task)
    {
        return startTask([](QCoro::Task<void> running) -> QCoro::Task<bool> {
            co_await std::move(running);
            co_return true;
        }(std::move(task)));
    }

    // Runs the session restore until the wire is quiet.
    void restore()
    {
        auto restoring = started(controller->restoreSession());
        settle();
    }

    // The controller signed in as the stored session of `user`.
    void signInAs(const QString& user)
    {
        storeSessionOf(user);
        restore();
        ASSERT_EQ(controller->loginState(), CustomerLoginState::signedIn);
    }

    // Moves fake time on a second at a time, settling after each, so every request that a timer sends
    // reaches the stand-in before time passes its time limit.
    void passSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            tick(std::chrono::seconds(1));
    }

    int snapshots() const { return fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")); }

    // A pending e-mail sign-in as an earlier run of the program leaves it in the keychain.
    QString storePendingEmailLogin(const QString& address)
    {
        const QString state = customerRandomKey();
        const Timestamp now = time.now();
        const Json record{{"state", toStd(state)},
                          {"verifier", toStd(customerRandomKey())},
                          {"email", toStd(address)},
                          {"resendAt", toStd(formatIsoUtc(now + std::chrono::seconds(45)))},
                          {"expiresAt", toStd(formatIsoUtc(now + std::chrono::minutes(15)))}};
        pendingStore->setText(QString::fromUtf8(dumpJson(record)));
        return state;
    }

    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<CustomerController> controller;
    int notifications = 0;
};

} // namespace testing
} // namespace varnel::customer_app
