/*
 * Runs the customer service against the fake server and checks how build jobs move, what they
 * leave behind and which pages the server then answers. A job advances when its status is polled,
 * so the tests either poll by hand through raw workspace calls or let the service poll while fake
 * time is ticked forward. Results are read back through snapshots, conversations, source files and
 * preview pages, which have to agree on the same revision. The last test looks at the seeded
 * development account instead of the fixture's own.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"
#include "customer_app/tests/support/wire_post.h"

#include <QNetworkAccessManager>

namespace varnel::customer_app::testing {
namespace {

using varnel::testing::runTask;

// The shop's name follows "이름은", and the customisation test expects the app to be called "오늘의커피"
// after it.
const QString kShopDescription = QStringLiteral("성수동 카페예요. 이름은 오늘의커피");

// It starts without messages, so any message a test finds later was added by the build it ran.
Json emptyConversation(const char* id)
{
    return Json{{"id", id},           {"title", "대화"},    {"createdAt", "2026-01-05T03:00:00.000Z"},
                {"updatedAt", "2026-01-05T03:00:00.000Z"}, {"pinned", false}, {"active", false},
                {"messages", Json::array()}};
}

class FakeBuildServiceTest : public CustomerServiceFixture {
protected:
    // The account is put before the service signs in to it. It holds one app still at its base
    // revision, with the empty conversation c-1, which is the state the revision and message
    // counts below start from.
    void SetUp() override
    {
        fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"},
                              {"projects", Json::array({customerTestApp("app-1", "예시 앱")})},
                              {"conversations", Json{{"app-1", Json::array({emptyConversation("c-1")})}}}});
        service = makeService();
        signIn(*service);
    }

    void TearDown() override
    {
        service.reset();
        CustomerServiceFixture::TearDown();
    }

    // Follows `task` on fake time a second at a time until it ends.
    template <class T>
    std::shared_ptr<StartedTask<T>> drive(QCoro::Task<T> task)
    {
        // The loop gives the task at most 30 fake seconds, so one that never ends fails the
        // expectation instead of hanging the test. The result carries either a value or an error,
        // and callers check the error before they read the value.
        auto started = startTask(std::move(task));
        for (int second = 0; second < 30 && !started->done; ++second)
            tick(std::chrono::seconds(1));
        EXPECT_TRUE(started->done);
        return started;
    }

    // Returns the raw answer of one call without waiting for a job to end, which leaves each poll
    // to the test.
    Json workspace(const char* method, Json body) { return runTask(service->call(QStringLiteral("customerWorkspace"), QLatin1String(method), body)); }

    WireReply page(const QUrl& url) { return runTask(getUrl(browser, url)); }

    std::unique_ptr<CustomerServerService> service;
    QNetworkAccessManager browser;
};

TEST_F(FakeBuildServiceTest, AJobMovesOnlyWhenPolledAndARepeatedKeyAnswersTheSameJob)
{
    // With three steps the job needs three polls to finish: the first answers queued, the second
    // running, the third succeeded. A fourth poll repeats succeeded, so polling a finished job is
    // harmless.
    fake->setBuildSteps(3);
    const Json edit{{"projectId", "app-1"}, {"instruction", "색을 바꿔 줘"}, {"requestKey", "key-1"}};
    const QString job = fromStd(workspace("edit", edit)["id"].get<std::string>());
    EXPECT_EQ(workspace("edit", edit)["id"], toStd(job));
    // These two snapshots report the job without moving it on; the first poll below still answers
    // queued.
    EXPECT_EQ(runTask(service->snapshot()).activeBuild->id, job);
    EXPECT_EQ(runTask(service->snapshot()).activeBuild->kind, u"edit");
    QStringList states;
    for (int poll = 0; poll < 4; ++poll)
        states << fromStd(workspace("buildStatus", Json{{"jobId", toStd(job)}})["state"].get<std::string>());
    EXPECT_EQ(states, (QStringList{"queued", "running", "succeeded", "succeeded"}));
    EXPECT_EQ(runTask(service->snapshot()).activeBuild, std::nullopt);

    // A new request key starts a new job even for the same app, unlike the repeated key-1 above.
    const Json other{{"projectId", "app-1"}, {"instruction", "메뉴 넣기"}, {"requestKey", "key-2"}};
    const QString second = fromStd(workspace("edit", other)["id"].get<std::string>());
    EXPECT_NE(second, job);
    workspace("cancelBuild", Json{{"jobId", toStd(second)}});
    EXPECT_EQ(workspace("buildStatus", Json{{"jobId", toStd(second)}})["state"], "cancelled");
    // The two revisions are the base and the one from the first edit; a cancelled job that still
    // applied would make three.
    EXPECT_EQ(runTask(service->snapshot()).projects.front().revisions.size(), 2) << "the cancelled job changed nothing";
}

TEST_F(FakeBuildServiceTest, ACustomisationRenamesTheAppAndItsPreviewAndSources)
{
    fake->setBuildSteps(2);
    auto customized = drive(service->customizeConversation(QStringLiteral("app-1"), QStringLiteral("c-1"), kShopDescription));
    ASSERT_FALSE(customized->error);
    const CustomerProject app = customized->value->projects.front();
    EXPECT_EQ(app.name, u"오늘의커피");
    ASSERT_EQ(app.revisions.size(), 2);
    EXPECT_EQ(app.currentRevisionId, app.revisions.back().id);
    EXPECT_FALSE(app.isUntouchedBase());
    ASSERT_TRUE(app.previewUrl);
    // The preview address contains the revision id, so a new revision also gets a new address.
    EXPECT_TRUE(app.previewUrl->toString().contains(app.revisions.back().id));

    const WireReply preview = page(*app.previewUrl);
    EXPECT_EQ(preview.status, 200);
    EXPECT_TRUE(QString::fromUtf8(preview.body).contains(u"<h1>오늘의커피</h1>"));
    // QMap keeps its keys sorted, so the expected list is in alphabetical order whatever order the
    // files arrive in.
    const QMap<QString, QString> files = runTask(service->sourceFiles(app.id, app.revisions.back().id));
    EXPECT_EQ(files.keys(), (QStringList{"README.md", "lib/main.dart", "lib/screens/booking_page.dart", "lib/theme.dart",
                                         "pubspec.yaml", "web/index.html"}));
    EXPECT_TRUE(files.value(QStringLiteral("README.md")).contains(u"오늘의커피"));
    // The base revision keeps the app it was, and a new colour came with the customisation.
    const QMap<QString, QString> before = runTask(service->sourceFiles(app.id, QStringLiteral("app-1-rev-1")));
    EXPECT_TRUE(before.value(QStringLiteral("README.md")).contains(u"예시 앱"));
    EXPECT_NE(before.value(QStringLiteral("lib/theme.dart")), files.value(QStringLiteral("lib/theme.dart")));

    // The finished build leaves one message that points at the revision it made, which ties the
    // conversation to the app's history.
    const CustomerConversation conversation = runTask(service->conversation(app.id, QStringLiteral("c-1")));
    ASSERT_EQ(conversation.messages.size(), 1);
    EXPECT_EQ(conversation.messages.front().kind, u"customize");
    EXPECT_EQ(conversation.messages.front().state, u"succeeded");
    EXPECT_EQ(conversation.messages.front().instruction, kShopDescription);
    EXPECT_EQ(conversation.messages.front().revisionId, app.revisions.back().id);
    EXPECT_FALSE(conversation.active);
}

TEST_F(FakeBuildServiceTest, NamesComeFromTheDescriptionOrAreTheDefault)
{
    fake->setBuildSteps(1);
    // In the first case the name is the quoted text after "이름은", without the quotes and the rest
    // of the sentence. The second description names no shop, so the app gets the default name.
    const struct {
        const char* description;
        const char* name;
    } cases[] = {
        {"이름은 \"달빛 제과\". 빵집이에요", "달빛 제과"},
        {"동네 꽃집이에요", "내 가게 앱"},
    };
    for (const auto& c : cases) {
        // Putting the account again gives each case a fresh base app rather than the one the case
        // before it renamed.
        fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"},
                              {"projects", Json::array({customerTestApp("app-1", "예시 앱")})}});
        auto customized = drive(service->customize(QStringLiteral("app-1"), QString::fromUtf8(c.description)));
        ASSERT_FALSE(customized->error) << c.description;
        EXPECT_EQ(customized->value->projects.front().name, QString::fromUtf8(c.name)) << c.description;
    }
}

TEST_F(FakeBuildServiceTest, AFailingJobLeavesTheAppAndMarksItsMessage)
{
    fake->setBuildSteps(2);
    // The failure is armed before the job starts and is used up by that one job.
    fake->failNextBuild(userId, QStringLiteral("GENERATION_INVALID"));
    auto edit = drive(service->editConversation(QStringLiteral("app-1"), QStringLiteral("c-1"), QStringLiteral("메뉴 넣기"),
                                                std::nullopt, std::nullopt));
    ASSERT_TRUE(edit->error);
    // The error is held as an exception pointer, so it is rethrown to check its type. The
    // assertion above has to come first, because rethrowing a null pointer is undefined behaviour.
    EXPECT_THROW(std::rethrow_exception(edit->error), CustomerBuildFailed);
    const CustomerSnapshot after = runTask(service->snapshot());
    EXPECT_EQ(after.projects.front().name, u"예시 앱");
    EXPECT_TRUE(after.projects.front().isUntouchedBase());
    EXPECT_EQ(after.projects.front().previewUrl, std::nullopt);
    // The failed request stays in the conversation but has no revision, in line with the app still
    // being at its base.
    const CustomerConversation conversation = runTask(service->conversation(QStringLiteral("app-1"), QStringLiteral("c-1")));
    ASSERT_EQ(conversation.messages.size(), 1);
    EXPECT_EQ(conversation.messages.front().kind, u"edit");
    EXPECT_EQ(conversation.messages.front().state, u"failed");
    EXPECT_EQ(conversation.messages.front().revisionId, std::nullopt);
    // Only the next job fails.
    auto again = drive(service->edit(QStringLiteral("app-1"), QStringLiteral("메뉴 넣기")));
    EXPECT_FALSE(again->error);
}

TEST_F(FakeBuildServiceTest, TheBaseAppPageShowsTheShopAndItsServices)
{
    const WireReply base = page(fake->baseUrl().resolved(QUrl(QStringLiteral("customer/base/index.html"))));
    EXPECT_EQ(base.status, 200);
    EXPECT_TRUE(base.contentType.startsWith("text/html"));
    const QString text = QString::fromUtf8(base.body);
    // Each service name and price is looked for on its own, so a failure names the text that is
    // missing.
    for (const char* expected : {"<h1>단골 예약</h1>", "예약하기", "프리미엄 이용", "40,000원", "기본 이용", "20,000원", "첫 방문 체험",
                                 "10,000원", "가족 이용", "55,000원"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The app and its first revision exist here, yet the address answers 404 because the app was
    // made without a preview.
    EXPECT_EQ(page(fake->baseUrl().resolved(QUrl(QStringLiteral("preview/app-1/app-1-rev-1/index.html")))).status, 404)
        << "an app without a preview has no page";
}

TEST_F(FakeBuildServiceTest, TheDevelopmentSeedHoldsACafeWithItsHistory)
{
    // This server is separate from the fixture's own. It is declared before the signed-in service
    // and so is destroyed after it.
    auto seeded = developmentService();
    auto customer = serviceSignedInAt(*seeded, QStringLiteral("customer@example.test"));
    const CustomerSnapshot snapshot = runTask(customer->snapshot());
    ASSERT_EQ(snapshot.projects.size(), 2);
    const CustomerProject& example = snapshot.projects[0];
    EXPECT_EQ(example.name, u"예시 앱");
    EXPECT_TRUE(example.isUntouchedBase());
    // Both apps have their page, so the apps list shows each in its phone.
    ASSERT_TRUE(example.previewUrl);
    EXPECT_EQ(page(*example.previewUrl).status, 200);
    EXPECT_TRUE(QString::fromUtf8(page(*example.previewUrl).body).contains(u"예시 앱"));
    const CustomerProject& cafe = snapshot.projects[1];
    EXPECT_EQ(cafe.name, u"단골 카페");
    QStringList labels;
    for (const CustomerRevision& revision : cafe.revisions)
        labels << revision.label;
    // The labels match the conversations checked below: the base app, then one revision for the
    // succeeded customisation and one for the succeeded edit. The failed edit added none.
    EXPECT_EQ(labels, (QStringList{"기본 앱", "카페 오늘의커피로 바꿨어요", "메뉴에 시즌 음료 넣기"}));
    ASSERT_TRUE(cafe.previewUrl);
    const WireReply preview = page(*cafe.previewUrl);
    EXPECT_EQ(preview.status, 200);
    EXPECT_TRUE(QString::fromUtf8(preview.body).contains(u"메뉴에 시즌 음료 넣기"));
    ASSERT_TRUE(cafe.shareUrl && cafe.shareExpiresAt);
    // The link was made to last 72 hours, and a little time may have passed since the seeding, so
    // the check accepts a range: 71 hours 59 minutes left passes, exactly 71 hours does not.
    const auto left = *cafe.shareExpiresAt - SystemClock::instance().now();
    EXPECT_GT(left, std::chrono::hours(71));
    EXPECT_LE(left, std::chrono::hours(72));

    const QList<CustomerConversation> conversations = runTask(customer->conversations(cafe.id));
    ASSERT_EQ(conversations.size(), 2);
    EXPECT_EQ(conversations[0].title, u"가게 맞추기");
    ASSERT_EQ(conversations[0].messages.size(), 1);
    EXPECT_EQ(conversations[0].messages[0].kind, u"customize");
    EXPECT_EQ(conversations[0].messages[0].state, u"succeeded");
    EXPECT_EQ(conversations[1].title, u"메뉴 다듬기");
    QStringList states;
    // Kind and state are joined into one string, so a single comparison checks both as well as the
    // order of the messages.
    for (const CustomerConversationMessage& message : conversations[1].messages)
        states << message.kind + u' ' + message.state;
    EXPECT_EQ(states, (QStringList{"edit succeeded", "edit failed"}));
}

} // namespace
} // namespace varnel::customer_app::testing
