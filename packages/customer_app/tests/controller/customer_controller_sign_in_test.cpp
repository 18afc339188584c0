#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/wire_post.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::runTask;

const QString kAddress = QStringLiteral("someone@example.test");

// Offers two ways to the idle sign-in screen. They differ in whether a stored session is still
// waiting to be restored, which changes what a cancelled or failed login falls back to.
class CustomerControllerSignIn : public CustomerControllerFixture {
protected:
    // No stored session: the sign-in screen.
    void showSignIn()
    {
        restore();
        // A failed ASSERT returns from this helper alone; the test that called it runs on.
        ASSERT_EQ(controller->loginState(), CustomerLoginState::idle);
    }

    // A stored session whose restore times out: after 8 s the sign-in screen shows while the restore
    // waits for the service, its next attempt 2 s later.
    void showSignInWhileReconnecting()
    {
        storeSessionOf(userId);
        // One fault is queued, so the next snapshot request is answered and signs the stored user
        // in.
        fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.neverAnswer = true});
        restore();
        tick(8s);
        ASSERT_EQ(controller->loginState(), CustomerLoginState::idle);
        ASSERT_TRUE(controller->reconnecting());
    }

    // Finished here means that the login was started or refused, not that anyone is signed in. The
    // task must end without fake time passing, so a test that delays the start request has to call
    // started() itself.
    void login(LoginProvider provider, const QString& email = {})
    {
        auto logging = started(controller->login(provider, email));
        settle();
        ASSERT_TRUE(logging->done);
    }

    // Counts requests to any method of the desktop sign-in endpoint. Browser logins use the
    // default, e-mail logins use startEmail, and mailed links use exchangeEmail.
    int starts(const char* method = "start") const
    {
        return fake->countRequests(QStringLiteral("customerDesktopAuth"), QLatin1String(method));
    }

    static QString linkWith(const QString& state)
    {
        return QStringLiteral("varnel://desktop/auth/email#token=%1&state=%2").arg(customerRandomKey(), state);
    }
};

TEST_F(CustomerControllerSignIn, LoginWhileCheckingDoesNothing)
{
    // No restore has run, so the controller is still in its first state and has to turn the login
    // away.
    login(LoginProvider::github);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::checking);
    EXPECT_EQ(starts(), 0);
    EXPECT_EQ(controller->challenge(), std::nullopt);
}

TEST_F(CustomerControllerSignIn, AMalformedAddressIsRefusedBeforeAnythingIsSent)
{
    showSignIn();
    // In turn: no dot in the domain, a dot at its end, nothing before the at sign, a space inside,
    // two at signs, and nothing but spaces.
    for (const char* address : {"a@b", "a@b.", "@b.c", "a b@c.d", "a@b@c.d", "  "}) {
        const int seen = notifications;
        login(LoginProvider::email, QString::fromLatin1(address));
        EXPECT_EQ(controller->errorText(), QStringLiteral("이메일 주소를 확인해 주세요.")) << address;
        EXPECT_EQ(controller->loginState(), CustomerLoginState::idle) << address;
        // Each refusal notifies exactly once, even from the second address on, when the error text
        // is the same as before.
        EXPECT_EQ(notifications, seen + 1) << address;
    }
    EXPECT_EQ(starts("startEmail"), 0);
}

TEST_F(CustomerControllerSignIn, AnEmailLoginCountsDownAndSignsInOnceApproved)
{
    showSignIn();
    // Spaces around the address are trimmed, while a space inside it is refused in the test above.
    login(LoginProvider::email, QStringLiteral("  ") + kAddress + QStringLiteral(" "));
    EXPECT_EQ(controller->loginState(), CustomerLoginState::emailSent);
    EXPECT_EQ(controller->email(), kAddress);
    ASSERT_TRUE(controller->challenge());
    EXPECT_EQ(controller->challenge()->email, kAddress);
    EXPECT_EQ(controller->resendAt(), time.now() + 60s);
    EXPECT_EQ(controller->resendSeconds(), 60);
    // Part of a second left counts as a whole one.
    tick(500ms);
    EXPECT_EQ(controller->resendSeconds(), 60);
    tick(500ms);
    // One second has passed when the loop starts, so 59 are left. The round at 0 expects a
    // notification too: the redraw goes on while the e-mail sign-in is still waiting.
    for (int left = 59; left >= 0; --left) {
        EXPECT_EQ(controller->resendSeconds(), left);
        // The screen redraws its countdown every second.
        const int seen = notifications;
        tick(1s);
        EXPECT_GE(notifications, seen + 1) << left;
    }
    EXPECT_EQ(controller->resendSeconds(), 0);
    runTask(fake->approve(controller->challenge()->state));
    // Approval happens at the service, and this gives the client fake time in which to learn of
    // it.
    tick(3s);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
    EXPECT_EQ(controller->snapshot()->account.email, kAddress);
    EXPECT_EQ(controller->errorText(), std::nullopt);
    // The countdown stopped with the sign-in.
    const int seen = notifications;
    tick(1s);
    EXPECT_EQ(notifications, seen);
}

TEST_F(CustomerControllerSignIn, TheCountdownNeverShowsMoreThanSixtySeconds)
{
    showSignIn();
    login(LoginProvider::email, kAddress);
    // Setting the clock back leaves 70 s until resendAt, which has to be shown as 60.
    time.advance(-10s);
    EXPECT_EQ(controller->resendSeconds(), 60);
    // This undoes the step back and goes 59.5 s past the start. Half a second is left and counts
    // as 1.
    time.advance(10s + 59500ms);
    EXPECT_EQ(controller->resendSeconds(), 1);
    // The clock is now 1.5 s past resendAt, and the result stops at 0 instead of going negative.
    time.advance(2s);
    EXPECT_EQ(controller->resendSeconds(), 0);
}

TEST_F(CustomerControllerSignIn, ASecondLoginCancelsTheFirstAtTheService)
{
    showSignIn();
    login(LoginProvider::github);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::browser);
    ASSERT_TRUE(controller->challenge());
    // Copied, because the second login replaces the controller's challenge and the first state is
    // needed for the late callback.
    const LoginChallenge first = *controller->challenge();
    login(LoginProvider::google);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::browser);
    EXPECT_EQ(controller->provider(), LoginProvider::google);
    ASSERT_TRUE(controller->challenge());
    const LoginChallenge second = *controller->challenge();
    EXPECT_NE(second.state, first.state);
    EXPECT_EQ(service->clientState(), second.state);
    // The first login's browser window comes back to where this computer's sign-in listens now (the
    // fixed port, unless another program holds it) and is told it is no longer of use.
    ASSERT_TRUE(service->callbackPortInUse());
    QUrl callback(QStringLiteral("http://127.0.0.1:%1/customer-auth/callback").arg(*service->callbackPortInUse()));
    // The callback carries the first login's state, which the service no longer holds, so it must
    // be refused whatever the code says.
    callback.setQuery(QStringLiteral("state=%1&code=c").arg(first.state));
    const WireReply page = runTask(getUrl(client, callback));
    EXPECT_EQ(page.status, 400);
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(QStringLiteral("이 로그인 창은 더 이상 쓸 수 없어요")));
    settle();
    // The refused callback must not end or disturb the second login, which can still be approved
    // below.
    EXPECT_EQ(controller->loginState(), CustomerLoginState::browser);
    EXPECT_EQ(controller->errorText(), std::nullopt);
    runTask(fake->approve(second.state));
    settle();
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
}

TEST_F(CustomerControllerSignIn, AFailingStartShowsTheConnectionTextAndReconnectionResumes)
{
    showSignInWhileReconnecting();
    // Uses up half of the 2 s wait before the restore's next attempt, so the login fails at 9 s.
    tick(1s);
    fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("start"), {.status = 500});
    login(LoginProvider::github);
    EXPECT_EQ(controller->errorText(), QStringLiteral("로그인에 연결하지 못했어요. 연결을 확인하고 다시 시도해 주세요."));
    EXPECT_EQ(controller->loginState(), CustomerLoginState::idle);
    // The restore's next attempt is scheduled anew from now.
    tick(1s);
    // At 10 s the attempt would have been due without the login. Counted from the failure at 9 s
    // it comes at 11 s, so there is still one request here.
    EXPECT_EQ(snapshots(), 1);
    tick(1s);
    EXPECT_EQ(snapshots(), 2);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
}

TEST_F(CustomerControllerSignIn, ALoginThatEndsWithAnErrorShowsTheFinishText)
{
    showSignIn();
    login(LoginProvider::github);
    runTask(fake->deny(controller->challenge()->state));
    settle();
    EXPECT_EQ(controller->errorText(), QStringLiteral("로그인을 마치지 못했어요. 다시 시도해 주세요."));
    EXPECT_EQ(controller->loginState(), CustomerLoginState::idle);
    const int seen = notifications;
    tick(1s);
    // No countdown or other timer of the ended login may go on notifying.
    EXPECT_EQ(notifications, seen);
}

TEST_F(CustomerControllerSignIn, CancellingWhileTheStartRunsCancelsTheLateChallengeAtOnce)
{
    showSignIn();
    fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("start"), {.delay = 1s});
    // Started directly, because login() would fail on a task that is still waiting for the delayed
    // answer.
    auto logging = started(controller->login(LoginProvider::github, QString()));
    settle();
    EXPECT_EQ(controller->loginState(), CustomerLoginState::checking);
    // There is no challenge to cancel yet, so the controller has to remember that this login is no
    // longer wanted.
    runTask(controller->cancelLogin());
    EXPECT_EQ(controller->loginState(), CustomerLoginState::idle);
    EXPECT_EQ(controller->errorText(), std::nullopt);
    tick(1s);
    ASSERT_TRUE(logging->done);
    // The challenge that arrived after the cancel is given up at the service as well: it holds no
    // state and no longer listens on a callback port.
    EXPECT_EQ(service->clientState(), std::nullopt);
    EXPECT_EQ(service->callbackPortInUse(), std::nullopt);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::idle);
    EXPECT_EQ(controller->challenge(), std::nullopt);
}

TEST_F(CustomerControllerSignIn, CancellingWhileTheRestoreWaitsShowsTheWaitingTextAndReconnects)
{
    showSignInWhileReconnecting();
    // The login takes over the screen from the waiting restore and leaves a pending record in the
    // keychain.
    login(LoginProvider::email, kAddress);
    ASSERT_EQ(controller->loginState(), CustomerLoginState::emailSent);
    ASSERT_TRUE(pendingStore->text());
    runTask(controller->cancelLogin());
    EXPECT_EQ(controller->loginState(), CustomerLoginState::idle);
    EXPECT_EQ(controller->challenge(), std::nullopt);
    // A stored session is still waiting, so the text says so. Without one, as in the test above,
    // cancelling leaves no text.
    EXPECT_EQ(controller->errorText(), QStringLiteral("서비스 연결을 기다리고 있어요. 연결되면 저장된 로그인으로 자동으로 이어져요."));
    // The service forgot the e-mail sign-in.
    EXPECT_EQ(pendingStore->text(), std::nullopt);
    EXPECT_EQ(service->clientState(), std::nullopt);
    // The retry delay runs in full from the cancel.
    tick(2s);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
}

TEST_F(CustomerControllerSignIn, ALoginLinkWhileSignedInIsIgnored)
{
    signInAs(userId);
    const int seen = notifications;
    runTask(controller->receiveLoginLink(linkWith(customerRandomKey())));
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
    EXPECT_FALSE(controller->receivingLink());
    // The link is dropped without any change of state, not even one that is undone again.
    EXPECT_EQ(notifications, seen);
    EXPECT_EQ(starts("exchangeEmail"), 0);
}

TEST_F(CustomerControllerSignIn, AMailedLinkSignsInAndAnotherLinkMeanwhileIsIgnored)
{
    showSignIn();
    login(LoginProvider::email, kAddress);
    const QString link = fake->mailbox().back().link;
    // The delay keeps the first exchange open long enough for the second link to arrive during it.
    fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("exchangeEmail"), {.delay = 1s});
    auto receiving = started(controller->receiveLoginLink(link));
    settle();
    EXPECT_TRUE(controller->receivingLink());
    EXPECT_EQ(controller->loginState(), CustomerLoginState::checking);
    // Returns while the first exchange is still waiting, so the second call ends at once and does
    // not queue behind it.
    runTask(controller->receiveLoginLink(link));
    tick(1s);
    ASSERT_TRUE(receiving->done);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
    EXPECT_FALSE(controller->receivingLink());
    // The link was handed over twice but exchanged once.
    EXPECT_EQ(starts("exchangeEmail"), 1);
}

TEST_F(CustomerControllerSignIn, ALinkOfNoLoginHereShowsTheLinkText)
{
    showSignIn();
    // The link has the right form, but its state belongs to no login started on this computer.
    runTask(controller->receiveLoginLink(linkWith(customerRandomKey())));
    EXPECT_EQ(controller->errorText(), QStringLiteral("이 컴퓨터에서 요청한 로그인 링크인지 확인하고, 만료됐다면 다시 요청해 주세요."));
    EXPECT_EQ(controller->loginState(), CustomerLoginState::idle);
    EXPECT_FALSE(controller->receivingLink());
    // Not a login link at all: nothing happens.
    const int seen = notifications;
    runTask(controller->receiveLoginLink(QStringLiteral("varnel://desktop/auth/done")));
    EXPECT_EQ(notifications, seen);
}

TEST_F(CustomerControllerSignIn, ALinkThatComesToNothingRestoresThePreviousState)
{
    showSignIn();
    login(LoginProvider::email, kAddress);
    const QString link = fake->mailbox().back().link;
    // The same link is being exchanged already, and waits for the keychain.
    pendingStore->holdReads = Completer<>();
    // Begun at the service behind the controller's back, so the controller's own attempt with this
    // link yields neither a sign-in nor an error.
    auto exchanging = startTask(service->completeLoginFromLink(link));
    runTask(controller->receiveLoginLink(link));
    // The state to return to is the one before the link came, here emailSent and not idle.
    EXPECT_EQ(controller->loginState(), CustomerLoginState::emailSent);
    EXPECT_EQ(controller->errorText(), std::nullopt);
    EXPECT_FALSE(controller->receivingLink());
    // Lets the held exchange go on, so that its task can finish before the test ends.
    Completer<>(*pendingStore->holdReads).complete();
    settle();
    ASSERT_TRUE(exchanging->done);
}

TEST_F(CustomerControllerSignIn, AnActiveBuildThatChangesAnAppOpensIt)
{
    for (const char* kind : {"edit", "create"}) {
        startOver();
        const Json build{{"id", "job-1"},
                         {"projectId", "project-2"},
                         {"conversationId", nullptr},
                         {"kind", kind},
                         {"plan", Json{{"id", "plan-1"}, {"name", "앱"}, {"screens", Json::array()}, {"features", Json::array({"색을 바꿔요"})}}}};
        // The account has to be in place before signInAs(), whose restore fetches the snapshot
        // that carries the active build.
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"activeBuild", build}});
        signInAs(userId);
        // Both builds name project-2, yet the edit alone opens it. A create stays on the home page
        // with no project selected.
        const bool edits = QLatin1String(kind) == QLatin1String("edit");
        EXPECT_EQ(controller->page(), edits ? CustomerPage::editor : CustomerPage::home) << kind;
        EXPECT_EQ(controller->selectedProjectId(), edits ? std::optional<QString>(QStringLiteral("project-2")) : std::nullopt) << kind;
    }
}

} // namespace
} // namespace varnel::customer_app::testing
