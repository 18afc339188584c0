/*
 * Turns workspace replies into a CustomerSnapshot and brand JSON into a CustomerBrand, and checks
 * what is tolerated and what throws. The reader tests share one valid reply and alter copies of it
 * before reading. The tests keep two levels of strictness apart: a bad account, project or build
 * makes the whole reply fail, while a bad brand only leaves the brand empty.
 */
#include "customer_app/model/customer_workspace_reader.h"

#include "customer_app/data/customer_errors.h"
#include "customer_app/model/customer_brand.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

Json workspaceReplyFixture()
{
    // The reply mixes the ways in which a value can be absent: shareUrl and conversationId are
    // null, and shareExpiresAt is missing altogether. The tests below also rely on the plan
    // "admin", on there being just one revision, and on the brand colour with five digits.
    return parseJson(R"({
      "account": {"email": "a@example.test", "displayName": "이름", "businessName": "가게", "plan": "admin",
                  "onboarded": true, "notificationsEnabled": false},
      "projects": [{"id": "p1", "name": "앱", "currentRevisionId": "r1",
                    "previewUrl": "https://preview.example.test/p1", "shareUrl": null,
                    "revisions": [{"id": "r1", "label": "기본 앱", "createdAt": "2026-12-01T09:00:00.000Z"}]}],
      "activeBuild": {"id": "job1", "projectId": "p1", "conversationId": null, "kind": "edit",
                      "plan": {"id": "plan1", "name": "n", "screens": [], "features": ["색을 바꿔요", "b"],
                               "brand": {"colors": ["#12345"]}}}
    })");
}

TEST(CustomerWorkspaceReader, ReadsAWholeReply)
{
    const CustomerSnapshot snapshot = customerSnapshotFromWorkspace(workspaceReplyFixture());
    EXPECT_EQ(snapshot.account.email, QStringLiteral("a@example.test"));
    // The role comes from the account's plan text; the reply has no role of its own.
    EXPECT_EQ(snapshot.account.role, CustomerRole::admin);
    EXPECT_FALSE(snapshot.offline);
    // Stops the test before front() would be called on an empty list.
    ASSERT_EQ(snapshot.projects.size(), 1);
    const CustomerProject& project = snapshot.projects.front();
    EXPECT_EQ(project.previewUrl, QUrl(QStringLiteral("https://preview.example.test/p1")));
    // A null link and a missing expiry both read as empty.
    EXPECT_EQ(project.shareUrl, std::nullopt);
    EXPECT_EQ(project.shareExpiresAt, std::nullopt);
    // A brand colour of five digits is no brand, and the plan is still read.
    ASSERT_TRUE(snapshot.activeBuild);
    EXPECT_EQ(snapshot.activeBuild->conversationId, std::nullopt);
    EXPECT_EQ(snapshot.activeBuild->plan.features, (QList<QString>{QStringLiteral("색을 바꿔요"), QStringLiteral("b")}));
    // The snapshot is const, so the changed setting comes back in a copy of the account.
    EXPECT_EQ(snapshot.account.withNotifications(true).notificationsEnabled, true);
}

TEST(CustomerWorkspaceReader, ReadsNullEmailAndNullBuildAndCustomerRoles)
{
    // Of these plans only "admin" gives the admin role; the other two are ordinary customers.
    const struct {
        const char* plan;
        CustomerRole role;
    } cases[] = {{"admin", CustomerRole::admin}, {"starter", CustomerRole::customer}, {"pro", CustomerRole::customer}};
    for (const auto& c : cases) {
        Json reply = workspaceReplyFixture();
        reply["account"]["email"] = nullptr;
        reply["account"]["plan"] = c.plan;
        // Null is a valid way to say that no build is running, while a number in the same place
        // fails in the malformed replies below.
        reply["activeBuild"] = nullptr;
        const CustomerSnapshot snapshot = customerSnapshotFromWorkspace(reply);
        // QString comparison does not tell a null string from an empty one, so this accepts
        // either.
        EXPECT_EQ(snapshot.account.email, QString()) << c.plan;
        EXPECT_EQ(snapshot.account.role, c.role) << c.plan;
        EXPECT_FALSE(snapshot.activeBuild) << c.plan;
    }
}

TEST(CustomerWorkspaceReader, BaseAppRevisions)
{
    Json reply = workspaceReplyFixture();
    CustomerProject project = customerSnapshotFromWorkspace(reply).projects.front();
    // With its one original revision the project is both started from the base app and untouched.
    EXPECT_TRUE(project.isUntouchedBase());
    EXPECT_TRUE(project.startedFromBase());
    // A second revision ends the untouched state but not the origin, which shows that the origin
    // does not depend on how many revisions follow.
    reply["projects"][0]["revisions"].push_back(Json{{"id", "r2"}, {"label", "바꿈"}, {"createdAt", "2026-12-02T09:00:00Z"}});
    project = customerSnapshotFromWorkspace(reply).projects.front();
    EXPECT_FALSE(project.isUntouchedBase());
    EXPECT_TRUE(project.startedFromBase());
    // Without revisions there is nothing to judge by, and both answers are false.
    reply["projects"][0]["revisions"] = Json::array();
    project = customerSnapshotFromWorkspace(reply).projects.front();
    EXPECT_FALSE(project.isUntouchedBase());
    EXPECT_FALSE(project.startedFromBase());
}

TEST(CustomerWorkspaceReader, MalformedRepliesFailWithTheirKind)
{
    // The two kinds separate JSON of the wrong shape from texts that cannot be parsed. A missing
    // key or a value of the wrong JSON type throws CustomerTypeError; a date or URL with the right
    // type but unreadable content throws FormatError.
    enum Kind { type, format };
    const struct {
        const char* what;
        std::function<void(Json&)> spoil;
        Kind kind;
    } cases[] = {
        {"missing projects", [](Json& r) { r.erase("projects"); }, type},
        {"projects not an array", [](Json& r) { r["projects"] = Json::object(); }, type},
        {"account missing", [](Json& r) { r.erase("account"); }, type},
        {"onboarded a text", [](Json& r) { r["account"]["onboarded"] = "yes"; }, type},
        {"activeBuild a number", [](Json& r) { r["activeBuild"] = 3; }, type},
        {"feature not a text", [](Json& r) { r["activeBuild"]["plan"]["features"] = Json::array({1}); }, type},
        {"unparsable createdAt", [](Json& r) { r["projects"][0]["revisions"][0]["createdAt"] = "yesterday"; }, format},
        {"unparsable shareExpiresAt", [](Json& r) { r["projects"][0]["shareExpiresAt"] = "soon"; }, format},
        {"unparsable previewUrl", [](Json& r) { r["projects"][0]["previewUrl"] = "http://exa mple.test/%zz"; }, format},
    };
    for (const auto& c : cases) {
        Json reply = workspaceReplyFixture();
        c.spoil(reply);
        // EXPECT_THROW also fails on an exception of another type, so mixing up the two kinds is
        // noticed.
        if (c.kind == type)
            EXPECT_THROW(customerSnapshotFromWorkspace(reply), CustomerTypeError) << c.what;
        else
            EXPECT_THROW(customerSnapshotFromWorkspace(reply), FormatError) << c.what;
    }
}

TEST(CustomerBrand, AcceptsOnlyObjectsWithGoodColours)
{
    // Brands need an object with a non-empty array of "#" colours with six hex digits, in either
    // letter case. Anything else gives an empty optional and does not throw, which is why a plan
    // with a bad brand can still be read.
    const struct {
        const char* json;
        bool accepted;
    } cases[] = {
        {R"({"colors": ["#1b64da", "#FFFFFF"], "tone": "warm", "keywords": ["a", 1, "b"]})", true},
        {R"({"colors": ["#12345"]})", false},
        {R"({"colors": []})", false},
        {R"({"colors": "#1b64da"})", false},
        {R"({"tone": "warm"})", false},
        {R"(["#1b64da"])", false},
        {R"(null)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomerBrand::fromJson(parseJson(c.json)).has_value(), c.accepted) << c.json;
    // Reuses the first row, so that row has to stay an accepted one with a tone and keywords.
    const std::optional<CustomerBrand> brand = CustomerBrand::fromJson(parseJson(cases[0].json));
    // The number among the keywords is skipped, whereas a number among a plan's features makes the
    // whole reply fail.
    EXPECT_EQ(brand->keywords, (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(brand->tone, QStringLiteral("warm"));
}

} // namespace
} // namespace varnel::customer_app
