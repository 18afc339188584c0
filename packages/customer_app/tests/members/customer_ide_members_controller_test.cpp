/*
 * Drives the workspace members controller through loads, role changes, invitations and disposal
 * against a fake server and a hand-moved clock. The fixture seeds one workspace with the signed-in
 * user and one customer, then hands the controller callbacks that read the fixture's own flags and
 * counters. A test typically loads a roster, injects a delayed, failing or altered reply, starts a
 * write, and then compares the controller's state with the requests the fake logged. A write needs
 * an accepted roster first, and after a failed write another load has to succeed. The last suites
 * check the address parser, the rule for who may be changed, and the development seed data.
 */
#include "customer_app/members/customer_ide_members_controller.h"

#include "customer_app/tests/data/customer_server_service_test_support.h"

#include <QRegularExpression>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using Members = CustomerIdeMembersController;

// The first path segment of the requests; the method name follows it, as in
// "/customerIdeMembers/invite".
const QString kMembersEndpoint = QStringLiteral("customerIdeMembers");

// Holds a workspace with two members, the signed-in user and a customer, plus the switches and
// counters that the controller's callbacks use.
class CustomerIdeMembersControllerTest : public CustomerServiceFixture {
protected:
    // The order matters: the workspace must exist before a member joins it, and the service before
    // make() takes its pointer. Only this first controller is connected to `changes`; one that a
    // test later puts in its place through make() does not move that counter.
    CustomerIdeMembersControllerTest()
    {
        workspace = fake->putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
        customerId = fake->putAccount(Json{{"email", "customer@example.test"}, {"displayName", "고객"}});
        fake->addIdeMember(workspace, customerId, QStringLiteral("customer"));
        service = makeService();
        signIn(*service);
        controller = make();
        QObject::connect(controller.get(), &Members::changed, [this] { ++changes; });
    }

    // The callbacks capture the fixture and read `manage` and the signed-in user when they are
    // called, so a test can withdraw access from a controller that already exists. The refresh
    // callback only counts and finishes at once, so it adds no request of its own.
    std::unique_ptr<Members> make()
    {
        return std::make_unique<Members>(
            service.get(), workspace, userId, [this] { return service->authenticatedUserId(); }, [this] { return manage; },
            [this]() -> QCoro::Task<void> {
                ++refreshes;
                co_return;
            },
            &time);
    }

    // The roster as the fake answers it, for `mutate` to spoil.
    void nextRoster(const std::function<void(Json&)>& mutate, const char* method = "members")
    {
        // The reply is built here and now, so a change made to the fake afterwards is not in it.
        // It goes out with status 200, which means a refusal must come from the content and not
        // from the HTTP status.
        Json roster = fake->ideMembersReplyOf(workspace, userId);
        mutate(roster);
        fake->injectNext(kMembersEndpoint, QString::fromLatin1(method), {.status = 200, .body = dumpJson(roster)});
    }

    // Spoils one reply only; the request after it is answered normally again. With a delay the
    // reply waits until the test moves time on.
    void failNext(const char* method, std::chrono::milliseconds delay = 0ms)
    {
        fake->injectNext(kMembersEndpoint, QString::fromLatin1(method), {.status = 503, .body = "{}", .delay = delay});
    }

    // Counts requests that reached the fake, failed ones included. Tests also wait on it to know
    // that a request is out while its delayed reply is still pending.
    int calls(const char* method) const { return fake->countRequests(kMembersEndpoint, QString::fromLatin1(method)); }

    // Returns a copy, which a test can alter or keep while the controller replaces its roster. A
    // roster must be loaded and must contain the id, since both are dereferenced directly.
    CustomerIdeMember member(const QString& id) const { return *controller->roster()->find(id); }

    // Collects the request keys in sending order from the fake's log, so attempts that were
    // answered with an error are in the list too.
    QStringList inviteKeys() const
    {
        QStringList keys;
        for (const fake_service::LoggedRequest& request : fake->requests())
            if (request.path == u"/customerIdeMembers/invite")
                keys.append(fromStd(parseJson(request.body)["requestKey"].get<std::string>()));
        return keys;
    }

    QString workspace, customerId;
    // What the controller hears when it asks about access. Flipping it notifies nobody: the
    // controller learns of it at its next load or through accessChanged().
    bool manage = true;
    int refreshes = 0;
    int changes = 0;
    // Declared before the controller, which holds a raw pointer to it; members are destroyed in
    // reverse order, so the controller goes first.
    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<Members> controller;
};

// One load notifies twice but raises the revision once, so the revision follows accepted rosters
// more closely than it follows notifications.
TEST_F(CustomerIdeMembersControllerTest, ALoadAcceptsTheRosterAndEstimatesTheServerTimeFromIt)
{
    runTask(controller->load());
    ASSERT_TRUE(controller->roster());
    EXPECT_EQ(controller->roster()->members.size(), 2);
    EXPECT_TRUE(controller->writable());
    EXPECT_EQ(controller->error(), std::nullopt);
    EXPECT_EQ(controller->revision(), 1u);
    EXPECT_EQ(changes, 2);
    const Timestamp observed = controller->roster()->observedAt;
    // Only the clock moves here and no request is made: now() must be the roster's observation
    // time plus the time elapsed since, here 90 seconds.
    time.advance(90s);
    EXPECT_EQ(controller->now(), observed + 90s);
}

TEST_F(CustomerIdeMembersControllerTest, ALoadWhileBusyDoesNothingAndOneWhileNotLiveCallsNobody)
{
    // The delay keeps the first load in flight, so the second one really meets a busy controller.
    fake->injectNext(kMembersEndpoint, QStringLiteral("members"), {.delay = 100ms});
    auto loading = startVoidTask(controller->load());
    ASSERT_TRUE(pumpUntil([&] { return calls("members") == 1; }));
    EXPECT_TRUE(controller->busy());
    // This must return without waiting for the first load. Had it sent a request, the count below
    // would be 2.
    runTask(controller->load());
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return loading->done; }));
    EXPECT_EQ(calls("members"), 1);
    ASSERT_TRUE(controller->roster());

    // Access is now gone although a roster is held. The load must drop that roster, set the access
    // text and notify once, still with one request in total.
    manage = false;
    changes = 0;
    runTask(controller->load());
    EXPECT_EQ(calls("members"), 1);
    EXPECT_EQ(controller->roster(), std::nullopt);
    EXPECT_FALSE(controller->loaded());
    EXPECT_EQ(controller->error(), Members::accessText);
    EXPECT_EQ(changes, 1);
}

TEST_F(CustomerIdeMembersControllerTest, ARosterOfAnotherUserOrWorkspaceIsNeverShown)
{
    // Each body is valid JSON sent with status 200. The first two are complete rosters that merely
    // name another workspace or viewer, so parsing alone would let them through; the third has a
    // string where the member list belongs.
    const std::pair<const char*, std::function<void(Json&)>> cases[] = {
        {"another workspace", [](Json& r) { r["workspaceId"] = toStd(QStringLiteral("ab").repeated(24)); }},
        {"another viewer", [](Json& r) { r["userId"] = "00000000-0000-4000-8000-000000000000"; }},
        {"malformed", [](Json& r) { r["members"] = "none"; }},
    };
    for (const auto& [name, spoil] : cases) {
        // A new controller for each case, so that neither a roster nor an error is carried over
        // from the case before.
        controller = make();
        nextRoster(spoil);
        runTask(controller->load());
        EXPECT_EQ(controller->roster(), std::nullopt) << name;
        EXPECT_EQ(controller->error(), Members::loadFailedText) << name;
        EXPECT_FALSE(controller->busy()) << name;
        EXPECT_FALSE(controller->writable()) << name;
    }
    // Every rejected roster asks once for the workspaces to be refreshed: three cases, three
    // refreshes.
    EXPECT_EQ(refreshes, 3);
}

TEST_F(CustomerIdeMembersControllerTest, AWriteWhileNotWritableAnswersFalseWithoutACallOrANotification)
{
    // The controller has loaded nothing yet, so the member is parsed straight from the fake's
    // reply. The write is then refused for the missing load and not for an unknown member.
    const CustomerIdeMembers roster = CustomerIdeMembers::fromJson(fake->ideMembersReplyOf(workspace, userId));
    const CustomerIdeMember customer = *roster.find(customerId);
    EXPECT_FALSE(runTask(controller->setMember(customer, CustomerRole::admin, std::nullopt)));
    EXPECT_FALSE(runTask(controller->invite({QStringLiteral("new@example.test")}, CustomerRole::customer)));
    runTask(controller->load());
    fake->injectNext(kMembersEndpoint, QStringLiteral("members"), {.delay = 100ms});
    auto loading = startVoidTask(controller->load());
    ASSERT_TRUE(pumpUntil([&] { return calls("members") == 2; }));
    // A load that is running holds every write off.
    changes = 0;
    // The task must be done right after it starts, with no event loop turn in between. The counter
    // was reset after the load began, so the load's own notification is not mistaken for one from
    // the write.
    auto busyWrite = startTask(controller->setMember(customer, std::nullopt, false));
    ASSERT_TRUE(busyWrite->done);
    EXPECT_EQ(busyWrite->value, false);
    EXPECT_EQ(changes, 0);
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return loading->done; }));
    for (const char* method : {"setMember", "invite", "cancelInvitation", "resend"})
        EXPECT_EQ(calls(method), 0) << method;
}

TEST_F(CustomerIdeMembersControllerTest, ASuccessfulChangeRefreshesTheWorkspacesAndTakesTheServersRoster)
{
    runTask(controller->load());
    const quint64 revision = controller->revision();
    EXPECT_TRUE(runTask(controller->setMember(member(customerId), CustomerRole::admin, std::nullopt)));
    EXPECT_EQ(member(customerId).role, CustomerRole::admin);
    EXPECT_EQ(member(customerId).version, 1);
    EXPECT_TRUE(member(customerId).enabled);
    // The write and the roster read after it move the revision by two. The same read makes the
    // second "members" request, the first being the load at the top.
    EXPECT_EQ(controller->revision(), revision + 2);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(calls("members"), 2);
    EXPECT_TRUE(controller->writable());
}

TEST_F(CustomerIdeMembersControllerTest, AMemberChangedSinceItWasShownIsRefusedWithoutACall)
{
    runTask(controller->load());
    CustomerIdeMember stale = member(customerId);
    // Only the version differs from the roster held, and that is enough for a refusal. The second
    // attempt uses an id the roster lacks. Both are decided locally, so no request goes out and,
    // unlike after a failed write, the controller stays writable.
    stale.version = 7;
    EXPECT_FALSE(runTask(controller->setMember(stale, std::nullopt, false)));
    CustomerIdeMember gone = member(customerId);
    gone.userId = QStringLiteral("00000000-0000-4000-8000-000000000001");
    EXPECT_FALSE(runTask(controller->setMember(gone, std::nullopt, false)));
    EXPECT_EQ(calls("setMember"), 0);
    EXPECT_EQ(controller->error(), Members::memberChangedText);
    EXPECT_TRUE(controller->writable());
}

TEST_F(CustomerIdeMembersControllerTest, LosingTheWorkspaceDuringAWriteClearsAtOnceAndIgnoresTheLateResult)
{
    runTask(controller->load());
    fake->injectNext(kMembersEndpoint, QStringLiteral("setMember"), {.delay = 100ms});
    auto writing = startTask(controller->setMember(member(customerId), std::nullopt, false));
    ASSERT_TRUE(pumpUntil([&] { return calls("setMember") == 1; }));
    EXPECT_TRUE(controller->busy());
    manage = false;
    // The clearing happens inside this call: roster, busy flag and error are checked before any
    // time passes or any reply arrives.
    controller->accessChanged();
    EXPECT_EQ(controller->roster(), std::nullopt);
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(controller->error(), Members::accessText);
    const int seen = changes;
    const quint64 revision = controller->revision();
    // Access comes back before the late reply does. A check of current access alone would now
    // accept the result, so the controller has to know that the write began before the loss.
    manage = true;
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return writing->done; }));
    EXPECT_EQ(writing->value, false);
    EXPECT_EQ(controller->roster(), std::nullopt);
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(controller->revision(), revision);
    EXPECT_EQ(changes, seen);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(CustomerIdeMembersControllerTest, AfterAFailedWriteNothingIsWritableUntilALoadSucceeds)
{
    runTask(controller->load());
    const CustomerIdeMembers before = *controller->roster();
    failNext("setMember");
    EXPECT_FALSE(runTask(controller->setMember(member(customerId), CustomerRole::admin, std::nullopt)));
    EXPECT_EQ(controller->error(), Members::writeFailedText);
    // A failed write leaves the shown roster as it was but blocks further writes, and it still
    // refreshes the workspaces once.
    EXPECT_EQ(controller->roster(), before);
    EXPECT_FALSE(controller->writable());
    EXPECT_FALSE(controller->canChange(member(customerId)));
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(runTask(controller->cancel(CustomerIdeInvitation{})));

    // A load that fails does not lift the block; only the successful one after it does, and that
    // one also clears the error.
    failNext("members");
    runTask(controller->load());
    EXPECT_FALSE(controller->writable());
    runTask(controller->load());
    EXPECT_TRUE(controller->writable());
    EXPECT_EQ(controller->error(), std::nullopt);
    EXPECT_TRUE(controller->canChange(member(customerId)));
}

TEST_F(CustomerIdeMembersControllerTest, AnInviteKeepsItsRequestKeyForTheSameRoleAndAddressesUntilItSucceeds)
{
    const QStringList ab{QStringLiteral("A@x.io"), QStringLiteral("b@y.io")};
    const QStringList abNormalised{QStringLiteral("a@x.io"), QStringLiteral(" B@Y.IO"), QStringLiteral("a@x.io")};
    const QStringList ba{QStringLiteral("b@y.io"), QStringLiteral("a@x.io")};
    // Loads before each attempt because the previous failure left the controller unwritable;
    // without it the next invite would be refused and no request key would be logged.
    const auto attempt = [&](const QStringList& emails, CustomerRole role) {
        runTask(controller->load());
        failNext("invite");
        return runTask(controller->invite(emails, role));
    };
    EXPECT_FALSE(attempt(ab, CustomerRole::customer));
    EXPECT_FALSE(attempt(abNormalised, CustomerRole::customer));
    EXPECT_FALSE(attempt(ba, CustomerRole::customer));
    EXPECT_FALSE(attempt(ba, CustomerRole::admin));
    runTask(controller->load());
    // The same list and role as the last failed attempt, so it must reuse that key. Success then
    // clears the pending invite, and an identical invite later gets a new key.
    EXPECT_TRUE(runTask(controller->invite(ba, CustomerRole::admin)));
    EXPECT_EQ(controller->pendingInvite(), std::nullopt);
    EXPECT_EQ(controller->roster()->invitations.size(), 2);
    runTask(controller->load());
    EXPECT_TRUE(runTask(controller->invite(ba, CustomerRole::admin)));

    const QStringList keys = inviteKeys();
    // Four failed attempts and two successes make six requests. Keys 0 and 1 match after
    // normalising, 2 differs by order, 3 by role, 4 retries 3, and 5 follows a success.
    ASSERT_EQ(keys.size(), 6);
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{24}$"));
    for (const QString& key : keys)
        EXPECT_TRUE(hex.match(key).hasMatch()) << key.toStdString();
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_NE(keys[1], keys[2]);
    EXPECT_NE(keys[2], keys[3]);
    EXPECT_EQ(keys[3], keys[4]);
    EXPECT_NE(keys[4], keys[5]);
    // The invite is the last request in the log, so no roster read follows it. The addresses go
    // out in the order given, not sorted.
    EXPECT_EQ(parseJson(fake->requests().constLast().body)["emails"], Json::array({"b@y.io", "a@x.io"}));
}

TEST_F(CustomerIdeMembersControllerTest, ResendTakesTheAnsweredRosterAndCancelReadsItAgain)
{
    runTask(controller->load());
    EXPECT_TRUE(runTask(controller->invite({QStringLiteral("new@example.test")}, CustomerRole::customer)));
    // Copied before the resend, because the answer replaces the roster and the old version is
    // needed for the comparison below.
    const CustomerIdeInvitation invitation = controller->roster()->invitations.first();
    const int reads = calls("members");
    EXPECT_TRUE(runTask(controller->resend(invitation)));
    EXPECT_EQ(calls("members"), reads);
    EXPECT_EQ(controller->roster()->invitations.first().version, invitation.version + 1);
    // Passes the invitation from the current roster, since the resend has raised its version.
    // Cancelling costs one more "members" read, which the resend did not.
    EXPECT_TRUE(runTask(controller->cancel(controller->roster()->invitations.first())));
    EXPECT_EQ(calls("members"), reads + 1);
    EXPECT_TRUE(controller->roster()->invitations.isEmpty());
}

TEST_F(CustomerIdeMembersControllerTest, DisposalDuringALoadLeavesNothingAndTellsNobody)
{
    fake->injectNext(kMembersEndpoint, QStringLiteral("members"), {.delay = 100ms});
    auto loading = startVoidTask(controller->load());
    ASSERT_TRUE(pumpUntil([&] { return calls("members") == 1; }));
    // Disposes the controller while the reply is pending. The counter is reset afterwards, so it
    // shows only what the late reply would cause.
    controller->dispose();
    changes = 0;
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return loading->done; }));
    EXPECT_EQ(controller->roster(), std::nullopt);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(controller->live());

    controller = make();
    runTask(controller->load());
    fake->injectNext(kMembersEndpoint, QStringLiteral("setMember"), {.status = 503, .body = "{}", .delay = 100ms});
    auto writing = startTask(controller->setMember(member(customerId), std::nullopt, false));
    ASSERT_TRUE(pumpUntil([&] { return calls("setMember") == 1; }));
    // Here the controller is destroyed, not just disposed, while the write waits. The task must
    // still finish, with false, without using the object that is gone.
    controller.reset();
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return writing->done; }));
    EXPECT_EQ(writing->value, false);
}

TEST(CustomerIdeMembersEmailListTest, AcceptsOneToTwentyPlainAddressesAndDropsRepeats)
{
    const auto list = [](std::initializer_list<const char*> items) {
        QStringList out;
        for (const char* item : items)
            out.append(QString::fromUtf8(item));
        return std::optional<QStringList>(out);
    };
    // All 21 entries are the same address and would shrink to one, yet the text is refused: the
    // limit of twenty applies before repeats are dropped. Twenty copies pass and give one address.
    const QString twentyOne = QStringList(21, QStringLiteral("a@x.io")).join(u',');
    const QString twenty = QStringList(20, QStringLiteral("a@x.io")).join(u',');
    // 247 letters plus the 8 characters of "@x.io.kr" make 255. Cut to 254 it is still a plain
    // address and is accepted, while the 256-character one further down is refused.
    const QString longest = QStringLiteral("a").repeated(247) + QStringLiteral("@x.io.kr");
    const struct {
        QString text;
        std::optional<QStringList> expected;
    } cases[] = {
        {QStringLiteral("A@x.io , b@y.io"), list({"a@x.io", "b@y.io"})},
        {QStringLiteral("a@x.io, A@X.IO"), list({"a@x.io"})},
        {twenty, list({"a@x.io"})},
        {longest.left(254), list({qPrintable(longest.left(254))})},
        {QString(), std::nullopt},
        {QStringLiteral("a@x.io,"), std::nullopt},
        {QStringLiteral("a b@x.io"), std::nullopt},
        {QStringLiteral("a\u3000b@x.io"), std::nullopt},
        {QStringLiteral("a@x"), std::nullopt},
        {QStringLiteral("a@@x.io"), std::nullopt},
        {QStringLiteral("a\u0001b@x.io"), std::nullopt},
        {QStringLiteral("a\u007fb@x.io"), std::nullopt},
        {QStringLiteral("a").repeated(248) + QStringLiteral("@x.io.kr"), std::nullopt},
        {twentyOne, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomerIdeMembersController::emailList(c.text), c.expected) << c.text.toStdString();
}

// Adds nothing to the fixture; it only gives the table below a suite name of its own.
class CustomerIdeMembersCanChangeTest : public CustomerIdeMembersControllerTest {};

TEST_F(CustomerIdeMembersCanChangeTest, TheLastActiveAdministratorCannotBeChanged)
{
    struct Row {
        const char* role;
        bool enabled;
        bool blocked;
    };
    struct Case {
        const char* name;
        Row viewer;
        Row other;
        bool viewerChangeable;
        bool otherChangeable;
    };
    // An administrator counts as active when enabled and not blocked. The viewer can be changed
    // only while another active administrator remains, so a disabled or blocked second one does
    // not help. A blocked member cannot be changed whatever the role, whereas a disabled one can,
    // which allows switching it on again.
    const Case cases[] = {
        {"the only active administrator", {"admin", true, false}, {"customer", true, false}, false, true},
        {"two active administrators", {"admin", true, false}, {"admin", true, false}, true, true},
        {"a disabled administrator", {"admin", true, false}, {"admin", false, false}, false, true},
        {"a blocked administrator", {"admin", true, false}, {"admin", true, true}, false, false},
        {"a blocked customer", {"admin", true, false}, {"customer", true, true}, false, false},
        {"a disabled customer", {"admin", true, false}, {"customer", false, false}, false, true},
    };
    for (const Case& c : cases) {
        nextRoster([&](Json& roster) {
            for (Json& entry : roster["members"]) {
                // The workspace has two members, so whoever is not the signed-in user is the other
                // one. Only the reply is altered; the fake's own data stays the same for the next
                // case.
                const Row& row = entry["userId"] == toStd(userId) ? c.viewer : c.other;
                entry["role"] = row.role;
                entry["enabled"] = row.enabled;
                entry["blocked"] = row.blocked;
            }
        });
        controller = make();
        runTask(controller->load());
        ASSERT_TRUE(controller->writable()) << c.name;
        EXPECT_EQ(controller->canChange(member(userId)), c.viewerChangeable) << c.name;
        EXPECT_EQ(controller->canChange(member(customerId)), c.otherChangeable) << c.name;
    }
}

} // namespace
} // namespace varnel::customer_app::testing

namespace varnel::customer_app::testing {
namespace {

// Starts from the plain service fixture, because the data under test comes from the development
// seed.
class CustomerIdeMembersDevelopmentSeedTest : public CustomerServiceFixture {};

TEST_F(CustomerIdeMembersDevelopmentSeedTest, TheDemoWorkspaceFillsEveryTab)
{
    auto seeded = developmentService();
    auto admin = serviceSignedInAt(*seeded, QStringLiteral("admin@example.test"));
    const CustomerIdeMembers roster = runTask(admin->ideMembers(QStringLiteral("de3000000000000000000000000000000000000000000001")));
    EXPECT_EQ(roster.workspaceName, u"데모 작업 공간");
    // The checks below index into the list, so they need exactly this size and the seed's order:
    // the customer second, a disabled administrator third.
    ASSERT_EQ(roster.members.size(), 3);
    const CustomerIdeMember customer = roster.members[1];
    EXPECT_EQ(customer.email, u"customer@example.test");
    EXPECT_EQ(customer.role, CustomerRole::customer);
    ASSERT_EQ(customer.projects.size(), 1);
    EXPECT_EQ(customer.projects[0].name, u"예시 앱");
    const CustomerIdeMember second = roster.members[2];
    EXPECT_EQ(second.role, CustomerRole::admin);
    EXPECT_FALSE(second.enabled);
    ASSERT_EQ(roster.invitations.size(), 1);
    EXPECT_EQ(roster.invitations[0].email, u"new@example.test");
    // Expiry is judged against the time the roster itself reports, not the local clock.
    EXPECT_FALSE(roster.invitations[0].expired(roster.observedAt));
}

} // namespace
} // namespace varnel::customer_app::testing
