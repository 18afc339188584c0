// The invitation inbox against the local stand-in of the hosted service: another administrator
// invites the fixture's account, which reads and accepts through its own signed-in client.

#include "customer_app/ide_workspace/customer_ide_invitation_inbox.h"

#include "core/testing/in_memory_preferences_store.h"
#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"

namespace varnel::customer_app::testing {
namespace {

using varnel::testing::pumpUntil;
using namespace std::chrono_literals;

// The inbox gets its state through callbacks that read `online` and `signedInAs`, so a test
// changes whether it is live by assigning these members.
class CustomerIdeInvitationInboxTest : public CustomerServiceFixture {
protected:
    CustomerIdeInvitationInboxTest()
    {
        // The client is signed in before a test body runs, since the invitations are read and
        // accepted with its session.
        service = makeService();
        signIn(*service);
    }

    // A workspace of another administrator that invites the fixture's account; answers its id.
    QString invitedTo(const QString& name, CustomerRole role = CustomerRole::customer)
    {
        // The address is derived from the name, so calls with different names create different
        // owners.
        const QString inviter = fake->putAccount(Json{{"email", toStd(name) + "@owner.test"}, {"plan", "admin"}});
        const QString workspace = fake->putIdeWorkspace(inviter, name);
        // The inviter has a client with stores of its own. Sharing the fixture's stores would
        // overwrite the session of the account that is being invited.
        auto theirs = std::make_unique<CustomerServerService>(
            std::make_shared<InMemoryKeychainStore>(), QUrl(QStringLiteral("varnel://desktop/auth/done")),
            fake->baseUrl(), [] {}, std::make_shared<InMemoryKeychainStore>(),
            std::make_shared<InMemoryKeychainStore>());
        varnel::testing::runTask(theirs->saveTokens(fake->issueSession(inviter), [] { return true; }, false));
        // The address invited is the fixture account's, which is how the invitation ends up in its
        // inbox.
        varnel::testing::runTask(theirs->inviteIdeMembers(workspace, {QStringLiteral("admin@example.test")}, role, name + QStringLiteral("-invite")));
        return workspace;
    }
    // `listenable` is optional: an object whose change signal makes the inbox look at its
    // callbacks again. The inbox keeps a raw pointer to the service, so it must go before the
    // fixture does.
    std::unique_ptr<CustomerIdeInvitationInbox> makeInbox(QObject* listenable = nullptr)
    {
        return std::make_unique<CustomerIdeInvitationInbox>(
            CustomerIdeInvitationInboxInputs{.service = service.get(),
                                             .userId = userId,
                                             .currentUserId = [this] { return signedInAs; },
                                             .serverAvailable = [this] { return online; },
                                             .onAccepted = [this]() -> QCoro::Task<void> {
                                                 // What the list shows by the time the follow-up runs.
                                                 acceptedWhileListed = inviteCount();
                                                 co_return;
                                             }},
            listenable);
    }
    // Asks the server through the service, not the inbox, so it tells what is open there even
    // while the inbox still shows an older list.
    int inviteCount()
    {
        return int(varnel::testing::runTask(service->ideInvitations()).invitations.size());
    }
    // Counts reads that reached the fake, from its request log, so tests can tell a load that was
    // sent from one that was not.
    int invitationReads() const
    {
        const QList<fake_service::LoggedRequest> all = fake->requests();
        return int(std::count_if(all.cbegin(), all.cend(), [](const auto& r) { return r.path.endsWith(u"/invitationsForMe"); }));
    }
    // Also true of an inbox that has not started loading, so wait on it after show(), load() or
    // accept().
    static bool settled(const CustomerIdeInvitationInbox& inbox) { return !inbox.loading(); }

    std::unique_ptr<CustomerServerService> service;
    bool online = true;
    std::optional<QString> signedInAs = userId;
    // Stays empty until the follow-up runs, which lets a test tell "did not run" from "ran and saw
    // none".
    std::optional<int> acceptedWhileListed;
};

// Covers the whole way from the first list to a joined workspace, with two invitations so that the
// one not accepted can be seen to stay.
TEST_F(CustomerIdeInvitationInboxTest, ShowingListsTheInvitationsAndAcceptingRunsTheFollowUpBeforeReadingAgain)
{
    const QString joined = invitedTo(QStringLiteral("파트너 공간"));
    invitedTo(QStringLiteral("다른 공간"), CustomerRole::admin);
    const auto inbox = makeInbox();
    inbox->show();
    // show() starts the load before it returns, so the wait below cannot pass on the state before
    // it.
    EXPECT_TRUE(inbox->loading());
    ASSERT_TRUE(pumpUntil([&] { return settled(*inbox); }));
    const QVariantList rows = inbox->rows();
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap first = rows[0].toMap();
    EXPECT_EQ(first[QStringLiteral("name")].toString(), u"파트너 공간");
    // The line joins the role's label and the days left; the fake's fresh invitations show seven.
    EXPECT_EQ(first[QStringLiteral("line")].toString(), u"고객 · 7일 남음");
    EXPECT_TRUE(first[QStringLiteral("open")].toBool());
    EXPECT_EQ(rows[1].toMap()[QStringLiteral("line")].toString(), u"Admin · 7일 남음");
    EXPECT_TRUE(inbox->message().isEmpty());

    inbox->accept(first[QStringLiteral("id")].toString());
    ASSERT_TRUE(inbox->loading());
    ASSERT_TRUE(pumpUntil([&] { return settled(*inbox); }));
    // Two invitations were open and one has been accepted, so the server lists one when the
    // follow-up asks. A follow-up before the acceptance would have seen 2.
    EXPECT_EQ(acceptedWhileListed, 1) << "the follow-up ran after the acceptance, before the list was read again";
    EXPECT_EQ(inbox->message(), CustomerIdeInvitationInbox::joinedText);
    ASSERT_EQ(inbox->rows().size(), 1);
    EXPECT_EQ(inbox->rows()[0].toMap()[QStringLiteral("name")].toString(), u"다른 공간");
    // Read from the fake directly, so the membership is checked on the server's side and not by
    // the inbox's own message.
    const Json catalog = fake->ideCatalogOf(userId);
    EXPECT_TRUE(dumpJson(catalog).contains(joined.toUtf8())) << "the account now belongs to the workspace";
}

// Being live needs a reachable server and the inbox's own user signed in. Each case breaks one of
// these and leaves the rest intact.
TEST_F(CustomerIdeInvitationInboxTest, ANotLiveInboxReadsNothingAndAsksToSignIn)
{
    invitedTo(QStringLiteral("파트너 공간"));
    struct Case {
        const char* name;
        bool online;
        std::optional<QString> signedIn;
    };
    for (const Case& c : {Case{"offline", false, userId}, Case{"another user", true, QStringLiteral("someone-else")},
                          Case{"signed out", true, std::nullopt}}) {
        online = c.online;
        signedInAs = c.signedIn;
        const int before = invitationReads();
        const auto inbox = makeInbox();
        inbox->show();
        EXPECT_FALSE(inbox->live()) << c.name;
        EXPECT_FALSE(inbox->loading()) << c.name;
        EXPECT_EQ(inbox->message(), CustomerIdeInvitationInbox::signInText) << c.name;
        // Asking for a load directly must not get past the check either; the count of reads stays
        // what it was before the inbox was made.
        inbox->load();
        EXPECT_EQ(invitationReads(), before) << c.name;
    }
}

TEST_F(CustomerIdeInvitationInboxTest, LosingLiveWhileLoadingEmptiesItAtOnceAndTheRunningLoadChangesNothing)
{
    invitedTo(QStringLiteral("파트너 공간"));
    core::testing::InMemoryPreferencesStore preferences;
    // Used here for its changed() signal. The repeated pair makes 64 lower-case hex digits, the
    // form the controller demands of its scope.
    CustomerIdeWorkspaceController controller([this] { return online; }, service.get(), [this] { return signedInAs; },
                                              QStringLiteral("ab").repeated(32), userId, &preferences);
    const auto inbox = makeInbox(&controller);
    inbox->show();
    ASSERT_TRUE(pumpUntil([&] { return settled(*inbox); }));
    ASSERT_EQ(inbox->rows().size(), 1);
    const int reads = invitationReads();
    inbox->load();
    ASSERT_TRUE(inbox->loading());
    // Changing the flag tells nobody; the inbox notices when the signal below makes it ask again.
    online = false;
    // The controller notifies; the inbox looks at its callbacks again.
    emit controller.changed();
    EXPECT_FALSE(inbox->loading());
    EXPECT_TRUE(inbox->rows().isEmpty());
    EXPECT_EQ(inbox->message(), CustomerIdeInvitationInbox::signInText);
    // The request was already on its way, so it still reaches the server although the inbox has
    // been emptied.
    ASSERT_TRUE(pumpUntil([&] { return invitationReads() > reads; }));
    // Back online before the answer is handled, so the late list is kept out because its load was
    // overtaken and not merely because the inbox is offline.
    online = true;
    // Up to 20 rounds of at most 10 ms each give the late answer time to be delivered.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(inbox->list().has_value()) << "the overtaken load kept nothing";
    EXPECT_EQ(inbox->message(), CustomerIdeInvitationInbox::signInText);
    // The overtaken load must not block the next one, which fills the list again.
    inbox->load();
    ASSERT_TRUE(pumpUntil([&] { return settled(*inbox); }));
    EXPECT_EQ(inbox->rows().size(), 1);
}

TEST_F(CustomerIdeInvitationInboxTest, AFailedReadOrAnotherUsersListDropsTheListWithTheRetryMessage)
{
    invitedTo(QStringLiteral("파트너 공간"));
    const auto inbox = makeInbox();
    inbox->show();
    ASSERT_TRUE(pumpUntil([&] { return settled(*inbox); }));
    ASSERT_EQ(inbox->rows().size(), 1);
    // The next read fails with a server error after a good one, so the test shows that an old list
    // is dropped and not kept beside the error.
    fake->injectNext(QStringLiteral("customerIdeMembers"), QStringLiteral("invitationsForMe"), {.status = 500, .body = "{}"});
    inbox->load();
    ASSERT_TRUE(pumpUntil([&] { return settled(*inbox); }));
    EXPECT_EQ(inbox->message(), CustomerIdeInvitationInbox::failedText);
    EXPECT_FALSE(inbox->list().has_value());
    EXPECT_TRUE(inbox->live()) << "a failure leaves the retry possible";
}

// The inbox is destroyed while its read is running; what continues after the answer must not use
// the destroyed object.
TEST_F(CustomerIdeInvitationInboxTest, ClosingDuringALoadLeavesNothingBehind)
{
    invitedTo(QStringLiteral("파트너 공간"));
    const int reads = invitationReads();
    auto inbox = makeInbox();
    inbox->show();
    ASSERT_TRUE(inbox->loading());
    // Hiding ends the live state at once, without waiting for the load.
    inbox->hide();
    EXPECT_FALSE(inbox->live());
    inbox.reset();
    // The read still reaches the server and its answer arrives with nobody left to take it.
    ASSERT_TRUE(pumpUntil([&] { return invitationReads() > reads; }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(CustomerIdeInvitationExpiry, TheExpiryIsJudgedAtTheTimeTheListWasRead)
{
    // A fixed moment in place of the current time, so the results do not depend on when the test
    // runs.
    const Timestamp observed = Timestamp(std::chrono::days(20000));
    CustomerIdeInvitation invitation;
    struct Case {
        Timestamp expiresAt;
        const char16_t* text;
    };
    // An expiry equal to the time of reading already counts as expired. Remaining time is rounded
    // up to whole days: one second gives 1, exactly three days give 3, three days and a second
    // give 4.
    for (const Case& c : {Case{observed, u"만료됨"}, Case{observed - 1s, u"만료됨"}, Case{observed + 1s, u"1일 남음"},
                          Case{observed + std::chrono::days(3), u"3일 남음"}, Case{observed + std::chrono::days(3) + 1s, u"4일 남음"}}) {
        invitation.expiresAt = c.expiresAt;
        EXPECT_EQ(inboxExpiry(invitation, observed), QString::fromUtf16(c.text));
    }
    EXPECT_EQ(inboxRole(CustomerRole::admin), u"Admin");
    EXPECT_EQ(inboxRole(CustomerRole::customer), u"고객");
}

} // namespace
} // namespace varnel::customer_app::testing
