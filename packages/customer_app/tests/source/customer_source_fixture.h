#pragma once
// The source view's state over the real hosted-service client and the local stand-in, signed in as
// an account with one app ("app-1", its revision "app-1-rev-1").

#include "customer_app/source/customer_source_view_state.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

namespace varnel::customer_app::testing {

class CustomerSourceFixture : public CustomerServiceFixture {
protected:
    void SetUp() override
    {
        fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"},
                              {"projects", Json::array({customerTestApp("app-1", "단골 카페")})}});
        service = makeService();
        signIn(*service);
    }

    void TearDown() override
    {
        service.reset();
        CustomerServiceFixture::TearDown();
    }

    // The next source reply: these files (a path and its text each), after `delay`.
    void nextFiles(const Json& files, std::chrono::milliseconds delay = {})
    {
        fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("sourceFiles"),
                         fake_service::FakeInjection{.status = 200, .body = dumpJson(files), .delay = delay});
    }

    void nextFailure(int status, QByteArray body = {})
    {
        fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("sourceFiles"),
                         fake_service::FakeInjection{.status = status, .body = std::move(body)});
    }

    int sourceRequests() const { return fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("sourceFiles")); }

    // The files of the example.
    static Json exampleFiles()
    {
        return Json{{"src/main.js", "main();\n"}, {"src/lib/a.js", "export const a = 1;\n"},
                    {"package.json", "{\"name\": \"cafe\"}\n"}, {"README.md", "# 단골 카페\n\n예약 앱이에요.\n"}};
    }

    std::unique_ptr<CustomerServerService> service;
};

} // namespace varnel::customer_app::testing
