/*
 * Checks the feedback board of the fake customer service over HTTP, as an administrator and as an
 * ordinary customer. The fixture starts the service, issues a token for each account and seeds 31
 * issues, whose ids follow the seeding order from 1. Replies carry their flags as text and their
 * nested lists and objects as JSON inside strings, so the tests parse those a second time. Changes
 * are confirmed through a later detail call or by reading the issue straight from the fake.
 */
#include "fake_service/fake_customer_service.h"

#include "base/testing/run_task.h"
#include "customer_app/tests/support/wire_post.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

namespace varnel::fake_service {
namespace {

using customer_app::testing::postJson;
using customer_app::testing::WireReply;
using varnel::testing::runTask;

// The board over 31 issues: the administrator's first, then 30 of a customer's.
class FakeFeedbackBoardTest : public ::testing::Test {
protected:
    FakeFeedbackBoardTest()
    {
        fake.listen(0);
        adminToken = tokenOf(fake.putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"}}));
        customerToken = tokenOf(fake.putAccount(Json{{"email", "customer@example.test"}, {"displayName", "고객"}}));
        // Becomes issue 1. Its 3 votes are a bare count with no voters behind them, so one real
        // vote makes 4 while the voter list holds a single entry.
        Json issues = Json::array({Json{{"title", "관리자 의견"}, {"kind", "bug"}, {"authorEmail", "admin@example.test"}, {"votes", 3},
                                        {"comments", Json::array({Json{{"authorEmail", "customer@example.test"}, {"body", "저도요"}}})}}});
        for (int i = 0; i < 30; ++i)
            issues.push_back(Json{{"title", toStd(QStringLiteral("제안 %1").arg(i))}, {"kind", "improvement"}, {"authorEmail", "customer@example.test"}});
        fake.seed(Json{{"feedbackIssues", issues}});
    }

    // Takes a session directly from the fake, skipping the sign-in flow.
    QString tokenOf(const QString& user) { return fromStd(fake.issueSession(user)["token"].get<std::string>()); }

    WireReply post(const char* method, const Json& body, const QString& token)
    {
        return runTask(postJson(client, fake.baseUrl().resolved(QUrl(QStringLiteral("customerFeedback/") + QLatin1String(method))), body, token));
    }

    Json list(const QString& token, Json changes = Json::object())
    {
        // The list call refuses a request with missing fields, so every filter starts at a neutral
        // value and callers pass just the ones they change.
        Json request{{"kind", ""}, {"status", ""}, {"search", ""}, {"mine", false}, {"newest", false}, {"offset", 0}};
        for (const auto& [key, value] : changes.items())
            request[key] = value;
        return post("list", request, token).json();
    }

    // The value under the key is JSON text, not a nested object, so it needs its own parse.
    static Json decoded(const Json& reply, const char* key) { return parseJson(QByteArray::fromStdString(reply[key].get<std::string>())); }

    FakeCustomerService fake;
    QNetworkAccessManager client;
    QString adminToken;
    QString customerToken;
};

TEST_F(FakeFeedbackBoardTest, ListsPagesOfThirtyWithFlagsAsTexts)
{
    const Json first = list(customerToken);
    EXPECT_EQ(first["isAdmin"], "false");
    EXPECT_EQ(first["hasMore"], "true");
    const Json items = decoded(first, "items");
    ASSERT_EQ(items.size(), 30u);
    // By votes: the administrator's issue with its three votes leads.
    EXPECT_EQ(items[0]["title"], "관리자 의견");
    EXPECT_EQ(items[0]["votes"], 3);
    // The three seeded votes are not the customer's, so the flag is false for this caller.
    EXPECT_EQ(items[0]["voted"], false);

    // 31 issues less the first page of 30 leave one, and nothing follows it.
    const Json second = list(customerToken, Json{{"offset", 30}});
    EXPECT_EQ(second["hasMore"], "false");
    EXPECT_EQ(decoded(second, "items").size(), 1u);
    EXPECT_EQ(list(adminToken)["isAdmin"], "true");

    EXPECT_EQ(decoded(list(customerToken, Json{{"kind", "bug"}}), "items").size(), 1u);
    EXPECT_EQ(decoded(list(adminToken, Json{{"mine", true}}), "items").size(), 1u);
    // The search text is trimmed first. \"제안 2\" then matches number 2 and numbers 20 to 29, which
    // makes 11.
    EXPECT_EQ(decoded(list(customerToken, Json{{"search", " 제안 2"}}), "items").size(), 11u);
    // Newest first puts the last seeded issue, number 29, on top, in place of the one with the
    // most votes.
    EXPECT_EQ(decoded(list(customerToken, Json{{"newest", true}}), "items")[0]["title"], "제안 29");
    EXPECT_EQ(post("list", Json{{"offset", 0}}, customerToken).status, 400);
}

TEST_F(FakeFeedbackBoardTest, VotesCommentsAndStatusChangeTheIssue)
{
    EXPECT_EQ(post("vote", Json{{"issueId", 1}, {"enabled", true}}, customerToken).status, 200);
    // Repeating the vote is accepted but not counted again: 3 seeded votes plus one give the 4
    // below, not 5.
    EXPECT_EQ(post("vote", Json{{"issueId", 1}, {"enabled", true}}, customerToken).status, 200);
    Json detail = post("detail", Json{{"issueId", 1}, {"commentOffset", 0}}, customerToken).json();
    EXPECT_EQ(decoded(detail, "issue")["votes"], 4);
    EXPECT_EQ(decoded(detail, "issue")["voted"], true);
    EXPECT_EQ(decoded(detail, "comments"), Json::array({Json{{"author", "고객"}, {"createdAt", ""}, {"body", "저도요"}}}));
    EXPECT_EQ(detail["hasMore"], "false");
    // Withdrawing the vote empties the voter list, which shows that the seeded votes have no
    // voters attached.
    post("vote", Json{{"issueId", 1}, {"enabled", false}}, customerToken);
    EXPECT_EQ(fake.feedbackIssue(1).value()["voters"], Json::array());

    EXPECT_EQ(post("comment", Json{{"issueId", 1}, {"body", "  "}}, customerToken).status, 400);
    EXPECT_EQ(post("comment", Json{{"issueId", 1}, {"body", "확인했어요"}}, adminToken).status, 200);
    // Offset 1 skips the seeded comment. The blank one was refused and not stored, so the
    // administrator's comment comes first.
    detail = post("detail", Json{{"issueId", 1}, {"commentOffset", 1}}, customerToken).json();
    EXPECT_EQ(decoded(detail, "comments")[0]["body"], "확인했어요");

    // The status itself is valid, so the 403 is due to the caller's role; the administrator's 400
    // below is due to the unknown status.
    EXPECT_EQ(post("setStatus", Json{{"issueId", 1}, {"status", "planned"}}, customerToken).status, 403);
    EXPECT_EQ(post("setStatus", Json{{"issueId", 1}, {"status", "someday"}}, adminToken).status, 400);
    EXPECT_EQ(post("setStatus", Json{{"issueId", 1}, {"status", "planned"}}, adminToken).status, 200);
    EXPECT_EQ(fake.feedbackIssue(1).value()["status"], "planned");
    EXPECT_EQ(post("detail", Json{{"issueId", 99}, {"commentOffset", 0}}, customerToken).status, 404);
}

TEST_F(FakeFeedbackBoardTest, CreateAnswersTheNewIdAsText)
{
    const Json issue{{"kind", "bug"}, {"title", "버그"}, {"description", "설명"}, {"reason", ""}, {"steps", "1."}, {"screenshot", "iVBORw0KGgo="}};
    // The seed used ids 1 to 31, so the next is 32, sent as a string. The empty reason in the body
    // is accepted.
    EXPECT_EQ(post("create", issue, customerToken).json(), (Json{{"id", "32"}}));
    EXPECT_EQ(fake.feedbackIssue(32).value()["author"], "고객");
    const struct {
        const char* key;
        Json value;
    } refused[] = {{"kind", Json("question")}, {"title", Json("  ")}, {"steps", Json(nullptr)}, {"screenshot", Json(1)}};
    for (const auto& c : refused) {
        // Starts again from the valid issue, so each refusal has a single cause.
        Json broken = issue;
        broken[c.key] = c.value;
        EXPECT_EQ(post("create", broken, customerToken).status, 400) << c.key;
    }
}

} // namespace
} // namespace varnel::fake_service
