/*
 * Runs the account, sharing, feedback and snapshot calls of the customer service against a fake
 * HTTP service and checks both the result and the request that went out. A test usually makes a
 * service, signs it in and runs one call at a time to its end with runTask. Replies come from the
 * account stored in the fake, or from injectNext, which sets the next reply of one endpoint. Since
 * lastBody looks at the newest request, it belongs right after the call it checks. Exported texts
 * land in a list of the fixture, and savedAt decides what the saver answers.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"

#include "base/failures.h"
#include "customer_app/model/customer_usage.h"


namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

class CustomerAccountCallsTest : public CustomerServiceFixture {
protected:
    CustomerAccountCallsTest()
    {
        // Set in the constructor, so it is in place before a test body calls makeService. It
        // captures this and reads savedAt when it runs, so a test can change the answer between
        // two exports.
        exportSaver = [this](QString text) -> QCoro::Task<std::optional<QUrl>> {
            exported.append(text);
            // A copy: the task's result is moved out of what it returns.
            std::optional<QUrl> answer = savedAt;
            co_return answer;
        };
    }

    QString lastBody() const { return QString::fromUtf8(fake->requests().last().body); }

    // Takes the stored admin account, swaps its "projects" and puts it back, so the other members
    // stay as they were. The account must exist in the fake, because the optional is read without
    // a check.
    void giveProjects(const Json& projects)
    {
        Json account = *fake->account(QStringLiteral("admin@example.test"));
        account["projects"] = projects;
        fake->putAccount(account);
    }

    QStringList exported;
    std::optional<QUrl> savedAt = QUrl(QStringLiteral("file:///home/me/varnel-account.json"));
};

// The link members are present but null, which the snapshot must read as none. currentRevisionId
// names the one revision in the list.
Json projectWithoutLink(const char* id)
{
    return Json{{"id", id},
                {"name", "예시 앱"},
                {"revisions", Json::array({Json{{"id", "r1"}, {"label", "기본 앱"}, {"createdAt", "2026-01-05T03:00:00.000Z"}}})},
                {"currentRevisionId", "r1"},
                {"previewUrl", nullptr},
                {"shareUrl", nullptr},
                {"shareExpiresAt", nullptr}};
}

TEST_F(CustomerAccountCallsTest, AFailedReloadAfterASavedProfileFailsTheCall)
{
    const auto service = makeService();
    signIn(*service);
    const CustomerSnapshot saved = runTask(service->saveProfile(QStringLiteral("새 이름"), QStringLiteral("새 상점")));
    EXPECT_EQ(saved.account.displayName, u"새 이름");
    EXPECT_EQ(saved.account.businessName, u"새 상점");
    const QList<fake_service::LoggedRequest> log = fake->requests();
    // Exactly two entries: the save and the reload that follows it. This also shows that signIn
    // leaves nothing in the log.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].path, u"/customerAccount/saveProfile");
    EXPECT_EQ(QString::fromUtf8(log[0].body), u"{\"displayName\":\"새 이름\",\"businessName\":\"새 상점\"}");
    EXPECT_EQ(log[1].path, u"/customerWorkspace/snapshot");

    // The failure hits the reload and not the save. The caller gets the 503 although the new name
    // is already stored, so a failed saveProfile does not mean that nothing was saved.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.status = 503});
    EXPECT_EQ(expectFailure<CustomerApiException>(service->saveProfile(QStringLiteral("둘째"), QStringLiteral("상점"))).statusCode(), 503);
    EXPECT_EQ(fake->account(QStringLiteral("admin@example.test")).value()["displayName"], "둘째");
}

TEST_F(CustomerAccountCallsTest, NotificationsAreSavedAsABoolean)
{
    const auto service = makeService();
    signIn(*service);
    runTask(service->saveNotifications(false));
    EXPECT_EQ(lastBody(), u"{\"enabled\":false}");
    EXPECT_EQ(fake->account(QStringLiteral("admin@example.test")).value()["notificationsEnabled"], false);
}

TEST_F(CustomerAccountCallsTest, TheExportIsTheReplyUnderFormatVersionOne)
{
    const auto service = makeService();
    signIn(*service);
    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("exportData"), {.status = 200, .body = "{}"});
    EXPECT_EQ(runTask(service->exportData()), savedAt);
    EXPECT_EQ(lastBody(), u"{}");
    ASSERT_EQ(exported.size(), 1);
    // The reply is nested under "account" and indented by two spaces, with no line break at the
    // end.
    EXPECT_EQ(exported[0], u"{\n  \"formatVersion\": 1,\n  \"account\": {}\n}");

    // The reply's own key order, and Korean as it is.
    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("exportData"),
                     {.status = 200, .body = QByteArray("{\"zeta\":\"관리자\",\"alpha\":[1]}")});
    runTask(service->exportData());
    // Sorted keys would put "alpha" before "zeta". Arrays are spread over lines too, so the 1
    // stands alone.
    EXPECT_EQ(exported[1], u"{\n  \"formatVersion\": 1,\n  \"account\": {\n    \"zeta\": \"관리자\",\n    \"alpha\": [\n      1\n    ]\n  }\n}");

    // With no reply injected, the fake exports the stored account. The saver still receives the
    // text as the third entry, and its none is passed on as the result instead of a failure.
    savedAt.reset();
    EXPECT_EQ(runTask(service->exportData()), std::nullopt);
    EXPECT_TRUE(exported[2].contains(u"\"displayName\": \"관리자\""));
}

TEST_F(CustomerAccountCallsTest, ShareAnswersTheSnapshotOfTheReply)
{
    giveProjects(Json::array({projectWithoutLink("p1")}));
    const auto service = makeService();
    signIn(*service);
    // Switching off a link that does not exist is accepted and leaves the project without one.
    const CustomerSnapshot off = runTask(service->share(QStringLiteral("p1"), false));
    EXPECT_EQ(lastBody(), u"{\"projectId\":\"p1\",\"enabled\":false}");
    ASSERT_EQ(off.projects.size(), 1);
    EXPECT_EQ(off.projects[0].shareUrl, std::nullopt);

    const CustomerSnapshot on = runTask(service->share(QStringLiteral("p1"), true));
    ASSERT_TRUE(on.projects[0].shareUrl);
    // The first 28 characters reach up to and including "/share/"; what follows is made by the
    // service and is not compared.
    EXPECT_EQ(on.projects[0].shareUrl->toString().left(28), u"http://127.0.0.1:8082/share/");
    // Equality works here because the test clock does not run on by itself.
    EXPECT_EQ(on.projects[0].shareExpiresAt, time.now() + std::chrono::days(7));
    EXPECT_EQ(expectFailure<CustomerApiException>(service->share(QStringLiteral("p2"), true)).statusCode(), 404);
}

TEST_F(CustomerAccountCallsTest, FeedbackSendsTheCallersObjectAndHandsBackTheReply)
{
    const auto service = makeService();
    signIn(*service);
    const Json issue{{"kind", "improvement"}, {"title", "제안"}, {"description", "설명"}, {"reason", ""}, {"steps", ""}, {"screenshot", nullptr}};
    const Json created = runTask(service->feedback(QStringLiteral("create"), issue));
    EXPECT_EQ(fake->requests().last().path, u"/customerFeedback/create");
    // Compared byte for byte, so the order of the members, the empty texts and the null must
    // arrive as the caller gave them.
    EXPECT_EQ(fake->requests().last().body, dumpJson(issue));
    EXPECT_EQ(created, (Json{{"id", "1"}}));
    EXPECT_EQ(fake->feedbackIssue(1).value()["screenshot"], nullptr);

    fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("list"),
                     {.status = 200, .body = QByteArray("{\"hasMore\":\"false\",\"items\":\"[]\",\"extra\":1.5}")});
    // The reply is not interpreted: "false" and "[]" stay texts, and the unknown member 1.5
    // survives.
    EXPECT_EQ(dumpJson(runTask(service->feedback(QStringLiteral("list"), Json::object()))),
              QByteArray("{\"hasMore\":\"false\",\"items\":\"[]\",\"extra\":1.5}"));

    // The method is part of the address: only the board's own are sent.
    fake->clearRequests();
    // The first name would climb to another endpoint and the second would replace the whole
    // address when resolved. "remove" is a plain word the board does not have, and the last one is
    // empty.
    for (const char* method : {"../customerAccount/deleteAccount", "https://evil.example/x", "remove", ""})
        EXPECT_EQ(expectFailure<InvalidArgumentError>(service->feedback(QString::fromUtf8(method), Json::object())).name(), u"method")
            << method;
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(CustomerAccountCallsTest, TheSignUpTimeComesFromTheAccountsOptionalCreatedAt)
{
    const auto service = makeService();
    signIn(*service);
    EXPECT_EQ(runTask(service->snapshot()).account.createdAt, std::nullopt);

    Json account = *fake->account(QStringLiteral("admin@example.test"));
    account["createdAt"] = "2025-11-03T01:00:00.000Z";
    fake->putAccount(account);
    EXPECT_EQ(runTask(service->snapshot()).account.createdAt, parseIso(u"2025-11-03T01:00:00.000Z"));
    // Null counts the same as a missing member, but a text that is no ISO time, as below, fails
    // the whole snapshot.
    account["createdAt"] = nullptr;
    fake->putAccount(account);
    EXPECT_EQ(runTask(service->snapshot()).account.createdAt, std::nullopt);
    account["createdAt"] = "vorgestern";
    fake->putAccount(account);
    EXPECT_THROW(runTask(service->snapshot()), FormatError);
}

TEST_F(CustomerAccountCallsTest, TheDevelopmentSeedGivesCreditUsageAndIssues)
{
    // Declared first, so it is destroyed after both services that talk to it.
    const auto seeded = developmentService();
    const auto customer = serviceSignedInAt(*seeded, QStringLiteral("customer@example.test"));
    const QMap<QString, QString> credit = runTask(customer->creditStatus());
    EXPECT_EQ(credit.value(QStringLiteral("hasCard")), u"true");
    EXPECT_EQ(credit.value(QStringLiteral("rechargeAvailable")), u"true");
    EXPECT_FALSE(credit.value(QStringLiteral("id")).isEmpty());
    EXPECT_TRUE(runTask(customer->snapshot()).account.createdAt.has_value());
    EXPECT_EQ(runTask(customer->companyUsageReport()), std::nullopt);

    const auto admin = serviceSignedInAt(*seeded, QStringLiteral("admin@example.test"));
    EXPECT_EQ(runTask(admin->creditStatus()).value(QStringLiteral("hasCard")), u"false");
    ASSERT_TRUE(runTask(admin->companyUsage()).has_value());
    const std::optional<CustomerCompanyUsageReport> report = runTask(admin->companyUsageReport());
    ASSERT_TRUE(report);
    EXPECT_GE(report->days.size(), 3);
    EXPECT_GE(report->actors.size(), 2);
    const Json list = runTask(admin->feedback(QStringLiteral("list"), Json{{"kind", ""}, {"status", ""}, {"search", ""}, {"mine", false},
                                                                            {"newest", false}, {"offset", 0}}));
    EXPECT_EQ(list["isAdmin"], "true");
    // The items arrive as JSON inside a text and need a second parse. The lower bounds let the
    // seed grow without breaking this test.
    EXPECT_GE(parseJson(QByteArray::fromStdString(list["items"].get<std::string>())).size(), 3u);
}

} // namespace
} // namespace varnel::customer_app::testing
