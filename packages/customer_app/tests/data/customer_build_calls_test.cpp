/*
 * Checks how the customer service submits build jobs and follows them to their end, with the real
 * client talking to a fake server on fake time. A test scripts the fake's next replies, starts a
 * call, moves the clock, then compares the bodies the fake received, the poll times and what the
 * service still remembers. That memory is the active job id, the key of the last request and a
 * count of cancels. A request whose outcome is unknown keeps its key for a retry, while a job that
 * ended or was cancelled clears both id and key.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

#include "base/failures.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using fake_service::FakeInjection;
using varnel::testing::runTask;

const QString kApp = QStringLiteral("app-1");

// Needs a non-null exception, since rethrowing a null one is undefined. Streaming it into an
// assertion on a task without an error is still fine: gtest evaluates the streamed text only when
// the assertion fails.
QString failureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VarnelError& error) {
        return error.text();
    } catch (...) {
        return QStringLiteral("an unknown failure");
    }
}

// Gives the tests one signed-in account with the app app-1, plus helpers that drive a call, break
// its connection or read back what was sent. The tests rely on app-1 starting with a single
// revision.
class BuildCallsTest : public CustomerServiceFixture {
protected:
    void SetUp() override
    {
        fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"},
                              {"projects", Json::array({customerTestApp("app-1", "예시 앱")})}});
        // One step lets a job end at the first poll that gets a real answer, so the poll times in
        // a test come from its injected replies alone.
        fake->setBuildSteps(1);
        service = makeService();
        signIn(*service);
    }

    void TearDown() override
    {
        // Left to the fixture's destructor, the service would live on until after the base
        // TearDown.
        service.reset();
        CustomerServiceFixture::TearDown();
    }

    // The bodies of one workspace method as the fake received them, oldest first.
    QList<Json> sent(const char* method) const
    {
        QList<Json> bodies;
        const QString path = QStringLiteral("/customerWorkspace/") + QLatin1String(method);
        for (const fake_service::LoggedRequest& request : fake->requests())
            if (request.path == path)
                bodies.append(parseJson(request.body));
        return bodies;
    }

    int polls() const { return fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("buildStatus")); }

    // The method must have been sent at least once, as back() on an empty list is undefined. A
    // body without a key gives an empty string.
    QString lastKey(const char* method) const { return fromStd(sent(method).back().value("requestKey", std::string())); }

    // Runs `task` on fake time, a second at a time, noting the second at which each poll arrived.
    template <class T>
    std::shared_ptr<StartedTask<T>> drive(QCoro::Task<T> task, int seconds = 40)
    {
        // The fake counts polls over its whole life, so the ones belonging to this run are those
        // beyond pollsBefore.
        pollSeconds.clear();
        auto started = startTask(std::move(task));
        for (int second = 0;; ++second) {
            // Settling before the clock moves lets the submit and its first poll count as second
            // 0.
            settle();
            while (pollSeconds.size() < polls() - pollsBefore)
                pollSeconds.append(second);
            // Tested after the polls are noted, so that the poll which ends the task is still
            // recorded. A task that never ends leaves the loop with done false, which is why
            // callers assert done first.
            if (started->done || second == seconds)
                break;
            time.advance(1s);
        }
        pollsBefore = polls();
        return started;
    }

    // The next request of `method` reaches the fake, whose connection then breaks.
    void breakNext(const char* method)
    {
        fake->injectNext(QStringLiteral("customerWorkspace"), QLatin1String(method), FakeInjection{.neverAnswer = true});
    }

    // Lets a request that `breakNext` holds arrive, then drops its connection.
    void dropHeld()
    {
        settle();
        // Read before close, because the fake has to come back on this very port.
        const quint16 port = quint16(fake->baseUrl().port());
        fake->close();
        // The client may send it once more on a new connection: that one is refused, too.
        settle();
        // The service keeps the address it was made with, so the same port lets later calls reach
        // the fake again. A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_EQ(fake->listen(port), port);
    }

    // Expects a breakNext for the same method just before it. Without one, the fake would answer
    // during the settle and the call need not fail.
    template <class T>
    std::shared_ptr<StartedTask<T>> failOnce(QCoro::Task<T> task)
    {
        auto started = startTask(std::move(task));
        dropHeld();
        EXPECT_TRUE(started->done);
        EXPECT_TRUE(started->error);
        return started;
    }

    std::unique_ptr<CustomerServerService> service;
    QList<int> pollSeconds;
    // Moved forward only by drive. Polls made by a task started with startTask are therefore
    // counted at second 0 of the next drive, so poll times mean little after mixing the two.
    int pollsBefore = 0;
};

TEST_F(BuildCallsTest, TheSameRequestRepeatsItsKeyUntilItsJobEnds)
{
    const QString colour = QStringLiteral("색을 바꿔 줘");
    const QString menu = QStringLiteral("메뉴를 넣어 줘");
    breakNext("edit");
    // A dropped connection has to surface as a network error, not as a refusal or a failed build,
    // because the caller cannot know whether the edit arrived.
    auto lost = failOnce(service->edit(kApp, colour));
    ASSERT_TRUE(lost->error);
    try {
        std::rethrow_exception(lost->error);
    } catch (const CustomerNetworkError&) {
    } catch (...) {
        ADD_FAILURE() << failureText(lost->error).toStdString();
    }
    const QString other = lastKey("edit");
    breakNext("edit");
    failOnce(service->edit(kApp, menu));
    const QString first = lastKey("edit");
    EXPECT_NE(first, other) << "another instruction, another key";
    breakNext("edit");
    // The instruction matches the lost one, so the key must match too. The key lets the server
    // recognise a repeat of work it may already have accepted.
    failOnce(service->edit(kApp, menu));
    EXPECT_EQ(lastKey("edit"), first) << "the same edit again";

    auto done = drive(service->edit(kApp, menu));
    ASSERT_TRUE(done->done);
    ASSERT_FALSE(done->error) << failureText(done->error).toStdString();
    EXPECT_EQ(lastKey("edit"), first);
    EXPECT_EQ(service->lastRequestKey(), std::nullopt);
    EXPECT_EQ(service->activeJobId(), std::nullopt);
    // The original revision plus one new one: the menu edit was sent at least three times under
    // one key, yet changed the app once.
    EXPECT_EQ(done->value->projects.front().revisions.size(), 2);

    // Success cleared the remembered key, so the same text now counts as a fresh wish and not as a
    // retry.
    auto again = drive(service->edit(kApp, menu));
    ASSERT_TRUE(again->done);
    EXPECT_NE(lastKey("edit"), first) << "after the job ended the same instruction is a new request";
}

TEST_F(BuildCallsTest, PollsRetryBusyAndBrokenRepliesWithGrowingWaits)
{
    // Builds a scripted poll reply; without a body it sends an empty JSON object.
    const auto status = [](int code, Json body = Json::object()) {
        return FakeInjection{.status = code, .body = dumpJson(body)};
    };
    const Json running{{"state", "running"}};
    // The last two differ in what is wrong with a well-formed reply: a state that is text but
    // unknown gives a FormatError, a missing state a CustomerTypeError. Neither is retried, unlike
    // a body that is not JSON at all.
    enum class Outcome { succeeded, refused, invalidState, typeError };
    const struct Case {
        const char* name;
        QList<FakeInjection> polls;
        // Fake second of each expected poll. Waits after failures in a row grow by two seconds: 2,
        // 4, 6, 8 and 10 give polls at 0, 2, 6, 12, 20 and 30, and a sixth failure is final. A
        // running reply resets this: after failures at 0 and 2 it comes at 6, the next poll
        // follows one second later at 7, and the waits start over with 9, 13, 19, 27 and 37.
        QList<int> seconds;
        Outcome outcome;
        // Compared only when the outcome is refused.
        int status = 0;
    } cases[] = {
        {"five 503 then the job", QList<FakeInjection>(5, status(503)), {0, 2, 6, 12, 20, 30}, Outcome::succeeded},
        {"a sixth 503 reaches the caller", QList<FakeInjection>(6, status(503)), {0, 2, 6, 12, 20, 30}, Outcome::refused, 503},
        {"429, 408 and a broken reply are retried",
         {status(429), status(408), FakeInjection{.status = 200, .body = "not json"}}, {0, 2, 6, 12}, Outcome::succeeded},
        {"running resets the count",
         QList<FakeInjection>{status(503), status(503), status(200, running), status(503), status(503), status(503), status(503),
                              status(503)},
         {0, 2, 6, 7, 9, 13, 19, 27, 37}, Outcome::succeeded},
        {"404 at the first poll", {status(404)}, {0}, Outcome::refused, 404},
        {"an unknown state", {status(200, Json{{"state", "paused"}})}, {0}, Outcome::invalidState},
        {"a reply without a state", {status(200, Json{{"id", "job"}})}, {0}, Outcome::typeError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const FakeInjection& poll : c.polls)
            fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("buildStatus"), poll);
        // The case name doubles as the instruction, so each case is a different edit and cannot
        // pick up the key of an earlier one.
        auto edit = drive(service->edit(kApp, QString::fromUtf8(c.name)));
        ASSERT_TRUE(edit->done);
        // Matching times also show that the scripted replies were all used up, so none spills into
        // the next case.
        EXPECT_EQ(pollSeconds, c.seconds);
        try {
            if (edit->error)
                std::rethrow_exception(edit->error);
            // Reached only when nothing was thrown; a failure jumps to the handler for its type,
            // which checks that the case expected it.
            EXPECT_EQ(c.outcome, Outcome::succeeded);
        } catch (const CustomerApiException& refused) {
            EXPECT_EQ(c.outcome, Outcome::refused);
            EXPECT_EQ(refused.statusCode(), c.status);
        } catch (const FormatError& broken) {
            EXPECT_EQ(c.outcome, Outcome::invalidState);
            EXPECT_EQ(broken.message(), u"Invalid build state");
        } catch (const CustomerTypeError&) {
            EXPECT_EQ(c.outcome, Outcome::typeError);
        } catch (...) {
            ADD_FAILURE() << failureText(edit->error).toStdString();
        }
        if (c.outcome == Outcome::succeeded) {
            EXPECT_EQ(service->activeJobId(), std::nullopt);
        } else {
            // The job goes on at the service; a cancel reaches it and clears the memory.
            EXPECT_TRUE(service->activeJobId());
            runTask(service->cancelBuild());
        }
    }
}

TEST_F(BuildCallsTest, AJobPastTheDeadlineTimesOutAndStaysCancellable)
{
    // Far more steps than the run can poll, so only the deadline can end the call.
    fake->setBuildSteps(1'000'000);
    // The limit of 1900 seconds lies beyond the expected last poll at 1800. The call must
    // therefore stop by itself, not because drive gave up.
    auto edit = drive(service->edit(kApp, QStringLiteral("오래 걸리는 일")), 1900);
    ASSERT_TRUE(edit->done);
    ASSERT_TRUE(edit->error);
    try {
        std::rethrow_exception(edit->error);
    } catch (const CustomerRequestTimeout&) {
    } catch (...) {
        ADD_FAILURE() << failureText(edit->error).toStdString();
    }
    EXPECT_EQ(pollSeconds.back(), 1800);
    ASSERT_TRUE(service->activeJobId());
    const QString job = *service->activeJobId();
    // Timing out says nothing about the job, which still runs at the server. Id and key both stay,
    // so that a cancel can still name the job.
    EXPECT_TRUE(service->lastRequestKey());
    EXPECT_EQ(fake->buildJob(job)->value("state", std::string()), "running");

    runTask(service->cancelBuild());
    ASSERT_EQ(sent("cancelBuild").size(), 1);
    EXPECT_EQ(sent("cancelBuild").front(), Json({{"jobId", toStd(job)}}));
    EXPECT_EQ(fake->buildJob(job)->value("state", std::string()), "cancelled");
    EXPECT_EQ(service->activeJobId(), std::nullopt);
    EXPECT_EQ(service->lastRequestKey(), std::nullopt);
}

TEST_F(BuildCallsTest, ACancelEndsTheFollowedJob)
{
    fake->setBuildSteps(100);
    auto edit = startTask(service->edit(kApp, QStringLiteral("멈출 일")));
    tick(3s);
    ASSERT_FALSE(edit->done);
    // Copied before the cancel, which clears the service's own record of the id.
    const QString job = *service->activeJobId();
    runTask(service->cancelBuild());
    EXPECT_EQ(service->buildCancelGeneration(), 1u);
    // A running job is polled once a second, so one more second is enough for the waiting edit to
    // notice the cancel and fail.
    tick(1s);
    ASSERT_TRUE(edit->done);
    ASSERT_TRUE(edit->error);
    EXPECT_THROW(std::rethrow_exception(edit->error), CustomerBuildCancelled);
    EXPECT_EQ(fake->buildJob(job)->value("state", std::string()), "cancelled");
}

TEST_F(BuildCallsTest, ACancelDuringTheSubmitCancelsTheNewJob)
{
    // The submit stays unanswered for five seconds, which leaves a window where a build is under
    // way but its job id is unknown.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("edit"), FakeInjection{.delay = 5s});
    auto edit = startTask(service->edit(kApp, QStringLiteral("곧 멈출 일")));
    settle();
    // No job id yet: nothing to send, but the submit learns of the cancel.
    runTask(service->cancelBuild());
    EXPECT_TRUE(sent("cancelBuild").isEmpty());
    tick(5s);
    ASSERT_TRUE(edit->done);
    ASSERT_TRUE(edit->error);
    EXPECT_THROW(std::rethrow_exception(edit->error), CustomerBuildCancelled);
    // The cancel went out once the late reply brought the id. The job's text proves that it hit
    // this edit, and the lack of status polls that the job was never followed.
    ASSERT_EQ(sent("cancelBuild").size(), 1);
    const QString job = fromStd(sent("cancelBuild").front().value("jobId", std::string()));
    EXPECT_EQ(fake->buildJob(job)->value("text", std::string()), "곧 멈출 일");
    EXPECT_EQ(fake->buildJob(job)->value("state", std::string()), "cancelled");
    EXPECT_TRUE(sent("buildStatus").isEmpty());
}

TEST_F(BuildCallsTest, ACancelForAJobThatEndedMeanwhileChangesNothing)
{
    // With two steps the job is still running at second 0, when the cancel is sent, and done at
    // second 1, while the reply to the cancel is held until second 3.
    fake->setBuildSteps(2);
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("cancelBuild"), FakeInjection{.delay = 3s});
    auto edit = startTask(service->edit(kApp, QStringLiteral("금방 끝날 일")));
    settle();
    ASSERT_TRUE(service->activeJobId());
    // The service comes in as a parameter, not a capture: the lambda object dies at the end of
    // this statement, while the coroutine goes on and would be left with a dangling capture.
    auto cancel = startTask([](CustomerServerService& s) -> QCoro::Task<bool> {
        co_await s.cancelBuild();
        co_return true;
    }(*service));
    settle();
    tick(1s);
    ASSERT_TRUE(edit->done);
    EXPECT_FALSE(edit->error) << failureText(edit->error).toStdString();
    ASSERT_FALSE(cancel->done);
    tick(2s);
    ASSERT_TRUE(cancel->done);
    EXPECT_FALSE(cancel->error);
    // A cancel that came too late must not raise the count, or a later build could be mistaken for
    // a cancelled one.
    EXPECT_EQ(service->buildCancelGeneration(), 0u);
    // The next build is not taken for cancelled.
    auto next = drive(service->edit(kApp, QStringLiteral("다음 일")));
    EXPECT_FALSE(next->error) << failureText(next->error).toStdString();
}

TEST_F(BuildCallsTest, AFailedJobPassesItsCodeAndReportsAiLimits)
{
    const struct {
        const char* code;
        // How many times the AI limit must be reported: once for the four limit codes, not at all
        // for an ordinary failure.
        int reports;
        bool tokenLimit;
    } cases[] = {
        {"ai_company_limit", 1, false},
        {"ai_credit_limit", 1, false},
        {"ai_allowance_unfunded", 1, false},
        {"ai_token_limit", 1, true},
        {"GENERATION_TIMEOUT", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The counter belongs to the fixture and would otherwise add up across the cases.
        aiLimits = 0;
        fake->failNextBuild(userId, QString::fromLatin1(c.code));
        auto edit = drive(service->edit(kApp, QString::fromLatin1(c.code)));
        ASSERT_TRUE(edit->done);
        EXPECT_EQ(aiLimits, c.reports);
        ASSERT_TRUE(edit->error);
        try {
            std::rethrow_exception(edit->error);
        } catch (const CustomerAiTokenLimit&) {
            // The token limit has an exception type of its own; the other four codes arrive
            // unchanged inside CustomerBuildFailed.
            EXPECT_TRUE(c.tokenLimit);
        } catch (const CustomerBuildFailed& failed) {
            EXPECT_FALSE(c.tokenLimit);
            EXPECT_EQ(failed.code(), QString::fromLatin1(c.code));
        } catch (...) {
            ADD_FAILURE() << failureText(edit->error).toStdString();
        }
        // Unlike a timeout or a refused poll, a failed job has truly ended, so nothing is left to
        // cancel or to retry.
        EXPECT_EQ(service->activeJobId(), std::nullopt);
        EXPECT_EQ(service->lastRequestKey(), std::nullopt);
    }
    // A failed job leaves the app as it was.
    EXPECT_EQ(runTask(service->snapshot()).projects.front().revisions.size(), 1);
}

TEST_F(BuildCallsTest, StartingFromTheBaseAppRepeatsItsKeyOnlyForARetry)
{
    breakNext("startFromBase");
    failOnce(service->startFromBase());
    const QString first = lastKey("startFromBase");
    const CustomerSnapshot started = runTask(service->startFromBase());
    EXPECT_EQ(lastKey("startFromBase"), first);
    // app-1 plus one new app. The lost request and its retry shared a key, so they made one app
    // between them; the next call has a new key and brings the total to three.
    ASSERT_EQ(started.projects.size(), 2);
    EXPECT_TRUE(started.projects.back().isUntouchedBase());
    EXPECT_TRUE(started.projects.back().previewUrl);
    const CustomerSnapshot second = runTask(service->startFromBase());
    EXPECT_NE(lastKey("startFromBase"), first);
    EXPECT_EQ(second.projects.size(), 3);
}

TEST_F(BuildCallsTest, RequestsCarryTheirMembersInOrder)
{
    // Joins the member names in the order in which the body holds them. This needs a Json type
    // that keeps insertion order; one that sorts its keys would put instruction before projectId.
    const auto keys = [](const Json& body) {
        QStringList names;
        for (const auto& [key, value] : body.items())
            names << fromStd(key);
        return names.join(u',');
    };
    // Puts the account again, now with the conversation c-1 that the calls below refer to.
    fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"},
                          {"projects", Json::array({customerTestApp("app-1", "예시 앱")})},
                          {"conversations", Json{{"app-1", Json::array({Json{{"id", "c-1"}, {"title", "대화"},
                                                                              {"createdAt", "2026-01-05T03:00:00.000Z"},
                                                                              {"updatedAt", "2026-01-05T03:00:00.000Z"},
                                                                              {"pinned", false}, {"active", false},
                                                                              {"messages", Json::array()}}})}}}});
    drive(service->extraEdit(kApp, QStringLiteral("크레딧으로"), QStringLiteral("offer-1"), 7));
    EXPECT_EQ(keys(sent("extraEdit").back()), u"projectId,instruction,offerId,maxCredits,requestKey");
    EXPECT_TRUE(sent("extraEdit").back()["maxCredits"].is_number_integer());
    // An offer decides the method: with one, a conversation edit goes out as extraEdit, without
    // one as a plain edit that leaves out both credit members.
    drive(service->editConversation(kApp, QStringLiteral("c-1"), QStringLiteral("대화로"), QStringLiteral("offer-1"), 9));
    EXPECT_EQ(keys(sent("extraEdit").back()), u"projectId,instruction,conversationId,offerId,maxCredits,requestKey");
    drive(service->editConversation(kApp, QStringLiteral("c-1"), QStringLiteral("그냥"), std::nullopt, std::nullopt));
    EXPECT_EQ(keys(sent("edit").back()), u"projectId,instruction,conversationId,requestKey");
    drive(service->customizeConversation(kApp, QStringLiteral("c-1"), QStringLiteral("카페예요")));
    EXPECT_EQ(keys(sent("customize").back()), u"projectId,description,conversationId,requestKey");

    // Counts requests of every method, so that a stray call of another kind would show as well.
    const int before = int(fake->requests().size());
    try {
        // An offer without a maximum is refused in the client, before credits could be spent
        // without a limit.
        runTask(service->editConversation(kApp, QStringLiteral("c-1"), QStringLiteral("한도 없이"), QStringLiteral("offer-1"),
                                          std::nullopt));
        ADD_FAILURE() << "no failure";
    } catch (const InvalidArgumentError& refused) {
        EXPECT_TRUE(refused.text().contains(u"Missing credit maximum")) << refused.text().toStdString();
    }
    EXPECT_EQ(fake->requests().size(), before) << "sent nothing";
}

TEST_F(BuildCallsTest, ASubmitReplyWithoutAnIdKeepsTheKey)
{
    // The reply reports success, but its id is a number where text is required.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("edit"),
                     FakeInjection{.status = 200, .body = dumpJson(Json{{"id", 12}})});
    auto edit = drive(service->edit(kApp, QStringLiteral("번호만")));
    ASSERT_TRUE(edit->error);
    EXPECT_THROW(std::rethrow_exception(edit->error), CustomerTypeError);
    // The server may have accepted the job although its id could not be read. Keeping the key lets
    // the same edit be sent again as a repeat, while no active job is recorded because there is no
    // id to follow.
    EXPECT_EQ(service->lastRequestKey(), lastKey("edit"));
    EXPECT_EQ(service->activeJobId(), std::nullopt);
}

TEST_F(BuildCallsTest, SourceFilesMustAllBeTexts)
{
    const QMap<QString, QString> files = runTask(service->sourceFiles(kApp, QStringLiteral("app-1-rev-1")));
    EXPECT_TRUE(files.value(QStringLiteral("README.md")).contains(u"예시 앱"));
    // One number among the values must fail the whole call. Returning just the readable files
    // would pass off a partial source tree as complete.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("sourceFiles"),
                     FakeInjection{.status = 200, .body = dumpJson(Json{{"README.md", "# 앱"}, {"lib/main.dart", 3}})});
    EXPECT_THROW(runTask(service->sourceFiles(kApp, QStringLiteral("app-1-rev-1"))), CustomerTypeError);
}

} // namespace
} // namespace varnel::customer_app::testing
