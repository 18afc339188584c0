#pragma once
// The remote-app controller over the real client and the local stand-in, signed in, on fake time:
// polls fire only when a test moves the time on, and each request key it makes is numbered.

#include "customer_app/remote/customer_remote_controller.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"

namespace varnel::customer_app::testing {

using namespace std::chrono_literals;

class CustomerRemoteFixture : public CustomerServiceFixture {
protected:
    void SetUp() override
    {
        service = makeService();
        signIn(*service);
        controller = std::make_unique<CustomerRemoteController>(service.get(), &time, [this] {
            issuedKeys << QStringLiteral("key-%1").arg(issuedKeys.size() + 1);
            return issuedKeys.last();
        });
        QObject::connect(controller.get(), &CustomerRemoteController::changed, [this] { ++notifications; });
    }

    // The controller goes first, so that no poll of it wakes while the base fixture runs time out.
    void TearDown() override
    {
        controller.reset();
        CustomerServiceFixture::TearDown();
    }

    // The area on screen with `projectId` open, after the polls that take no time.
    void openOnScreen(const QString& projectId)
    {
        controller->show();
        run(controller->load());
        run(controller->open(projectId));
        tick(0ms);
    }

    int made(const char* method) const { return client.madeTo(QStringLiteral("/customerRemote/") + QLatin1String(method)); }
    int received(const char* method) const { return fake->countRequests(QStringLiteral("customerRemote"), QLatin1String(method)); }

    // Whole seconds of fake time until the client next asks `method`, or 0 when it does not within
    // `limit` seconds.
    int secondsToNext(const char* method, int limit = 30)
    {
        const int before = made(method);
        for (int second = 1; second <= limit; ++second) {
            tick(1s);
            if (made(method) > before)
                return second;
        }
        return 0;
    }

    // The next `count` waits before `method` is asked again.
    QList<int> cadence(const char* method, int count)
    {
        QList<int> waits;
        for (int i = 0; i < count; ++i)
            waits << secondsToNext(method);
        return waits;
    }

    // What the stand-in answers for the account's snapshot, as sent on the wire.
    Json snapshotReply() { return varnel::testing::runTask(service->call(QStringLiteral("customerRemote"), QStringLiteral("snapshot"), Json::object())); }

    // The body of the last `method` request the stand-in received, or null when none came.
    Json lastBodyTo(const char* method) const
    {
        const QList<fake_service::LoggedRequest> sent = fake->requests();
        const QString path = QStringLiteral("/customerRemote/") + QLatin1String(method);
        const auto request = std::find_if(sent.crbegin(), sent.crend(), [&](const fake_service::LoggedRequest& r) { return r.path == path; });
        return request == sent.crend() ? Json() : parseJson(request->body);
    }

    void injectReply(const char* method, int status, const Json& body)
    {
        fake->injectNext(QStringLiteral("customerRemote"), QLatin1String(method), {.status = status, .body = dumpJson(body)});
    }

    void injectRefusal(const char* method, int status, const char* code)
    {
        injectReply(method, status, Json{{"className", "customer.CustomerWorkspaceException"}, {"data", {{"code", code}}}});
    }

    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<CustomerRemoteController> controller;
    QStringList issuedKeys;
    int notifications = 0;
};

} // namespace varnel::customer_app::testing
