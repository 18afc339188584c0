#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"

#include "customer_app/tests/data/customer_server_service_test_support.h"

namespace varnel::customer_app::testing {
namespace {

using varnel::testing::runTask;

const QString kCacheScope = QStringLiteral("ab").repeated(32);

class CustomerIdeWorkspaceControllerTest : public CustomerServiceFixture {
protected:
    CustomerIdeWorkspaceControllerTest()
    {
        first = fake->putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
        second = fake->putIdeWorkspace(userId, QStringLiteral("두 번째"));
        service = makeService();
        signIn(*service);
        controller = std::make_unique<CustomerIdeWorkspaceController>(
            [this] { return online; }, service.get(), [this] { return service->authenticatedUserId(); }, kCacheScope, userId);
    }

    QString first, second;
    bool online = true;
    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<CustomerIdeWorkspaceController> controller;
};

TEST_F(CustomerIdeWorkspaceControllerTest, RefusesACacheScopeThatIsNotSixtyFourHexDigits)
{
    try {
        CustomerIdeWorkspaceController({}, service.get(), {}, QStringLiteral("scope"), userId);
        FAIL() << "made";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), u"Invalid workspace cache scope");
    }
}

TEST_F(CustomerIdeWorkspaceControllerTest, InitializeLoadsOnceAndAFailedRefreshSaysSo)
{
    int changes = 0;
    QObject::connect(controller.get(), &CustomerIdeWorkspaceController::changed, [&] { ++changes; });
    runTask(controller->initialize());
    EXPECT_TRUE(controller->loaded());
    EXPECT_EQ(controller->workspaces().workspaces.size(), 2);
    EXPECT_EQ(controller->selectedId(), first);
    EXPECT_EQ(changes, 2);
    runTask(controller->initialize());
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine")), 1);
    fake->injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine"), {.status = 403, .body = "{}"});
    runTask(controller->refresh());
    ASSERT_TRUE(controller->errorText());
    EXPECT_TRUE(controller->errorText()->startsWith(CustomerIdeWorkspaceController::refreshFailurePrefix));
    EXPECT_EQ(controller->selectedId(), first);
}

TEST_F(CustomerIdeWorkspaceControllerTest, SwitchingAsksTheDepartureHookFirst)
{
    runTask(controller->initialize());
    QStringList asked;
    bool answer = false;
    bool fail = false;
    int owner = 0;
    controller->attachDeparture(&owner, [&](QString name) -> QCoro::Task<bool> {
        asked.append(name);
        if (fail)
            throw StateError(QStringLiteral("agents still running"));
        co_return answer;
    });
    EXPECT_FALSE(runTask(controller->selectWorkspace(second)));
    EXPECT_EQ(asked, QStringList{QStringLiteral("두 번째")});
    EXPECT_FALSE(controller->lastDepartureFailed());
    fail = true;
    EXPECT_FALSE(runTask(controller->selectWorkspace(second)));
    EXPECT_TRUE(controller->lastDepartureFailed());
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerIdeWorkspace"), QStringLiteral("switchWorkspace")), 0);
    fail = false;
    answer = true;
    int stranger = 0;
    controller->detachDeparture(&stranger);
    EXPECT_TRUE(runTask(controller->selectWorkspace(second)));
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(controller->selectedId(), second);
    EXPECT_EQ(controller->selectionGeneration(), 1u);
    EXPECT_FALSE(controller->switching());
    EXPECT_FALSE(runTask(controller->selectWorkspace(second)));
    controller->detachDeparture(&owner);
    EXPECT_TRUE(runTask(controller->selectWorkspace(first)));
    EXPECT_EQ(controller->selectionGeneration(), 1u);
}

TEST_F(CustomerIdeWorkspaceControllerTest, ASelectedWorkspaceWhoseRoleChangesIsRevoked)
{
    runTask(controller->initialize());
    Json list = fake->ideCatalogOf(userId);
    list["workspaces"][0]["role"] = "customer";
    fake->injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine"), {.status = 200, .body = dumpJson(list)});
    runTask(controller->refresh());
    EXPECT_TRUE(controller->accessRevoked());
}

TEST_F(CustomerIdeWorkspaceControllerTest, CreateAddsTheWorkspaceToTheList)
{
    runTask(controller->initialize());
    const std::optional<QString> made = runTask(controller->create(QStringLiteral(" 새 공간 ")));
    ASSERT_TRUE(made);
    ASSERT_TRUE(controller->workspaces().find(*made));
    EXPECT_EQ(controller->workspaces().find(*made)->name, u"새 공간");
}

} // namespace
} // namespace varnel::customer_app::testing
