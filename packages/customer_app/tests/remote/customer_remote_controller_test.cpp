#include "customer_app/remote/customer_remote_controller.h"
#include "customer_app/remote/customer_remote_workspace.h"

#include "customer_app/data/customer_server_service.h"
#include "customer_app/testing/in_memory_keychain_store.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

std::unique_ptr<CustomerServerService> makeService()
{
    return std::make_unique<CustomerServerService>(std::make_shared<testing::InMemoryKeychainStore>(),
        QUrl(QStringLiteral("varnel://desktop/auth/done")), QUrl(QStringLiteral("https://api.example.test")), [] {},
        std::make_shared<testing::InMemoryKeychainStore>(), std::make_shared<testing::InMemoryKeychainStore>());
}

TEST(CustomerRemoteController, HoldsItsServiceUntilDisposedOnce)
{
    auto service = makeService();
    CustomerRemoteController controller(service.get());
    int reports = 0;
    QObject::connect(&controller, &CustomerRemoteController::disposedChanged, [&reports] { ++reports; });
    EXPECT_EQ(controller.service(), service.get());
    EXPECT_FALSE(controller.isDisposed());
    controller.dispose();
    controller.dispose();
    EXPECT_TRUE(controller.isDisposed());
    EXPECT_EQ(controller.service(), nullptr);
    EXPECT_EQ(reports, 1);
}

TEST(CustomerRemoteWorkspace, KeepsItsInputsAndForgetsAControllerThatWentAway)
{
    auto service = makeService();
    auto controller = std::make_unique<CustomerRemoteController>(service.get());
    CustomerRemoteWorkspace workspace;
    QStringList built;
    workspace.setInputs({.controller = controller.get(),
                         .remoteAllowed = true,
                         .previewBuilder = [&built](const QString& address, int) {
                             built << address;
                             return nullptr;
                         },
                         .compact = false,
                         .newAppName = QStringLiteral("가계부")});
    EXPECT_EQ(workspace.controller(), controller.get());
    EXPECT_TRUE(workspace.remoteAllowed());
    EXPECT_FALSE(workspace.compact());
    EXPECT_EQ(workspace.newAppName(), QStringLiteral("가계부"));
    ASSERT_TRUE(workspace.previewBuilder());
    workspace.previewBuilder()(QStringLiteral("http://127.0.0.1:5173/"), 0);
    EXPECT_EQ(built, QStringList{QStringLiteral("http://127.0.0.1:5173/")});
    controller.reset();
    EXPECT_EQ(workspace.controller(), nullptr);
}

} // namespace
} // namespace varnel::customer_app
