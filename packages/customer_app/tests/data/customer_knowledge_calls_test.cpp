/*
 * Exercises the knowledge calls of the service against the fake: those of a project page and those
 * of the IDE. Both work by version: a change names the version it was based on, success raises it
 * by one, and each step of a test passes on the number the step before left. The IDE calls also
 * take the expected user, which is compared on the client and never sent. Request bodies are
 * compared as text, replies by their fields. The last test leaves the service aside and checks the
 * seed data of the fake.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"

#include <QFile>

namespace varnel::customer_app::testing {
namespace {

using varnel::testing::expectFailure;
using varnel::testing::runTask;

class CustomerKnowledgeCallsTest : public CustomerServiceFixture {
protected:
    // Puts the workspace into the fake before a test makes its service, so its key is known to
    // both sides.
    CustomerKnowledgeCallsTest() { workspaceKey = fake->putIdeWorkspace(userId, QStringLiteral("데모 작업 공간")); }

    QString workspaceKey;
    const QString projectKey = QStringLiteral("project-key-1");
};

TEST_F(CustomerKnowledgeCallsTest, SavesAndPublishesWithTheVersionAsAnInteger)
{
    const auto service = makeService();
    signIn(*service);
    // A project without saved knowledge loads as version 0, which is also what the first save has
    // to name.
    const CustomerKnowledge loaded = runTask(service->loadKnowledge(QStringLiteral("p1")));
    EXPECT_EQ(loaded.version, 0);
    EXPECT_EQ(loaded.publicUrl, std::nullopt);
    EXPECT_EQ(loaded.sourceRevisionId, std::nullopt);

    const CustomerKnowledge saved = runTask(service->saveKnowledge(QStringLiteral("p1"), QStringLiteral("usage"), QStringLiteral("요약"),
                                                                   QStringLiteral("본문"), loaded.version, QStringLiteral("r1")));
    // Compared as text, so a version sent as 0.0 or "0" would fail here.
    EXPECT_EQ(fake->requests().last().body,
              dumpJson(Json{{"projectId", "p1"}, {"documentId", "usage"}, {"summary", "요약"}, {"content", "본문"}, {"version", 0},
                            {"sourceRevisionId", "r1"}}));
    EXPECT_EQ(saved.version, 1);
    EXPECT_EQ(saved.sourceRevisionId, QStringLiteral("r1"));

    // Saving again against the version read first is a conflict the page explains.
    const auto conflict = expectFailure<CustomerKnowledgeException>(service->saveKnowledge(
        QStringLiteral("p1"), QStringLiteral("usage"), QString(), QString(), loaded.version, QString()));
    // The save named version 0 while the server already held 1. The message asks the user to copy
    // the text and open the document again.
    EXPECT_EQ(conflict.message(), QStringLiteral("다른 곳에서 문서가 변경됐어요. 내용을 복사해 두고 다시 열어 주세요."));

    // Only usage was given content, so overview has nothing to publish. The refusal leaves the
    // version at 1, on which the next call relies.
    const QStringList empty = {QStringLiteral("overview")};
    EXPECT_EQ(expectFailure<CustomerKnowledgeException>(service->publishKnowledge(QStringLiteral("p1"), empty, saved.version)).code(),
              QStringLiteral("knowledge_empty_document"));
    const QStringList usage = {QStringLiteral("usage")};
    const CustomerKnowledge published = runTask(service->publishKnowledge(QStringLiteral("p1"), usage, saved.version));
    EXPECT_EQ(fake->requests().last().body, dumpJson(Json{{"projectId", "p1"}, {"documentIds", {"usage"}}, {"version", 1}}));
    // Index 1 is the usage document, the one just published.
    EXPECT_TRUE(published.documents[1].published);
    ASSERT_TRUE(published.publicUrl);
    EXPECT_EQ(published.publicUrl->host(), QStringLiteral("127.0.0.1"));
}

TEST_F(CustomerKnowledgeCallsTest, IdeKnowledgeSendsOnlyForTheExpectedUserAndKeepsTheFieldOrder)
{
    const auto service = makeService();
    signIn(*service);
    // A well-formed id, but not that of the signed-in user.
    const QString other = QStringLiteral("00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(expectFailure<StateError>(service->ideKnowledgeState(workspaceKey, projectKey, other)).message(),
              QStringLiteral("WORKSPACE_IDENTITY_CHANGED"));
    // The log is still empty, so the user was checked before anything was sent.
    EXPECT_TRUE(fake->requests().isEmpty());

    const Json documents = Json::array({Json{{"id", "overview"}, {"summary", "요약"}, {"content", "본문"}}});
    const Json prepared = runTask(service->prepareIdeKnowledge(workspaceKey, projectKey, QStringLiteral("앱"), documents, 0,
                                                               QStringLiteral("k-1"), userId));
    // The expected user does not appear among the fields.
    EXPECT_EQ(fake->requests().last().body,
              dumpJson(Json{{"workspaceKey", toStd(workspaceKey)}, {"projectKey", toStd(projectKey)}, {"projectName", "앱"},
                            {"documents", documents}, {"expectedVersion", 0}, {"requestKey", "k-1"}}));
    EXPECT_EQ(prepared["projectId"], toStd(projectKey));
    // The server makes this key when preparing, and publishing has to name it.
    const QString draftKey = fromStd(prepared["draftKey"].get<std::string>());
    // A preparation raises the version, as publishing and withdrawing do.
    const Json published = runTask(service->publishIdeKnowledge(workspaceKey, projectKey, 1, draftKey, userId));
    // Preparing led from 0 to 1 and publishing to 2, the version the withdrawal names next.
    EXPECT_EQ(published["version"], 2);
    const Json revoked = runTask(service->revokeIdeKnowledge(workspaceKey, projectKey, 2, userId));
    EXPECT_EQ(fake->requests().last().body,
              dumpJson(Json{{"workspaceKey", toStd(workspaceKey)}, {"projectKey", toStd(projectKey)}, {"expectedVersion", 2}}));
    // Handed on as it came.
    EXPECT_EQ(revoked, runTask(service->ideKnowledgeState(workspaceKey, projectKey, userId)));
}

TEST_F(CustomerKnowledgeCallsTest, IdeKnowledgeReplyNamingAnotherUserWorkspaceOrProjectIsRefused)
{
    const auto service = makeService();
    signIn(*service);
    // Each round spoils one field of this matching reply, so the refusal can only come from that
    // field.
    const Json good{{"userId", toStd(userId)}, {"workspaceId", toStd(workspaceKey)}, {"projectId", toStd(projectKey)}};
    for (const char* key : {"userId", "workspaceId", "projectId"}) {
        Json reply = good;
        reply[key] = "someone-else";
        // The status is 200, so the refusal comes from reading the reply and not from an HTTP
        // error.
        fake->injectNext(QStringLiteral("customerIdeKnowledge"), QStringLiteral("state"), {.status = 200, .body = dumpJson(reply)});
        EXPECT_EQ(expectFailure<StateError>(service->ideKnowledgeState(workspaceKey, projectKey, userId)).message(),
                  QStringLiteral("WORKSPACE_IDENTITY_CHANGED"))
            << key;
    }
}

TEST_F(CustomerKnowledgeCallsTest, TheDevelopmentSeedGivesTheAdministratorADemoWorkspace)
{
    // A separate fake, because the fixture's own one already holds a workspace of the same name.
    fake_service::FakeCustomerService seeded;
    QFile seed(QStringLiteral(VARNEL_FAKE_DEV_SEED));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    seeded.seed(parseJson(seed.readAll()));
    const QString admin = seeded.userIdOf(QStringLiteral("admin@example.test"));
    const Json catalog = seeded.ideCatalogOf(admin);
    // Reads the catalog with the app's own type, so a seed the app could not parse fails here.
    const CustomerIdeWorkspaces list = CustomerIdeWorkspaces::fromJson(catalog);
    // Must stop the test on a wrong size, as the lines below read the first entry.
    ASSERT_EQ(list.workspaces.size(), 1);
    EXPECT_EQ(list.workspaces[0].name, QStringLiteral("데모 작업 공간"));
    EXPECT_EQ(list.workspaces[0].role, CustomerRole::admin);
    EXPECT_EQ(list.selectedWorkspaceId, list.workspaces[0].id);
}

} // namespace
} // namespace varnel::customer_app::testing
