/*
 * Checks how a signed-in controller confirms its account again, on request and through the
 * administrator's watch each minute. A check fetches a new snapshot and ends in one of three ways:
 * the account holds and the connection is online or reconnected, no answer comes and the
 * controller goes offline, or the account no longer holds and a new sign-in is needed. Each
 * special answer is injected after the sign-in, because the sign-in fetches a snapshot too and
 * would use it up. Moments are counted from the sign-in, where the watch begins.
 */
#include "customer_app/tests/controller/customer_controller_test_support.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

// Shown when the answer belongs to another account or role, or when the session was refused. A bad
// request has a text of its own.
const QString kMustSignInAgain = QStringLiteral("계정 권한을 다시 확인해야 합니다. 작업을 저장한 뒤 다시 로그인해 주세요.");

class CustomerControllerRecheck : public CustomerControllerFixture {
protected:
    // The administrator with one app, signed in.
    void signInAdminWithAnApp()
    {
        fake->putAccount(Json{{"email", kAdminEmail},
                              {"plan", "admin"},
                              {"projects", Json::array({Json{{"id", "project-1"},
                                                             {"name", "예시 앱"},
                                                             {"revisions", Json::array()},
                                                             {"currentRevisionId", "revision-1"},
                                                             {"previewUrl", nullptr},
                                                             {"shareUrl", nullptr},
                                                             {"shareExpiresAt", nullptr}}})}});
        signInAs(userId);
    }

    // A valid answer in which only address and plan vary, so a test can change one of them and
    // leave the other as it was at sign-in.
    static QByteArray workspaceReply(const char* email, const char* plan)
    {
        const Json account{{"email", email},     {"displayName", "관리자"}, {"businessName", ""},
                           {"plan", plan},       {"onboarded", true},        {"notificationsEnabled", true}};
        return dumpJson(Json{{"account", account}, {"projects", Json::array()}, {"activeBuild", nullptr}});
    }

    void answerNextSnapshot(fake_service::FakeInjection injection)
    {
        fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), std::move(injection));
    }

    // For answers that come without delay: time does not move here, so a hanging or delayed
    // request would fail the assertion. That assertion leaves only this helper, and the calling
    // test goes on.
    void recheck()
    {
        auto checking = started(controller->recheckConnection());
        settle();
        ASSERT_TRUE(checking->done);
    }
};

TEST_F(CustomerControllerRecheck, AnAccountThatNoLongerHoldsNeedsANewSignIn)
{
    enum class Change { email, userId, customerRole, refusedSession, badRequest };
    const struct {
        Change change;
        QString message;
    } cases[] = {
        {Change::email, kMustSignInAgain},
        {Change::userId, kMustSignInAgain},
        {Change::customerRole, kMustSignInAgain},
        // The service dropped the session: no snapshot came back.
        {Change::refusedSession, kMustSignInAgain},
        {Change::badRequest, QStringLiteral("계정 권한을 확인하지 못했습니다. 다시 연결하거나 로그인해 주세요.")},
    };
    for (const auto& c : cases) {
        startOver();
        // Puts the account back as it was, should a row before have revoked it.
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}});
        // The controller signs in as the usual administrator first; each case then changes
        // something behind its back before the check.
        signInAs(userId);
        switch (c.change) {
        case Change::email:
            answerNextSnapshot({.status = 200, .body = workspaceReply("renamed@example.test", "admin")});
            break;
        case Change::userId: {
            // Another administrator's session, stored by another instance, with the same address.
            storeSessionOf(fake->putAccount(Json{{"email", "second@example.test"}, {"plan", "admin"}}));
            // The answer repeats the old address and plan, so the user id in the stored session is
            // all that differs. Comparing the address alone would miss this change.
            answerNextSnapshot({.status = 200, .body = workspaceReply(kAdminEmail, "admin")});
            break;
        }
        case Change::customerRole:
            // The address is unchanged, but the plan is no longer that of an administrator.
            answerNextSnapshot({.status = 200, .body = workspaceReply(kAdminEmail, "starter")});
            break;
        case Change::refusedSession:
            fake->revokeUser(userId);
            break;
        case Change::badRequest:
            answerNextSnapshot({.status = 400});
            break;
        }
        recheck();
        // A scoped enum cannot be printed directly, so the row shows as a number, from 0 for email
        // to 4 for badRequest.
        const int row = int(c.change);
        EXPECT_EQ(controller->connectionStatus(), CustomerConnectionStatus::requiresAuthentication) << row;
        EXPECT_TRUE(controller->reauthenticationRequired()) << row;
        EXPECT_FALSE(controller->canUseServer()) << row;
        // Stricter than being offline, where local use stays possible: here neither kind of use is
        // left.
        EXPECT_FALSE(controller->canUseLocal()) << row;
        EXPECT_EQ(controller->connectionMessage(), c.message) << row;
        EXPECT_FALSE(controller->checkingConnection()) << row;
        // The earlier account stays shown until the person signs in again.
        ASSERT_TRUE(controller->snapshot()) << row;
        EXPECT_EQ(controller->snapshot()->account.email, QString::fromLatin1(kAdminEmail)) << row;
        // The watch stopped: no check follows.
        const int sent = snapshots();
        passSeconds(61);
        EXPECT_EQ(snapshots(), sent) << row;
    }
}

TEST_F(CustomerControllerRecheck, ATimeOutGoesOfflineAndTheNextSuccessReconnects)
{
    signInAdminWithAnApp();
    ASSERT_EQ(controller->snapshot()->projects.size(), 1);
    answerNextSnapshot({.neverAnswer = true});
    auto checking = started(controller->recheckConnection());
    settle();
    EXPECT_TRUE(controller->checkingConnection());
    // The check gives up after 8 seconds without an answer. Until then it is shown as running.
    tick(8s);
    ASSERT_TRUE(checking->done);
    EXPECT_EQ(controller->connectionStatus(), CustomerConnectionStatus::offline);
    EXPECT_FALSE(controller->canUseServer());
    EXPECT_TRUE(controller->canUseLocal());
    EXPECT_FALSE(controller->checkingConnection());
    ASSERT_TRUE(controller->snapshot());
    EXPECT_TRUE(controller->snapshot()->offline);
    EXPECT_EQ(controller->snapshot()->account.email, QString::fromLatin1(kAdminEmail));
    // The offline snapshot keeps the account but drops its apps and any build, so nothing is shown
    // that cannot be confirmed now.
    EXPECT_TRUE(controller->snapshot()->projects.isEmpty());
    EXPECT_EQ(controller->snapshot()->activeBuild, std::nullopt);
    EXPECT_EQ(controller->connectionMessage(), QStringLiteral("아직 연결되지 않았습니다. 다시 시도해 주세요."));
    EXPECT_EQ(controller->reconnectedAt(), std::nullopt);

    // The administrator watch checks again a minute after sign-in.
    tick(52s);
    // The 8 seconds above and these 52 make the full minute. The hanging answer was used up by the
    // first check, so this one gets a normal reply.
    EXPECT_EQ(controller->connectionStatus(), CustomerConnectionStatus::reconnected);
    EXPECT_EQ(controller->reconnectedAt(), time.now());
    EXPECT_TRUE(controller->canUseServer());
    EXPECT_EQ(controller->snapshot()->projects.size(), 1);
    EXPECT_EQ(controller->connectionMessage(), std::nullopt);
}

TEST_F(CustomerControllerRecheck, ConcurrentChecksShareOneRequest)
{
    signInAs(userId);
    const int before = snapshots();
    // The delay keeps the first request open while the second check is asked for.
    answerNextSnapshot({.delay = 1s});
    auto first = started(controller->recheckConnection());
    auto second = started(controller->recheckConnection());
    settle();
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_FALSE(first->done);
    tick(1s);
    EXPECT_TRUE(first->done);
    // The second caller ends with the first one's answer, without a request of its own.
    EXPECT_TRUE(second->done);
    EXPECT_EQ(snapshots(), before + 1);
    // Once settled, the next check is a new one.
    recheck();
    EXPECT_EQ(snapshots(), before + 2);
    // Online and not reconnected, because the connection was never lost in between.
    EXPECT_EQ(controller->connectionStatus(), CustomerConnectionStatus::online);
}

TEST_F(CustomerControllerRecheck, OnlyAnAdministratorIsCheckedEveryMinute)
{
    for (const bool admin : {true, false}) {
        startOver();
        signInAs(admin ? userId : fake->putAccount(Json{{"email", "customer@example.test"}, {"plan", "starter"}}));
        passSeconds(59);
        // The single request is the one of the sign-in. For the administrator the watch adds the
        // second at 60 seconds and the third at 120; for the customer the count stays at one.
        EXPECT_EQ(snapshots(), 1) << admin;
        passSeconds(1);
        EXPECT_EQ(snapshots(), admin ? 2 : 1) << admin;
        passSeconds(60);
        EXPECT_EQ(snapshots(), admin ? 3 : 1) << admin;
        EXPECT_EQ(controller->connectionStatus(), CustomerConnectionStatus::online) << admin;
    }
}

} // namespace
} // namespace varnel::customer_app::testing
