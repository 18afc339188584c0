#include "projects_app/operational_logs/cloud_watch_log_reader.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "projects_app/testing/cloud_logs_world.h"
#include "projects_app/testing/hosted_git_world.h"
#include "projects_app/tests/operational_logs/log_fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace log_reader_test {

using namespace std::chrono_literals;
using log_fixtures::kFromMs;
using testing::CloudLogsWorld;
using testing::HostedGitWorld;
using testing::StandInAnswer;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using Kind = OperationalLogFailureKind;

// The command lines are compared as whole lists, so the order here counts as much as the words.
// Both calls carry these options straight after the endpoint, and the log call adds its JSON input
// behind them.
const QStringList kCommonOptions{"--output", "json", "--color", "off", "--no-paginate", "--no-cli-pager", "--no-cli-auto-prompt",
                                 "--cli-connect-timeout", "3", "--cli-read-timeout", "8"};

// `count` events a millisecond apart, ids "<tag>0", "<tag>1", ...
Json events(int count, const QString& tag = QStringLiteral("e"), qint64 firstMs = kFromMs + 1)
{
    // Times wrap after 1000 events, so event 1000 would share its millisecond with event 0 while
    // its id stays distinct. This keeps even a long list inside the one-hour window.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(CloudLogsWorld::event(tag + QString::number(i), firstMs + i % 1000, QStringLiteral("line ") + QString::number(i)));
    return list;
}

class CloudWatchLogReaderTest : public ::testing::Test {
protected:
    // Dereferences `clock` and `timers` at this moment: swapping the pointers later does not reach
    // a reader that already exists. Without a prefix the connection covers the whole log group,
    // and `withAws` false gives a launcher that finds no tool.
    std::unique_ptr<CloudWatchLogReader> reader(std::optional<QString> prefix = std::nullopt, bool withAws = true)
    {
        return std::make_unique<CloudWatchLogReader>(log_fixtures::connection(std::move(prefix)), HostedGitWorld::launcher(home.path(), withAws),
                                                     gate(), OperationalLogEndpointDomains{}, *clock, *timers);
    }

    // Counts its checks; fails from the `refuseFrom`-th one on with `refusal`.
    CloudWatchLogReader::Gate gate()
    {
        // The body is a coroutine because of its `co_return`, so the rethrown refusal is stored in
        // the task and reaches the reader where it awaits the gate.
        return [this]() -> QCoro::Task<void> {
            // Counted before the callback runs, so `onCheck` sees 1 for the first check. The
            // callback also comes before the refusal and so sees the refused check too.
            ++gateChecks;
            if (onCheck)
                onCheck(gateChecks);
            // A threshold, not a single check: with 2, check 1 passes and checks 2, 3 and later
            // are refused.
            if (refuseFrom && gateChecks >= *refuseFrom)
                std::rethrow_exception(refusal);
            co_return;
        };
    }

    // Gives nullopt when the read succeeds. Exceptions other than OperationalLogFailure pass
    // through and fail the test, so a gate's StateError has to be translated by the reader to be
    // counted here.
    std::optional<Kind> failureOfRead(CloudWatchLogReader& logs)
    {
        return log_fixtures::logFailureOf([&] { runTask(logs.read(log_fixtures::query())); });
    }

    // The temporary reader lives until the end of the full expression, so it is still there while
    // `runTask` drives the read to its end.
    OperationalLogBatch readAll(std::optional<QString> prefix = std::nullopt) { return runTask(reader(std::move(prefix))->read(log_fixtures::query())); }

    // Declaration order matters: `transport` is built from the folder's path and `cloud` from
    // `transport`, and they are destroyed in reverse.
    QTemporaryDir home;
    HostedGitWorld transport{home.path()};
    CloudLogsWorld cloud{transport};
    // Pointers rather than references, so that a test can put a FakeTime in place of the real
    // clock and timers.
    Clock* clock = &SystemClock::instance();
    TimerSource* timers = &RealTimerSource::instance();
    int gateChecks = 0;
    std::function<void(int)> onCheck;
    // Nullopt lets all checks pass.
    std::optional<int> refuseFrom;
    std::exception_ptr refusal = std::make_exception_ptr(StateError(QStringLiteral("not trusted")));
};

TEST_F(CloudWatchLogReaderTest, BothCallsHaveTheExactCommandLine)
{
    // A page is stored under the token that asks for it; nullopt is the first request, which
    // carries none.
    cloud.putPage(std::nullopt, CloudLogsWorld::page(events(2)));
    const OperationalLogBatch batch = readAll(QStringLiteral("api/"));

    ASSERT_EQ(cloud.calls().size(), 2);
    EXPECT_EQ(cloud.calls().at(0).arguments, (QStringList{"sts", "get-caller-identity", "--profile", "dev", "--region", "us-east-1",
                                                          "--endpoint-url", "https://sts.us-east-1.amazonaws.com"} +
                                              kCommonOptions));
    // The query starts at 09:00:00.000700, and the 700 microseconds are dropped: startTime is
    // 1741078800000, and endTime is 3600000 more. The text is compared as a whole, so key order
    // counts, and a first request has no nextToken key at all.
    const QString input = QStringLiteral(
        R"({"logGroupIdentifier":"arn:aws:logs:us-east-1:123456789012:log-group:/shop/production","startTime":1741078800000,)"
        R"("endTime":1741082400000,"startFromHead":false,"limit":200,"logStreamNamePrefix":"api/"})");
    EXPECT_EQ(cloud.calls().at(1).arguments, (QStringList{"logs", "filter-log-events", "--profile", "dev", "--region", "us-east-1",
                                                          "--endpoint-url", "https://logs.us-east-1.amazonaws.com"} +
                                              kCommonOptions + QStringList{"--cli-input-json", input}));
    EXPECT_EQ(batch.callerArn, u"arn:aws:iam::123456789012:user/dev");
    EXPECT_EQ(batch.pagesFetched, 1);
    EXPECT_FALSE(batch.hasMore);
    EXPECT_EQ(batch.events.size(), 2);
    EXPECT_EQ(batch.query, log_fixtures::query());
    // Before and after each call, and once at the end.
    EXPECT_EQ(gateChecks, 5);
}

// The account and partition must match those in the log group's ARN, here 123456789012 and `aws`,
// both in the Account field and inside the Arn. The checks happen between the two calls, so a
// wrong identity costs one `sts` call and nothing more.
TEST_F(CloudWatchLogReaderTest, AnIdentityOfAnotherAccountOrPartitionIsDeniedBeforeAnyLogCall)
{
    // The numeric account has the right digits but is not a string. The long Arn has a start of 31
    // characters, and 31 + 2018 = 2049.
    const struct {
        const char* what;
        Json identity;
    } cases[] = {
        {"another account", Json{{"Account", "210987654321"}, {"Arn", "arn:aws:iam::210987654321:user/dev"}}},
        {"another partition", Json{{"Account", "123456789012"}, {"Arn", "arn:aws-cn:iam::123456789012:user/dev"}}},
        {"an Arn of another account", Json{{"Account", "123456789012"}, {"Arn", "arn:aws:sts::210987654321:assumed-role/r/s"}}},
        {"a numeric account", Json{{"Account", 123456789012}, {"Arn", "arn:aws:iam::123456789012:user/dev"}}},
        {"no Arn", Json{{"Account", "123456789012"}}},
        {"an Arn ending in a line feed", Json{{"Account", "123456789012"}, {"Arn", "arn:aws:iam::123456789012:user/dev\n"}}},
        {"an Arn with a space", Json{{"Account", "123456789012"}, {"Arn", "arn:aws:iam::123456789012:user/d v"}}},
        {"an Arn of 2049 characters", Json{{"Account", "123456789012"}, {"Arn", "arn:aws:iam::123456789012:user/" + std::string(2018, 'd')}}},
    };
    // A good page lies ready, so a reader that skipped the identity check would succeed instead of
    // being denied.
    cloud.putPage(std::nullopt, CloudLogsWorld::page(events(1)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cloud.setIdentity(c.identity);
        const int before = int(cloud.calls().size());
        EXPECT_EQ(failureOfRead(*reader()), Kind::denied);
        // An assertion rather than an expectation, because the next line takes the last call and
        // needs one to exist.
        ASSERT_EQ(cloud.calls().size(), before + 1);
        EXPECT_EQ(cloud.calls().back().service, u"sts");
    }
    // The counterpart to the refusals: an assumed role comes from `sts` rather than `iam`, and its
    // session name may hold `@` and `=`.
    cloud.setIdentity(Json{{"Account", "123456789012"}, {"Arn", "arn:aws:sts::123456789012:assumed-role/deploy/session@x=y"}});
    EXPECT_EQ(readAll().callerArn, u"arn:aws:sts::123456789012:assumed-role/deploy/session@x=y");
}

TEST_F(CloudWatchLogReaderTest, APageHoldsAtMostTwoHundredEvents)
{
    // One event over the page limit fails the read; the surplus is not cut off. The same key is
    // then filled again with 200 events, which pass.
    cloud.putPage(std::nullopt, CloudLogsWorld::page(events(201)));
    EXPECT_EQ(failureOfRead(*reader()), Kind::invalid);
    cloud.putPage(std::nullopt, CloudLogsWorld::page(events(200)));
    EXPECT_EQ(readAll().events.size(), 200);
    // An empty token is refused and does not count as the end of the pages, which is a missing
    // token. The other shapes are events that are no list, no events at all, an event that is a
    // number, a token that is a number and a token of 16385 characters.
    for (const Json& broken : {Json{{"events", Json::object()}}, Json::object(), Json{{"events", Json::array({1})}},
                               CloudLogsWorld::page(events(1), QString()), Json{{"events", Json::array()}, {"nextToken", 7}},
                               CloudLogsWorld::page(events(1), QString(16385, u't'))}) {
        cloud.putPage(std::nullopt, broken);
        // Cut to 80 bytes because the page with the long token would otherwise flood the failure
        // message.
        EXPECT_EQ(failureOfRead(*reader()), Kind::invalid) << dumpJson(broken).left(80).toStdString();
    }
}

// Three things end the paging: a page without a token, a token that was already used, and the
// tenth page. After the last two `hasMore` is true, because the service still offered a token.
TEST_F(CloudWatchLogReaderTest, PagingFollowsTokensUntilTheyEndRepeatOrTenPagesAreRead)
{
    // In the repeated case the first page gives t1, and the page asked for with t1 gives t1 again,
    // so the read stops after 2 pages instead of looping. In the long case page 10 offers t10,
    // which is not asked for.
    const struct {
        const char* what;
        // Page i carries the token of this list's entry i (an empty text: none).
        QStringList tokens;
        int pages;
        bool hasMore;
    } cases[] = {
        {"two pages", {"t1", ""}, 2, false},
        {"the same token twice", {"t1", "t1"}, 2, true},
        {"ten pages with tokens", {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<QString> asked;
        for (qsizetype i = 0; i < c.tokens.size(); ++i) {
            const std::optional<QString> next = c.tokens.at(i).isEmpty() ? std::nullopt : std::optional(c.tokens.at(i));
            // The page number goes into the ids, as in "p0-0" and "p1-0". Without it the pages
            // would repeat each other's ids, and the count of 3 per page would not hold.
            cloud.putPage(asked, CloudLogsWorld::page(events(3, QStringLiteral("p%1-").arg(i)), next));
            asked = next;
        }
        const qsizetype before = cloud.calls().size();
        const OperationalLogBatch batch = readAll();
        EXPECT_EQ(batch.pagesFetched, c.pages);
        EXPECT_EQ(batch.hasMore, c.hasMore);
        EXPECT_EQ(batch.events.size(), 3 * c.pages);
        // Drops the calls of earlier cases. What remains is the identity call at 0, the first log
        // call at 1, and the call for page `page` at 1 + page, carrying the token that the page
        // before it returned.
        const QList<testing::CloudLogsCall> calls = cloud.calls().mid(before);
        ASSERT_EQ(calls.size(), 1 + c.pages);
        EXPECT_EQ(calls.at(1).nextToken(), std::nullopt);
        for (int page = 1; page < c.pages; ++page)
            EXPECT_EQ(calls.at(1 + page).nextToken(), c.tokens.at(page - 1));
    }
}

TEST_F(CloudWatchLogReaderTest, TenFullPagesHoldTwoThousandEventsAndSayWhetherMoreRemain)
{
    for (const bool lastHasToken : {false, true}) {
        SCOPED_TRACE(lastHasToken);
        std::optional<QString> asked;
        for (int i = 0; i < 10; ++i) {
            // For i = 9 the token exists only in the second round. Both rounds therefore return
            // the same 2000 events, and `hasMore` alone tells them apart.
            const std::optional<QString> next = i < 9 || lastHasToken ? std::optional(QStringLiteral("t%1").arg(i + 1)) : std::nullopt;
            cloud.putPage(asked, CloudLogsWorld::page(events(200, QStringLiteral("p%1-").arg(i)), next));
            asked = next;
        }
        const OperationalLogBatch batch = readAll();
        EXPECT_EQ(batch.events.size(), CloudWatchLogReader::kMaxEvents);
        EXPECT_EQ(batch.pagesFetched, 10);
        EXPECT_EQ(batch.hasMore, lastHasToken);
    }
}

TEST_F(CloudWatchLogReaderTest, ARepeatedIdMustRepeatItsEventAndKeepsItsFirstPlace)
{
    // e0 is at kFromMs + 1 and e1 at kFromMs + 2. The second page repeats e0 unchanged and adds e9
    // at e0's time, so the batch has three events, not four.
    Json first = events(2);
    Json second = Json::array({first.at(0), CloudLogsWorld::event(QStringLiteral("e9"), kFromMs + 1, QStringLiteral("same time"))});
    cloud.putPage(std::nullopt, CloudLogsWorld::page(first, QStringLiteral("t1")));
    cloud.putPage(QStringLiteral("t1"), CloudLogsWorld::page(second));
    const OperationalLogBatch batch = readAll();
    QStringList ids;
    for (const OperationalLogEvent& event : batch.events)
        ids.append(event.eventId());
    // e0 and e9 share their time and ingestion time, so they stay in the order first seen.
    EXPECT_EQ(ids, (QStringList{"e1", "e0", "e9"}));

    // Same id, other text: the reader cannot tell which one holds, so the read fails. The first
    // page is still in place and supplies the original e0.
    Json changed = first.at(0);
    changed["message"] = "another text";
    cloud.putPage(QStringLiteral("t1"), CloudLogsWorld::page(Json::array({changed})));
    EXPECT_EQ(failureOfRead(*reader()), Kind::invalid);
}

TEST_F(CloudWatchLogReaderTest, EventsComeNewestFirstWithTiesByIngestionTime)
{
    // Given out of order on purpose. a and c share a time, and c was ingested 5 ms later, so c
    // goes first. d lies exactly on kFromMs and is accepted, although the query starts 700
    // microseconds into that millisecond.
    cloud.putPage(std::nullopt, CloudLogsWorld::page(Json::array({
                                    CloudLogsWorld::event(QStringLiteral("a"), kFromMs + 10, QStringLiteral("a"), QStringLiteral("api/1"), kFromMs + 20),
                                    CloudLogsWorld::event(QStringLiteral("b"), kFromMs + 30, QStringLiteral("b"), QStringLiteral("api/1"), kFromMs + 31),
                                    CloudLogsWorld::event(QStringLiteral("c"), kFromMs + 10, QStringLiteral("c"), QStringLiteral("api/1"), kFromMs + 25),
                                    CloudLogsWorld::event(QStringLiteral("d"), kFromMs, QStringLiteral("d"), QStringLiteral("api/1"), kFromMs + 1),
                                })));
    QStringList ids;
    // `events` is a data member, so the loop keeps the whole returned batch alive. With a getter
    // that returned a reference, the batch could be gone before the first round.
    for (const OperationalLogEvent& event : readAll().events)
        ids.append(event.eventId());
    EXPECT_EQ(ids, (QStringList{"b", "c", "a", "d"}));
}

TEST_F(CloudWatchLogReaderTest, AnEventThatBreaksARuleFailsTheWholeRead)
{
    // The window cases miss by one millisecond on either side. The prefix case shows that the
    // reader checks stream names itself and does not rely on the service's filter.
    const struct {
        const char* what;
        Json event;
    } cases[] = {
        {"a stream outside the prefix", CloudLogsWorld::event(QStringLiteral("x"), kFromMs + 1, QStringLiteral("m"), QStringLiteral("worker/1"))},
        {"before the window", CloudLogsWorld::event(QStringLiteral("x"), kFromMs - 1, QStringLiteral("m"))},
        {"after the window", CloudLogsWorld::event(QStringLiteral("x"), log_fixtures::kUntilMs + 1, QStringLiteral("m"))},
    };
    for (const auto& c : cases) {
        // A good event comes first, so a reader that merely dropped the bad one would return a
        // batch and fail this test.
        cloud.putPage(std::nullopt, CloudLogsWorld::page(Json::array({CloudLogsWorld::event(QStringLiteral("ok"), kFromMs + 2, QStringLiteral("m")), c.event})));
        EXPECT_EQ(failureOfRead(*reader(QStringLiteral("api/"))), Kind::invalid) << c.what;
    }
}

// The kind of a failed call is read from the tool's diagnostics, while size and form are judged on
// its output. All answers here are given to the identity call, even the one whose text names
// FilterLogEvents, because the text decides and not the call.
TEST_F(CloudWatchLogReaderTest, TheToolsEndingsHaveTheirKinds)
{
    const Json identity{{"Account", "123456789012"}, {"Arn", "arn:aws:iam::123456789012:user/dev"}, {"Pad", ""}};
    const QByteArray bare = dumpJson(identity);
    QByteArray full = bare;
    // `Pad` is the last key, so the text ends in `""}` and size - 2 lies between its quotes.
    // Filling in kOutputLimit - bare.size() bytes makes the answer exactly the limit long and
    // still valid JSON.
    full.insert(full.size() - 2, QByteArray(CloudWatchLogReader::kOutputLimit - bare.size(), 'x'));
    // The extra byte is a space, which JSON allows at the end, so only the size can refuse it. Too
    // long diagnostics fail a call even when its output is good. Matching is by exact case:
    // "expiredtoken" is not recognised and falls to `unavailable`.
    const struct {
        const char* what;
        StandInAnswer answer;
        // Nullopt means that the read must succeed.
        std::optional<Kind> kind;
        bool versionTwo = false;
    } cases[] = {
        {"an answer of the limit", {.output = full}, std::nullopt},
        {"one byte more", {.output = full + ' '}, Kind::invalid},
        {"diagnostics one byte past the limit", {.output = bare, .diagnostics = QByteArray(CloudWatchLogReader::kDiagnosticsLimit + 1, 'w')}, Kind::invalid},
        {"an expired token", {.diagnostics = "An error occurred (ExpiredToken) when calling the GetCallerIdentity operation", .exitCode = 255},
         Kind::authentication},
        {"an expired sign-in session", {.diagnostics = "Error when retrieving token from SSO: Token has expired", .exitCode = 255},
         Kind::authentication},
        {"no credentials", {.diagnostics = "Unable to locate credentials. You can configure credentials by running \"aws configure\".", .exitCode = 253},
         Kind::authentication},
        {"access denied", {.diagnostics = "An error occurred (AccessDeniedException) when calling the FilterLogEvents operation", .exitCode = 254},
         Kind::denied},
        // The first word that matches decides.
        {"unauthorized before credentials", {.diagnostics = "UnauthorizedOperation: credentials lack rights", .exitCode = 254}, Kind::denied},
        {"a refused connection", {.diagnostics = "Could not connect to the endpoint URL", .exitCode = 255}, Kind::unavailable},
        {"words in another case", {.diagnostics = "expiredtoken accessdenied", .exitCode = 255}, Kind::unavailable},
        {"version 1 of the tool", {.diagnostics = "\nUnknown options: --no-cli-pager, --no-cli-auto-prompt\n", .exitCode = 255}, Kind::unavailable, true},
        {"not JSON", {.output = "Account: 123456789012"}, Kind::unavailable},
        {"a JSON list", {.output = "[]"}, Kind::unavailable},
        {"not UTF-8", {.output = "{\"Account\":\"\xff\"}"}, Kind::unavailable},
    };
    // Needed by the case that gets past the identity call and goes on to fetch events.
    cloud.putPage(std::nullopt, CloudLogsWorld::page(events(1)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cloud.answer(QStringLiteral("sts"), c.answer);
        try {
            runTask(reader()->read(log_fixtures::query()));
            // Reached only when nothing was thrown, so a case that expected a failure is caught
            // here.
            EXPECT_EQ(c.kind, std::nullopt);
        } catch (const OperationalLogFailure& failure) {
            EXPECT_EQ(failure.kind(), c.kind);
            EXPECT_EQ(failure.needsVersionTwo(), c.versionTwo);
            EXPECT_FALSE(failure.isToolMissing());
        }
    }
    // Holds for all the endings above, including the answers refused for their size: no connection
    // may stay open behind a finished read.
    EXPECT_TRUE(pumpUntil([&] { return transport.openConnections() == 0; }));
}

TEST_F(CloudWatchLogReaderTest, AMissingToolIsUnavailableAndSaysSo)
{
    // Caught by hand because the helper returns only the kind, and `unavailable` alone does not
    // tell a missing tool from one that failed.
    try {
        runTask(reader(std::nullopt, /*withAws=*/false)->read(log_fixtures::query()));
        FAIL() << "the read succeeded";
    } catch (const OperationalLogFailure& failure) {
        EXPECT_EQ(failure.kind(), Kind::unavailable);
        EXPECT_TRUE(failure.isToolMissing());
    }
}

// The time limit covers the read as a whole and does not start again with each call. 20 s pass
// before the log call and 9 s during it, 29 in all, and the tool still runs; one more second makes
// 30 and ends the read.
TEST_F(CloudWatchLogReaderTest, OneBudgetServesTheWholeRead)
{
    FakeTime time;
    clock = &time;
    timers = &time;
    // This answer does not end by itself, so only the budget can stop the log call.
    cloud.answer(QStringLiteral("logs"), {.untilKilled = true});
    // The identity call is quick, but 20 seconds pass before the log call begins.
    onCheck = [&](int check) {
        // Checks 1 and 2 surround the identity call, so check 3 is the one just before the log
        // call.
        if (check == 3)
            time.advance(20s);
    };
    const auto logs = reader();
    QCoro::Task<OperationalLogBatch> pending = logs->read(log_fixtures::query());
    // Time may move on only once the log call is running; the second recorded call shows that the
    // 20 seconds have been spent.
    ASSERT_TRUE(pumpUntil([&] { return transport.openConnections() == 1 && cloud.calls().size() == 2; }));
    time.advance(9s);
    // Gives a timer that fired too early the chance to act before the connection is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(transport.openConnections(), 1);
    time.advance(1s);
    EXPECT_EQ(log_fixtures::logFailureOf([&] { runTask(std::move(pending)); }), Kind::unavailable);
    EXPECT_TRUE(pumpUntil([&] { return transport.openConnections() == 0; }));
}

TEST_F(CloudWatchLogReaderTest, CloseKillsTheRunningToolAndTheReadIsCancelled)
{
    cloud.answer(QStringLiteral("sts"), {.untilKilled = true});
    const auto logs = reader();
    QCoro::Task<OperationalLogBatch> pending = logs->read(log_fixtures::query());
    ASSERT_TRUE(pumpUntil([&] { return transport.openConnections() == 1 && cloud.calls().size() == 1; }));
    // One read at a time.
    EXPECT_EQ(failureOfRead(*logs), Kind::cancelled);
    logs->close();
    EXPECT_EQ(log_fixtures::logFailureOf([&] { runTask(std::move(pending)); }), Kind::cancelled);
    EXPECT_TRUE(pumpUntil([&] { return transport.openConnections() == 0; }));
    // Closing is final: the same reader refuses later reads too. The count of 1 below shows that
    // neither refused read started a tool.
    EXPECT_EQ(failureOfRead(*logs), Kind::cancelled);
    EXPECT_EQ(cloud.calls().size(), 1);
}

// With one page the checks are 1 and 2 around the identity call, 3 and 4 around the log call, and
// 5 at the end. Refusing at 1 leaves no call made, at 2 one, and at 5 both are made but their
// result is withheld.
TEST_F(CloudWatchLogReaderTest, TheGateStopsTheReadAtEachOfItsChecks)
{
    cloud.putPage(std::nullopt, CloudLogsWorld::page(events(1)));
    // A StateError from the gate becomes `denied`, while an OperationalLogFailure keeps its own
    // kind.
    const struct {
        int refuseFrom;
        std::exception_ptr refusal;
        Kind kind;
        int calls;
    } cases[] = {
        {1, std::make_exception_ptr(StateError(QStringLiteral("offline"))), Kind::denied, 0},
        {1, std::make_exception_ptr(OperationalLogFailure(Kind::cancelled)), Kind::cancelled, 0},
        {2, std::make_exception_ptr(StateError(QStringLiteral("untrusted"))), Kind::denied, 1},
        {5, std::make_exception_ptr(StateError(QStringLiteral("untrusted"))), Kind::denied, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refuseFrom);
        // The fixture is shared by all the cases, so without this reset the second case would
        // begin with a count above its threshold.
        gateChecks = 0;
        refuseFrom = c.refuseFrom;
        refusal = c.refusal;
        const qsizetype before = cloud.calls().size();
        EXPECT_EQ(failureOfRead(*reader()), c.kind);
        EXPECT_EQ(cloud.calls().size() - before, c.calls);
    }
}

} // namespace log_reader_test
} // namespace varnel::projects_app
