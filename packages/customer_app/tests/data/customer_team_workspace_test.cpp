/*
 * Exercises the workspace, member and invitation calls of the service client over real loopback
 * requests. Each test builds a client, signs it in where the case needs it, runs a call to its end
 * and checks the decoded result, the error or the last request body the fake logged. Revisions and
 * versions returned by one call feed the next, so the order of calls within a test matters.
 * Prepared replies are queued before the call they answer, and a delayed one stays held until fake
 * time moves.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::expectFailure;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class CustomerTeamWorkspaceTest : public CustomerServiceFixture {
protected:
    // Runs after the base constructor, which has already started the fake and created the account,
    // so userId is valid here. Each test therefore begins with one workspace that the account
    // belongs to.
    CustomerTeamWorkspaceTest() { workspaceKey = fake->putIdeWorkspace(userId, QStringLiteral("데모 작업 공간")); }

    // Answers the next call of the method with `body` instead.
    void replyNext(const char* endpoint, const char* method, const Json& body)
    {
        fake->injectNext(QString::fromLatin1(endpoint), QString::fromLatin1(method), {.status = 200, .body = dumpJson(body)});
    }

    // Turns a captured failure into text that can be compared. A failure of another type gives
    // "another failure", which matches no expected code, so the comparison fails with a readable
    // value instead of an exception leaving the test. The pointer must not be null, which the
    // caller asserts first.
    QString stateErrorOf(std::exception_ptr failure)
    {
        try {
            std::rethrow_exception(failure);
        } catch (const StateError& error) {
            return error.message();
        } catch (...) {
            return QStringLiteral("another failure");
        }
    }

    QString workspaceKey;
};

TEST_F(CustomerTeamWorkspaceTest, ListsSwitchesAndCreatesOnceAgainstTheRevision)
{
    const auto service = makeService();
    signIn(*service);
    const CustomerIdeWorkspaces list = runTask(service->listIdeWorkspaces());
    EXPECT_EQ(list.userId, userId);
    ASSERT_EQ(list.workspaces.size(), 1);
    EXPECT_EQ(list.selectedWorkspaceId, workspaceKey);
    EXPECT_EQ(list.workspaces[0].role, CustomerRole::admin);

    const QString name = QStringLiteral("두 번째 공간");
    const QString key = QStringLiteral("create-1");
    const CustomerIdeWorkspaces created = runTask(service->createIdeWorkspace(name, key));
    ASSERT_TRUE(created.createdWorkspaceId);
    EXPECT_EQ(created.workspaces.size(), 2);
    // The same name and request key are sent again, as a retry would. The reply names the
    // workspace made the first time and the count stays at 2, so the key, not the call, decides
    // whether something is created.
    const CustomerIdeWorkspaces again = runTask(service->createIdeWorkspace(name, key));
    EXPECT_EQ(again.createdWorkspaceId, created.createdWorkspaceId);
    EXPECT_EQ(again.workspaces.size(), 2);

    // A revision read before the create is stale now.
    const auto stale = expectFailure<CustomerApiException>(service->selectIdeWorkspace(*created.createdWorkspaceId, list.revision));
    EXPECT_EQ(stale.statusCode(), 409);
    const CustomerIdeWorkspaces switched = runTask(service->selectIdeWorkspace(*created.createdWorkspaceId, again.revision));
    EXPECT_EQ(switched.selectedWorkspaceId, created.createdWorkspaceId);
    // The body is compared as text, so an extra member, a missing one or a different spelling of
    // the revision fails here.
    EXPECT_EQ(fake->requests().last().body,
              dumpJson(Json{{"workspaceKey", toStd(*created.createdWorkspaceId)}, {"expectedRevision", again.revision}}));
}

TEST_F(CustomerTeamWorkspaceTest, NobodySignedInFailsWithoutSending)
{
    const auto service = makeService();
    EXPECT_EQ(expectFailure<StateError>(service->listIdeWorkspaces()).message(), QStringLiteral("AUTHENTICATION_REQUIRED"));
    const QString key = workspaceKey;
    EXPECT_EQ(expectFailure<StateError>(service->ideMembers(key)).message(), QStringLiteral("AUTHENTICATION_REQUIRED"));
    // The empty log shows that the client itself refused both calls, before anything reached the
    // wire.
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(CustomerTeamWorkspaceTest, RepliesAboutAnotherUserOrWorkspaceAreNeverReturned)
{
    const auto service = makeService();
    signIn(*service);
    const CustomerIdeWorkspaces list = runTask(service->listIdeWorkspaces());
    // Starts from a valid list the client has just decoded and changes the user alone, so the
    // refusal can come from nothing but the identity.
    Json otherUser = Json::parse(list.encode().toStdString());
    otherUser["userId"] = "00000000-0000-4000-8000-000000000001";
    replyNext("customerIdeWorkspace", "listMine", otherUser);
    EXPECT_EQ(expectFailure<StateError>(service->listIdeWorkspaces()).message(), QStringLiteral("WORKSPACE_IDENTITY_CHANGED"));

    const CustomerIdeMembers roster = runTask(service->ideMembers(workspaceKey));
    EXPECT_EQ(roster.find(userId)->roleLabel(), QStringLiteral("Admin"));
    // The same account also owns this second workspace, so comparing the user would not be enough:
    // the reply has to be matched against the workspace that was asked for.
    const QString otherKey = fake->putIdeWorkspace(userId, QStringLiteral("다른 공간"));
    replyNext("customerIdeMembers", "members", Json{{"schema", 1}, {"workspaceId", toStd(otherKey)}, {"userId", toStd(userId)}});
    const QString key = workspaceKey;
    EXPECT_EQ(expectFailure<StateError>(service->ideMembers(key)).message(), QStringLiteral("WORKSPACE_IDENTITY_CHANGED"));
}

TEST_F(CustomerTeamWorkspaceTest, ASignInOfAnotherAccountDuringTheCallRefusesItsReply)
{
    const auto service = makeService();
    signIn(*service);
    fake->injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine"), {.delay = 1s});
    const auto listing = startTask(service->listIdeWorkspaces());
    // Waits until the request has arrived, so it is certain that the call left under the first
    // account before the session is replaced.
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine")) == 1; }));

    const QString other = fake->putAccount(Json{{"email", "other@example.test"}});
    const Json session = fake->issueSession(other);
    runTask(service->saveTokens(session, [] { return true; }, false));
    // Releases the held reply only now, with the other account's session already in place. Moving
    // time earlier would let the listing finish under the account that started it.
    time.advance(1s);
    ASSERT_TRUE(pumpUntil([&] { return listing->done; }));
    ASSERT_TRUE(listing->error);
    EXPECT_EQ(stateErrorOf(listing->error), QStringLiteral("WORKSPACE_IDENTITY_CHANGED"));
}

TEST_F(CustomerTeamWorkspaceTest, InvitesAcceptsAndChangesMembersWithTheTablesFields)
{
    const auto service = makeService();
    signIn(*service);
    const QStringList emails = {QStringLiteral("new@example.test")};
    const CustomerIdeMembers invited = runTask(service->inviteIdeMembers(workspaceKey, emails, CustomerRole::customer, QStringLiteral("i-1")));
    ASSERT_EQ(invited.invitations.size(), 1);
    EXPECT_EQ(fake->requests().last().body,
              dumpJson(Json{{"workspaceKey", toStd(workspaceKey)}, {"emails", {"new@example.test"}}, {"role", "customer"}, {"requestKey", "i-1"}}));
    const CustomerIdeInvitation invitation = invited.invitations[0];
    // Fake time has not moved since the invitation was made, so the full seven days remain.
    EXPECT_EQ(invitation.daysLeft(time.now()), 7);

    const CustomerIdeMembers resent = runTask(service->resendIdeInvitation(workspaceKey, invitation.id, invitation.version));
    EXPECT_EQ(resent.invitations[0].version, invitation.version + 1);
    // Still passes the version from before the resend. If that was n, the service now holds n + 1,
    // and the cancellation is refused as a conflict.
    EXPECT_EQ(expectFailure<CustomerApiException>(service->cancelIdeInvitation(workspaceKey, invitation.id, invitation.version)).statusCode(), 409);

    // The invited person sees it in their inbox and joins.
    const QString invitee = fake->putAccount(Json{{"email", "new@example.test"}});
    // Has a session store of its own. With the default store both clients would share one keychain
    // item, and the invitee's sign-in would overwrite the admin's session.
    const auto theirs = makeService(std::make_shared<InMemoryKeychainStore>());
    const Json session = fake->issueSession(invitee);
    runTask(theirs->saveTokens(session, [] { return true; }, false));
    const CustomerIdeInvitations inbox = runTask(theirs->ideInvitations());
    ASSERT_EQ(inbox.invitations.size(), 1);
    EXPECT_EQ(inbox.invitations[0].workspaceName, QStringLiteral("데모 작업 공간"));
    // Uses the id from the first invitation, which the resend left valid although it raised the
    // version.
    runTask(theirs->acceptIdeInvitation(invitation.id));

    const CustomerIdeMembers roster = runTask(service->ideMembers(workspaceKey));
    const std::optional<CustomerIdeMember> joined = roster.find(invitee);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->roleLabel(), QStringLiteral("고객"));
    // Switches the member off while keeping the role. The version comes from the roster just read,
    // and the body below shows it is 0 for someone who has only just joined.
    runTask(service->setIdeMember(workspaceKey, invitee, joined->version, CustomerRole::customer, false));
    EXPECT_EQ(fake->requests().last().body, dumpJson(Json{{"workspaceKey", toStd(workspaceKey)}, {"userId", toStd(invitee)},
                                                          {"expectedVersion", 0}, {"role", "customer"}, {"enabled", false}}));
    // A member who is switched off stays in the roster, so find still returns an entry whose flag
    // can be read.
    EXPECT_FALSE(runTask(service->ideMembers(workspaceKey)).find(invitee)->enabled);
}

} // namespace
} // namespace varnel::customer_app::testing
