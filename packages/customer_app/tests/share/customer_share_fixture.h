#pragma once
// The share page's state over the real controller and client, speaking to the local stand-in, with
// the fixture's fake time for the controller, the client, the stand-in and the page's expiry check.

#include "customer_app/share/customer_share.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

namespace varnel::customer_app::testing {

class CustomerShareFixture : public CustomerControllerFixture {
protected:
    // An app of the account with an open link that ends `left` from now.
    Json sharedApp(const char* id, const char* link, std::chrono::milliseconds left)
    {
        Json app = customerTestApp(id, id);
        app["shareUrl"] = link;
        app["shareExpiresAt"] = toStd(formatIsoUtc(time.now() + left));
        return app;
    }

    // Signs the account in with these apps; the first is the current one.
    void signInWith(const Json& apps)
    {
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"projects", apps}});
        signInAs(userId);
        fake->clearRequests();
    }

    // A state on the fixture's time whose clipboard writes go to `copied`.
    std::unique_ptr<CustomerShareState> makeState()
    {
        auto state = std::make_unique<CustomerShareState>();
        state->setClock(&time);
        state->setTimerSource(&time);
        state->setClipboardWriter([this](QString text) -> QCoro::Task<bool> {
            copied.append(text);
            co_return clipboardWorks;
        });
        state->setController(controller.get());
        state->start();
        return state;
    }

    QStringList copied;
    bool clipboardWorks = true;
};

} // namespace varnel::customer_app::testing
