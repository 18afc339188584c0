/*
 * Checks how a holder hands out the conversations controller of a project: the same one while the
 * project stays, a new one when it changes, and none without a project. It also checks when lists
 * are requested, by counting list requests before and after making a controller and running a
 * build. The fixture signs in an account with two projects, of which only "app-1" has
 * conversations.
 */
#include "customer_app/conversations/customer_conversations_holder.h"

#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

#include <QPointer>

namespace varnel::customer_app::testing {
namespace {

Json conversation(const char* id, const char* updatedAt)
{
    return Json{{"id", id}, {"title", id}, {"createdAt", updatedAt}, {"updatedAt", updatedAt},
                {"pinned", false}, {"active", false}, {"messages", Json::array()}};
}

class CustomerConversationsHolderTest : public CustomerControllerFixture {
protected:
    void SetUp() override
    {
        CustomerControllerFixture::SetUp();
        // A build takes three steps, and passSeconds(3) in the tests sees it to its end.
        fake->setBuildSteps(3);
        // "newer" sorts first, so a shown "older" was asked for.
        const Json conversations = Json::array({conversation("older", "2026-03-01T09:00:00.000Z"),
                                                conversation("newer", "2026-03-02T09:00:00.000Z")});
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"},
                              {"projects", Json::array({customerTestApp("app-1", "예시 앱"), customerTestApp("app-2", "둘째 앱")})},
                              {"conversations", Json{{"app-1", conversations}, {"app-2", Json::array()}}}});
        signInAs(userId);
    }

    void TearDown() override
    {
        // The holder goes before the base fixture takes down the controller it was used with.
        holder.reset();
        CustomerControllerFixture::TearDown();
    }

    int lists() const { return fake->countRequests(QStringLiteral("customerConversation"), QStringLiteral("list")); }

    // Returns with the edit still running, tied to the given conversation. The check inside makes
    // sure the build has really begun, as the tests go on to watch it end.
    std::shared_ptr<StartedTask<bool>> startEdit(const char* conversationId)
    {
        auto editing = startTask(controller->edit(QStringLiteral("색을 바꿔 줘"), QString::fromLatin1(conversationId)));
        settle();
        EXPECT_TRUE(controller->building());
        return editing;
    }

    std::unique_ptr<CustomerConversationsHolder> holder = std::make_unique<CustomerConversationsHolder>();
};

TEST_F(CustomerConversationsHolderTest, RefreshesRightAfterItIsMadeAndOnceWhenABuildEnds)
{
    // Later counts are compared with this one, so requests made during sign-in do not matter.
    const int before = lists();
    CustomerConversationsController* conversations = useCustomerConversations(*holder, controller.get(), QStringLiteral("app-1"));
    ASSERT_NE(conversations, nullptr);
    EXPECT_EQ(lists(), before) << "not while the view is being built";
    settle();
    EXPECT_EQ(lists(), before + 1);
    EXPECT_EQ(conversations->selectedId(), u"newer");
    // Asking again for the same project gives the same object back, so repeated calls while a view
    // is rebuilt keep its state.
    EXPECT_EQ(useCustomerConversations(*holder, controller.get(), QStringLiteral("app-1")), conversations);

    auto editing = startEdit("older");
    EXPECT_EQ(lists(), before + 1) << "a build that starts refreshes nothing";
    // The build ends within these three seconds and brings exactly one more list request; the two
    // seconds after it bring none.
    passSeconds(3);
    ASSERT_TRUE(editing->done);
    EXPECT_FALSE(controller->building());
    EXPECT_EQ(lists(), before + 2);
    passSeconds(2);
    EXPECT_EQ(lists(), before + 2);
}

TEST_F(CustomerConversationsHolderTest, TheFirstRefreshShowsTheConversationOfABuildEditingTheProject)
{
    auto editing = startEdit("older");
    CustomerConversationsController* other = useCustomerConversations(*holder, controller.get(), QStringLiteral("app-2"));
    settle();
    EXPECT_EQ(other->selectedId(), std::nullopt) << "the build edits another app";
    // The same holder moves on to the project being edited. Its fallback would be "newer", so
    // "older" can only come from the running build.
    CustomerConversationsController* edited = useCustomerConversations(*holder, controller.get(), QStringLiteral("app-1"));
    settle();
    EXPECT_EQ(edited->selectedId(), u"older");
    passSeconds(3);
    ASSERT_TRUE(editing->done);
}

TEST_F(CustomerConversationsHolderTest, ANewProjectDisposesTheOldControllerAndNoneGivesNone)
{
    EXPECT_EQ(useCustomerConversations(*holder, controller.get(), std::nullopt), nullptr);
    // QPointer becomes null when its object is destroyed, which lets the test tell disposed from
    // deleted.
    QPointer<CustomerConversationsController> first = useCustomerConversations(*holder, controller.get(), QStringLiteral("app-1"));
    settle();
    CustomerConversationsController* second = useCustomerConversations(*holder, controller.get(), QStringLiteral("app-2"));
    EXPECT_NE(second, first.data());
    ASSERT_TRUE(first);
    // The old controller is disposed at once but deleted only when events are processed, so a
    // pointer still held during the current call stays valid.
    EXPECT_TRUE(first->isDisposed());
    settle();
    EXPECT_FALSE(first) << "the disposed controller goes";
    // Passing no project lets go of the second controller as well, and the holder is left empty.
    EXPECT_EQ(useCustomerConversations(*holder, controller.get(), std::nullopt), nullptr);
    EXPECT_EQ(holder->current(), nullptr);

    // Torn down: a build that ends refreshes nothing.
    const int before = lists();
    auto editing = startEdit("older");
    passSeconds(3);
    ASSERT_TRUE(editing->done);
    EXPECT_EQ(lists(), before);
}

} // namespace
} // namespace varnel::customer_app::testing
