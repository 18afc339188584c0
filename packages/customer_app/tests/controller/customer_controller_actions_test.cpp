/*
 * Drives one controller through its actions against a fake service and checks what a user would
 * notice: the text, the busy state, the page, the selection and the snapshot. Failures are thrown
 * straight into controller->run(), which turns an exception into a text and a false result; the
 * other tests sign out, browse, open apps and share. Data is put into the fake before a sign-in,
 * because the sign-in reads it. To prove that nothing happened, a test takes a count of
 * notifications or requests once a step has settled and compares it after the next one. Time moves
 * when the test calls tick or passSeconds.
 */
#include "customer_app/tests/controller/customer_controller_test_support.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::runTask;

// The text for a failure that has no wording of its own, such as a StateError or a deletion whose
// confirmation does not match.
const QString kGenericFailure = QStringLiteral("요청을 완료하지 못했어요. 잠시 후 다시 시도해 주세요.");

using CustomerAction = std::function<QCoro::Task<void>()>;

// Builds an action whose failure reaches the controller through the returned task, as that of a
// real action would, and not through the call that creates it.
CustomerAction failingWith(std::exception_ptr failure)
{
    return [failure]() -> QCoro::Task<void> {
        std::rethrow_exception(failure);
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself instead of being kept in the task until someone awaits it.
        co_return;
    };
}

// An action that waits until the test lets it end, as it likes.
struct HeldCustomerAction {
    // Completing this lets the waiting action go on; until then the controller stays busy with it.
    Completer<> release;
    std::exception_ptr failure;

    CustomerAction action()
    {
        return [this]() -> QCoro::Task<void> {
            // The copy lives in the coroutine's own frame during the wait. It shares its
            // completion with `release`, so complete() called on the member still wakes the
            // action.
            const Completer<> released = release;
            co_await released.future();
            // Read through `this` only after the wait, so the struct must outlive the action. A
            // null pointer lets the action end normally.
            if (failure)
                std::rethrow_exception(failure);
        };
    }
};

// An app of the account as the service lists it, without a preview or a link.
Json appRecord(const char* id)
{
    // Name and id are the same text, so two apps in one account are easy to tell apart. The list
    // of revisions is empty although a current revision is named.
    return Json{{"id", id},           {"name", id},          {"revisions", Json::array()}, {"currentRevisionId", "r"},
                {"previewUrl", nullptr}, {"shareUrl", nullptr}, {"shareExpiresAt", nullptr}};
}

class CustomerControllerActions : public CustomerControllerFixture {
protected:
    // Starts the action without waiting for its end, so a test can look at the controller in
    // between. The value is what run() returned and is there once `done` is set.
    std::shared_ptr<StartedTask<bool>> startRun(const CustomerAction& action) { return startTask(controller->run(action)); }
};

TEST_F(CustomerControllerActions, EachFailureShowsItsText)
{
    // The status rows sit on the edges of their ranges: 499 still asks the user to check the
    // input, while 500 already speaks of the service. 403 and 429 lie below 499 but have texts of
    // their own.
    const struct {
        std::exception_ptr failure;
        // Without a value the failure must show nothing, as for a cancelled build. The row before
        // that one leaves a text behind, so the empty result also shows that the old text is gone.
        std::optional<QString> text;
    } cases[] = {
        {std::make_exception_ptr(CustomerServiceUnavailable()), QStringLiteral("이 기능은 아직 준비 중이에요. 잠시 후 다시 확인해 주세요.")},
        {std::make_exception_ptr(CustomerBuildFailed(QStringLiteral("ai_credit_limit"))),
         QStringLiteral("사용 가능한 AI 예산에 도달했어요. 포함 사용량과 크레딧 잔액을 확인해 주세요.")},
        {std::make_exception_ptr(CustomerBuildFailed(QStringLiteral("ai_company_limit"))),
         QStringLiteral("이번 달 회사 AI 한도에 도달했어요. 회사 관리자에게 문의해 주세요.")},
        {std::make_exception_ptr(CustomerBuildFailed(QStringLiteral("GENERATION_TIMEOUT"))),
         QStringLiteral("AI 가 답을 주기까지 너무 오래 걸렸어요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.")},
        {std::make_exception_ptr(CustomerBuildFailed(QStringLiteral("GENERATION_UNAVAILABLE"))),
         QStringLiteral("AI 서비스가 지금 응답하지 않아요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.")},
        {std::make_exception_ptr(CustomerBuildFailed(QStringLiteral("GENERATION_INVALID"))),
         QStringLiteral("AI 가 앱을 올바른 형태로 만들어 주지 못했어요. 다시 시도하면 대부분 해결돼요. 입력한 내용은 그대로 남아 있어요.")},
        {std::make_exception_ptr(CustomerBuildFailed(QStringLiteral("WORKER_RETRIES_EXHAUSTED"))),
         QStringLiteral("서버에서 여러 번 시도했지만 끝내지 못했어요. 잠시 후 다시 시도해 주세요.")},
        {std::make_exception_ptr(CustomerBuildFailed(std::nullopt)),
         QStringLiteral("앱을 만드는 중에 서버에서 문제가 생겼어요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.")},
        {std::make_exception_ptr(CustomerBuildCancelled()), std::nullopt},
        {std::make_exception_ptr(CustomerAiTokenLimit()), QStringLiteral("AI 토큰 한도에 도달했어요. 잠시 후 다시 시도해 주세요.")},
        {std::make_exception_ptr(CustomerApiException(403)), QStringLiteral("계정 권한을 확인하지 못했어요. 설정에서 다시 로그인해 주세요.")},
        {std::make_exception_ptr(CustomerApiException(429)), QStringLiteral("요청이 많아 잠시 쉬고 있어요. 잠시 후 다시 시도해 주세요.")},
        {std::make_exception_ptr(CustomerApiException(499)), QStringLiteral("요청을 처리하지 못했어요. 입력한 내용을 확인하고 다시 시도해 주세요.")},
        {std::make_exception_ptr(CustomerApiException(500)),
         QStringLiteral("서비스에서 요청을 처리하지 못했어요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.")},
        {std::make_exception_ptr(CustomerRequestTimeout(30s)), QStringLiteral("응답을 기다리는 시간이 길어지고 있어요. 잠시 후 다시 시도해 주세요.")},
        {std::make_exception_ptr(CustomerNetworkError(QStringLiteral("Connection refused"))),
         QStringLiteral("서비스에 연결하지 못했어요. 인터넷 연결을 확인하고 다시 시도해 주세요.")},
        {std::make_exception_ptr(StateError(QStringLiteral("PROJECT_STILL_PRESENT"))), kGenericFailure},
    };
    for (const auto& c : cases) {
        // The exception's own text names the row in a failed check, as all rows run through the
        // same lines.
        const std::string row = currentExceptionText(c.failure).toStdString();
        // The text of the previous row goes when the next action starts.
        EXPECT_FALSE(runTask(controller->run(failingWith(c.failure)))) << row;
        EXPECT_EQ(controller->errorText(), c.text) << row;
        // A controller left busy would refuse the next row, and a refusal returns false too. The
        // result alone could not tell that apart from a failure that was handled.
        EXPECT_FALSE(controller->busy()) << row;
    }
    // The same wording for the statuses that share a row.
    EXPECT_FALSE(runTask(controller->run(failingWith(std::make_exception_ptr(CustomerApiException(401))))));
    // 401 shares the text of 403. Below, 400 shares that of 499, and an aborted request that of a
    // network error.
    EXPECT_EQ(controller->errorText(), QStringLiteral("계정 권한을 확인하지 못했어요. 설정에서 다시 로그인해 주세요."));
    EXPECT_FALSE(runTask(controller->run(failingWith(std::make_exception_ptr(CustomerApiException(400))))));
    EXPECT_EQ(controller->errorText(), QStringLiteral("요청을 처리하지 못했어요. 입력한 내용을 확인하고 다시 시도해 주세요."));
    EXPECT_FALSE(runTask(controller->run(failingWith(std::make_exception_ptr(CustomerRequestAborted())))));
    EXPECT_EQ(controller->errorText(), QStringLiteral("서비스에 연결하지 못했어요. 인터넷 연결을 확인하고 다시 시도해 주세요."));
}

// A second action is refused while the first one waits, and the refusal must leave no trace on the
// first.
TEST_F(CustomerControllerActions, AnActionRunsAloneAndIsBusyMeanwhile)
{
    HeldCustomerAction held;
    auto first = startRun(held.action());
    EXPECT_TRUE(controller->busy());
    // Taken after the first action has started, so its own notifications and its own generation
    // are already counted.
    const int seen = notifications;
    const quint64 generation = controller->actionGeneration();
    bool ran = false;
    const CustomerAction second = [&ran]() -> QCoro::Task<void> {
        ran = true;
        co_return;
    };
    auto refused = startRun(second);
    // The refusal comes at once: the task is done although the test has neither settled nor moved
    // time.
    ASSERT_TRUE(refused->done);
    EXPECT_EQ(refused->value, false);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(controller->busy());
    // A refused run keeps the generation and notifies nobody, so the running action stays the
    // current one and listeners see no change.
    EXPECT_EQ(controller->actionGeneration(), generation);
    EXPECT_EQ(notifications, seen);
    // The action resumes inside complete(), which is why its end can be checked on the next line
    // without settling.
    held.release.complete();
    ASSERT_TRUE(first->done);
    EXPECT_EQ(first->value, true);
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(controller->errorText(), std::nullopt);
}

TEST_F(CustomerControllerActions, AnOvertakenActionChangesNothingWhenItEnds)
{
    // Enough steps that the build is still running at the sign-out and cannot end by itself in the
    // seconds after it.
    fake->setBuildSteps(100);
    fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"projects", Json::array({appRecord("project-1")})}});
    signInAs(userId);
    auto editing = startTask(controller->edit(QStringLiteral("색을 바꿔 줘"), std::nullopt));
    settle();
    ASSERT_TRUE(controller->building());
    // Signing out abandons the running build and its action.
    auto signingOut = startTask(controller->signOut());
    settle();
    ASSERT_TRUE(signingOut->done);
    EXPECT_EQ(signingOut->value, true);
    EXPECT_FALSE(controller->building());
    EXPECT_EQ(controller->buildProjectId(), std::nullopt);
    // Counted once the sign-out has settled, so only the late end of the edit could still raise
    // it.
    const int seen = notifications;
    passSeconds(2);
    ASSERT_TRUE(editing->done);
    // The edit reports false but sets no text: being overtaken is not a failure the user should
    // read about.
    EXPECT_EQ(editing->value, false);
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(controller->errorText(), std::nullopt);
    EXPECT_EQ(notifications, seen);
}

TEST_F(CustomerControllerActions, SignOutWithAWrongConfirmationKeepsTheAccount)
{
    // The address must be the account's exactly, letter case included.
    for (const char* confirmation : {"", "ADMIN@example.test", "other@example.test"}) {
        // A fresh start for each confirmation, so a text or state left by the one before cannot
        // make a check pass.
        startOver();
        signInAs(userId);
        // An empty string still counts as a confirmation: it asks for deletion and fails, whereas
        // signOut() without an argument just signs out.
        EXPECT_EQ(runTask(controller->signOut(QString::fromLatin1(confirmation))), false) << confirmation;
        EXPECT_EQ(controller->errorText(), kGenericFailure) << confirmation;
        EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn) << confirmation;
        EXPECT_TRUE(controller->snapshot()) << confirmation;
        EXPECT_FALSE(controller->busy()) << confirmation;
        // The confirmation is compared before anything is sent, so the service never hears of the
        // attempt and the account stays.
        EXPECT_EQ(fake->countRequests(QStringLiteral("customerAccount"), QStringLiteral("deleteAccount")), 0) << confirmation;
        EXPECT_TRUE(fake->account(QString::fromLatin1(kAdminEmail))) << confirmation;
    }
}

// Both ways out must leave the controller in the same state. They differ only in what the service
// is asked and in whether the account remains there.
TEST_F(CustomerControllerActions, SignOutAndAccountDeletionEndIdleOnHome)
{
    for (const bool deleting : {false, true}) {
        startOver();
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}});
        // The id is looked up after putAccount instead of taken from `userId`, so the sign-in uses
        // the account as it stands in this round.
        signInAs(fake->userIdOf(QString::fromLatin1(kAdminEmail)));
        // Gives the controller a selection to lose, so the empty one below is the work of the
        // sign-out.
        controller->openProject(QStringLiteral("project-1"));
        bool done = false;
        if (deleting)
            done = runTask(controller->signOut(QString::fromLatin1(kAdminEmail)));
        else
            done = runTask(controller->signOut());
        EXPECT_TRUE(done) << deleting;
        EXPECT_EQ(controller->loginState(), CustomerLoginState::idle) << deleting;
        EXPECT_EQ(controller->page(), CustomerPage::home) << deleting;
        EXPECT_EQ(controller->snapshot(), std::nullopt) << deleting;
        EXPECT_EQ(controller->signedInUserId(), std::nullopt) << deleting;
        EXPECT_EQ(controller->selectedProjectId(), std::nullopt) << deleting;
        EXPECT_EQ(controller->errorText(), std::nullopt) << deleting;
        EXPECT_FALSE(controller->busy()) << deleting;
        EXPECT_FALSE(controller->canUseLocal()) << deleting;
        // A session left in the store could be restored at the next start, so it has to go in both
        // cases.
        EXPECT_EQ(sessionStore->text(), std::nullopt) << deleting;
        EXPECT_EQ(fake->account(QString::fromLatin1(kAdminEmail)).has_value(), !deleting) << deleting;
        // A plain sign-out ends the session of this device with one request. After a deletion no
        // such request is made.
        EXPECT_EQ(fake->countRequests(QStringLiteral("serverpod_auth_core.status"), QStringLiteral("signOutDevice")), deleting ? 0 : 1)
            << deleting;
        // The administrator watch went with the account.
        const int sent = snapshots();
        // One second more than the minute between two checks, so a watch still running would have
        // sent a snapshot request.
        passSeconds(61);
        EXPECT_EQ(snapshots(), sent) << deleting;
    }
}

TEST_F(CustomerControllerActions, TheGuestTourStartsOnlyOnceTheRestoreHasAnswered)
{
    storeSessionOf(userId);
    // The restore finds a stored session but its snapshot request hangs, which holds it open for
    // the first browse() below.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.neverAnswer = true});
    restore();
    auto early = started(controller->browse());
    // Too early, browse() returns at once and changes nothing; it does not wait for the restore
    // and start the tour later.
    ASSERT_TRUE(early->done);
    EXPECT_FALSE(controller->browsing());
    EXPECT_EQ(controller->page(), CustomerPage::home);

    // After 8 s the sign-in screen shows while the restore reconnects.
    tick(8s);
    ASSERT_EQ(controller->loginState(), CustomerLoginState::idle);
    ASSERT_TRUE(controller->reconnecting());
    // The same call now works, because the login state is idle even though the restore has not
    // succeeded.
    runTask(controller->browse());
    EXPECT_TRUE(controller->browsing());
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    EXPECT_EQ(controller->errorText(), std::nullopt);
    // The tour has no account behind it, so neither sharing nor local use is offered.
    EXPECT_FALSE(controller->canShare());
    EXPECT_FALSE(controller->canUseLocal());
    // Reconnection stopped with it.
    const int sent = snapshots();
    passSeconds(61);
    EXPECT_EQ(snapshots(), sent);
}

TEST_F(CustomerControllerActions, NavigationShowsThePageAndTheChosenApp)
{
    fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"projects", Json::array({appRecord("first"), appRecord("second")})}});
    signInAs(userId);
    ASSERT_TRUE(controller->project());
    // With nothing chosen yet, the first app in the list is the current one.
    EXPECT_EQ(controller->project()->id, QStringLiteral("first"));
    // Leaves a text on purpose, so the check after openProject() shows that opening an app clears
    // it.
    EXPECT_FALSE(runTask(controller->run(failingWith(std::make_exception_ptr(CustomerApiException(500))))));
    controller->openProject(QStringLiteral("second"));
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    EXPECT_EQ(controller->project()->id, QStringLiteral("second"));
    EXPECT_EQ(controller->errorText(), std::nullopt);
    controller->openProject(QStringLiteral("gone"));
    // An id that is not in the list falls back to the first app, not to the one open before.
    EXPECT_EQ(controller->project()->id, QStringLiteral("first"));
    const int seen = notifications;
    controller->navigate(CustomerPage::billing);
    EXPECT_EQ(controller->page(), CustomerPage::billing);
    EXPECT_EQ(notifications, seen + 1);
}

TEST_F(CustomerControllerActions, ShareTakesTheSnapshotOfTheCurrentApp)
{
    fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"projects", Json::array({appRecord("first"), appRecord("second")})}});
    signInAs(userId);
    controller->openProject(QStringLiteral("second"));
    // Drops the requests of the sign-in, so the last one is the one share() sent.
    fake->clearRequests();
    runTask(controller->share(true));
    EXPECT_EQ(fake->requests().last().body, QByteArray("{\"projectId\":\"second\",\"enabled\":true}"));
    EXPECT_TRUE(controller->snapshot()->projects[1].shareUrl.has_value());
    EXPECT_FALSE(controller->snapshot()->projects[0].shareUrl.has_value());
    EXPECT_FALSE(controller->busy());

    // A failure keeps the snapshot and shows its text.
    const std::optional<CustomerSnapshot> shared = controller->snapshot();
    // The injected answer serves one request only: the first share(false) fails and the second
    // reaches the fake and withdraws the link.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("share"), {.status = 500});
    runTask(controller->share(false));
    EXPECT_EQ(controller->snapshot(), shared);
    EXPECT_EQ(controller->errorText(),
              QStringLiteral("서비스에서 요청을 처리하지 못했어요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요."));
    runTask(controller->share(false));
    EXPECT_FALSE(controller->snapshot()->projects[1].shareUrl.has_value());

    // Nothing is sent in the guest tour, in either direction.
    fake->clearRequests();
    // Enters the tour from a controller that was signed in and sharing a moment ago, so the
    // earlier calls show that share() would otherwise send.
    CustomerControllerTestAccess::startTour(*controller);
    runTask(controller->share(true));
    runTask(controller->share(false));
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(CustomerControllerActions, ShareWithoutAnAppSendsNothing)
{
    signInAs(userId);
    // Sharing acts on the current app. The account has none here, so share() ends quietly: no
    // request and no text.
    ASSERT_FALSE(controller->project());
    fake->clearRequests();
    runTask(controller->share(true));
    EXPECT_TRUE(fake->requests().isEmpty());
    EXPECT_EQ(controller->errorText(), std::nullopt);
}

} // namespace
} // namespace varnel::customer_app::testing
