#include "varnel/desktop/desktop_customer_service.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "customer_app/data/desktop_product_analytics.h"
#include "core/testing/temp_workspace.h"
#include "fake_service/fake_customer_service.h"
#include "shell_app/testing/scripted_file_dialogs.h"
#include "varnel/tests/support/scoped_environment.h"
#include "varnel/tests/support/secret_tool_stand_in.h"

#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// The client's keychain is the program's own vault, over the stand-in tool.
class DesktopCustomerServiceTest : public varnel::testing::WorkspaceTest {
protected:
    testing::SecretToolStandIn keychain{workspace.root()};
    testing::ScopedEnvironment environment;
    std::shared_ptr<shell_app::testing::ScriptedFileDialogs> dialogs = std::make_shared<shell_app::testing::ScriptedFileDialogs>();
};

TEST_F(DesktopCustomerServiceTest, PlainHttpOffLoopbackIsRefusedBeforeTheKeychainIsTouched)
{
    environment.set("VARNEL_API_BASE", "http://example.com/");
    try {
        createDesktopCustomerService({}, dialogs);
        // FAIL returns from the test, so the keychain check after the try block is reached just
        // when the refusal was caught.
        FAIL() << "an http address off loopback was taken";
    } catch (const InvalidArgumentError& refused) {
        EXPECT_EQ(refused.message(), u"Customer API must use HTTPS");
    }
    EXPECT_TRUE(keychain.calls().isEmpty());
}

TEST_F(DesktopCustomerServiceTest, MakesTheClientOfTheConfiguredServiceWithTheDesktopsParts)
{
    fake_service::FakeCustomerService fake;
    // Port 0 lets the system choose a free port, so the address has to be read back from the fake
    // after this call.
    fake.listen(0);
    environment.set("VARNEL_API_BASE", fake.baseUrl().toString().toUtf8());
    auto service = createDesktopCustomerService({}, dialogs);
    EXPECT_EQ(service->apiBase(), fake.baseUrl());
    EXPECT_EQ(service->returnUri(), QUrl(QStringLiteral("varnel://desktop/auth/done")));
    // The web origin is the client's own derivation for a loopback service.
    EXPECT_EQ(service->webOrigin(), QUrl(QStringLiteral("http://127.0.0.1:8082/")));

    // Analytics keeps its installation id in its own item under the API origin, and sends it.
    ASSERT_TRUE(pumpUntil([&] { return service->analytics()->visitorId().has_value(); }));
    // The visitor id can be there while its request is still under way. Waiting for no calls in
    // flight lets that work settle before the keychain log is read.
    ASSERT_TRUE(pumpUntil([&] { return service->inFlightCallCount() == 0; }));
    // The keychain account is the origin without a trailing slash, unlike baseUrl. As the port is
    // part of it, services on different ports have separate installation ids.
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(fake.baseUrl().port());
    const QString item = QStringLiteral("service com.varnel-labs.varnel.analytics-installation account ") + origin;
    const QStringList calls = keychain.calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("lookup ") + item)) << calls.join(u'\n').toStdString();
    EXPECT_TRUE(calls.contains(QStringLiteral("store --label=com.varnel-labs.varnel.analytics-installation/") + origin + u' ' + item))
        << calls.join(u'\n').toStdString();

    // The account export goes through the save dialog.
    dialogs->saveAnswer = workspace.path("varnel-account.json");
    EXPECT_EQ(runTask(service->exportSaver()(QStringLiteral("{\"formatVersion\":1}"))), QUrl::fromLocalFile(workspace.path("varnel-account.json")));
    EXPECT_EQ(workspace.read("varnel-account.json"), QByteArray("{\"formatVersion\":1}"));

    // A file to attach is picked by the open dialog of its type group.
    dialogs->openAnswer = workspace.path("shot.png");
    const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg")};
    EXPECT_EQ(runTask(service->filePicker()(QStringLiteral("PNG / JPEG"), extensions)), workspace.path("shot.png"));
    ASSERT_EQ(dialogs->openTypeRequests.size(), 1);
    EXPECT_EQ(dialogs->openTypeRequests.first(),
              (shell_app::FileTypeGroup{QStringLiteral("PNG / JPEG"), {QStringLiteral("png"), QStringLiteral("jpg")}}));
}

TEST_F(DesktopCustomerServiceTest, TheWebOriginIsTheSettingWhenOneIsGiven)
{
    environment.set("VARNEL_API_BASE", "http://127.0.0.1:8787/");
    // An empty setting means the variable is unset, and an empty origin means the service has
    // none. These differ: unset gives the derived loopback origin, while the word "none" switches
    // the origin off.
    const struct {
        std::optional<QByteArray> setting;
        std::optional<QString> origin;
    } taken[] = {
        {std::nullopt, QStringLiteral("http://127.0.0.1:8082/")},
        {QByteArray("none"), std::nullopt},
        {QByteArray("http://127.0.0.1:40123"), QStringLiteral("http://127.0.0.1:40123/")},
        {QByteArray("http://localhost:40123/"), QStringLiteral("http://localhost:40123/")},
        {QByteArray("https://web.example.com"), QStringLiteral("https://web.example.com/")},
    };
    for (const auto& c : taken) {
        environment.set("VARNEL_WEB_ORIGIN", c.setting);
        const std::optional<QUrl> origin = createDesktopCustomerService({}, dialogs)->webOrigin();
        EXPECT_EQ(origin ? std::optional(origin->toString()) : std::nullopt, c.origin) << c.setting.value_or("unset").toStdString();
    }
    // The origin decides which card page may open in the browser: nothing but a bare origin.
    for (const char* refused : {"http://web.example.com/", "https://web.example.com/pages/", "https://user@web.example.com/",
                                "https://web.example.com/?next=x", "ftp://127.0.0.1/", "127.0.0.1:8082"}) {
        // In turn these have plain http off loopback, a path, a user name, a query, a scheme other
        // than http or https, and no scheme. Each must throw at creation rather than fall back to
        // the derived origin.
        environment.set("VARNEL_WEB_ORIGIN", QByteArray(refused));
        EXPECT_THROW(createDesktopCustomerService({}, dialogs), InvalidArgumentError) << refused;
    }
}

} // namespace
} // namespace varnel::app
