/*
 * Runs the knowledge publication port, and the page that hands it out, against a host whose
 * service is a fake on the loopback address. A port belongs to one project, user and workspace,
 * and its calls go through load, prepare, publish and revoke, passing the version the caller
 * believes is current. Port tests change the user, the project or a callback under a live port and
 * expect an identity error, mostly with nothing sent. Page tests change the configuration, role,
 * controller or parent item and check which port the page holds and whether the old one is closed.
 */
#include "varnel/knowledge/varnel_knowledge_page.h"
#include "varnel/knowledge/workspace_knowledge_port.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "renewal_app/knowledge/publication/knowledge_publication_tools_model.h"
#include "varnel/tests/ide_workspace/desktop_ide_workspace_host_fixture.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace varnel::app::testing {
namespace {

using varnel::testing::expectFailure;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// The real host against the local stand-in of the hosted service, signed in as an administrator of
// one team workspace, with the open scope's registry holding one project.
class KnowledgePortTest : public DesktopIdeWorkspaceHostFixture {
protected:
    void SetUp() override
    {
        workspaceId = fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
        startHost();
        ASSERT_TRUE(waitForPage(DesktopIdeWorkspaceHost::Page::app));
        ASSERT_TRUE(QDir(projectsDir.path()).mkpath(QStringLiteral("alpha")));
        alpha = QDir(projectsDir.path()).filePath(QStringLiteral("alpha"));
        // The registry comes from the host's latest opening, so the app page has to be reached
        // before it can be taken.
        registry = contexts.last().projects;
        runTask(registry->add(alpha, projects_app::ProjectSource::local));
        // Taken again from the controller, so that ports are bound to the id the host has really
        // selected.
        workspaceId = *controller()->selectedId();
        // Drops the traffic of the start, which lets a test read an empty request list as proof
        // that its own calls sent nothing.
        fake.clearRequests();
    }

    customer_app::CustomerIdeWorkspaceController* controller() const { return host->controller(); }

    // Path, user and workspace are fixed when the port is made, while the callbacks read the
    // fixture's fields when they are called. A test can therefore flip `stillCurrent` under a live
    // port. The callbacks hold `this`, so a port must not be used after its fixture is gone.
    std::unique_ptr<_WorkspaceKnowledgePort> makePort()
    {
        return std::make_unique<_WorkspaceKnowledgePort>(WorkspaceKnowledgePortInputs{
            .service = service.get(),
            .registry = registry,
            .projectPath = alpha,
            .userId = userId,
            .workspaceId = workspaceId,
            .stillCurrent = [this] { return stillCurrent; },
            .urlOpener = [this](QUrl url) -> QCoro::Task<bool> {
                // Records the address and reports success, so no browser is started.
                openedUrls.append(url);
                co_return true;
            },
            .writeClipboard = [this](QString text) { clipboard = text; },
        });
    }

    // `root` is fixed in the configuration, but the app's root is asked for through a callback, so
    // a change of `appRoot` reaches a page that already exists.
    VarnelKnowledgePageConfig pageConfig(std::optional<QString> root)
    {
        return VarnelKnowledgePageConfig{
            .root = root,
            .registry = registry,
            .controller = controller(),
            .appRootPath = [this]() -> std::optional<QString> { return appRoot; },
            .back = [] {},
            .service = service.get(),
        };
    }

    QString stateRequests() const
    {
        QStringList paths;
        for (const auto& request : fake.requests())
            paths << request.path;
        return paths.join(u',');
    }

    QString workspaceId;
    QTemporaryDir projectsDir;
    QString alpha;
    // Empty until a test sets it; tests that expect a port from the page set it to the project
    // folder first.
    std::optional<QString> appRoot;
    std::shared_ptr<projects_app::ProjectRegistry> registry;
    bool stillCurrent = true;
    QList<QUrl> openedUrls;
    QString clipboard;
};

TEST_F(KnowledgePortTest, CallsBindTheProjectIdentityOnFirstUseAndAnswerTheCheckedState)
{
    auto port = makePort();
    EXPECT_TRUE(port->isCurrent());
    const renewal_app::KnowledgePublicationState loaded = runTask(port->load());
    ASSERT_TRUE(port->fixedProjectId());
    // The first call gives the port its project id, and the registry entry carries the same one,
    // so a later change of the entry can be noticed.
    EXPECT_EQ(registry->find(alpha)->id, port->fixedProjectId());
    EXPECT_EQ(loaded.userId, userId);
    EXPECT_EQ(loaded.workspaceId, workspaceId);
    EXPECT_EQ(loaded.projectId, *port->fixedProjectId());

    const renewal_app::KnowledgePublicationDocument overview{
        .id = QStringLiteral("docs/overview.md"), .title = QStringLiteral("개요"), .content = QStringLiteral("문의: team@example.test")};
    // The number is the version expected on the service. It starts at 0, preparing makes it 1,
    // publishing with 1 makes it 2, and revoking with 2 leads to the 3 passed further down.
    const renewal_app::KnowledgePublicationState prepared =
        runTask(port->prepare(QStringLiteral("알파"), {overview}, 0, QStringLiteral("k-1")));
    ASSERT_TRUE(prepared.draftKey && prepared.draft);
    EXPECT_EQ(prepared.version, 1);
    // The one redaction is the mail address in the content, which the draft must no longer hold.
    EXPECT_EQ(prepared.draft->redactions, 1);
    EXPECT_EQ(prepared.draft->documents.at(0).id, u"docs/overview.md");
    EXPECT_FALSE(prepared.draft->documents.at(0).content.contains(u"team@example.test"));
    // The same request key again is the same preparation, not a conflict.
    EXPECT_EQ(runTask(port->prepare(QStringLiteral("알파"), {overview}, 0, QStringLiteral("k-1"))).draftKey, prepared.draftKey);

    const auto published = runTask(port->publish(1, *prepared.draftKey));
    ASSERT_TRUE(published.publicUrl && published.published);
    EXPECT_EQ(published.version, 2);
    EXPECT_TRUE(published.published->sameContent(*prepared.draft));
    EXPECT_EQ(published.publicUrl->host(), u"127.0.0.1");
    EXPECT_FALSE(runTask(port->revoke(2)).publicUrl);

    // An unsafe document is refused before anything is sent.
    const int sent = int(fake.requests().size());
    // Version and key are in order here, so the refusal comes from the id that climbs out of its
    // folder with `../`.
    expectFailure<FormatError>(port->prepare(
        QStringLiteral("알파"), {{.id = QStringLiteral("../x.md"), .title = QStringLiteral("x"), .content = QStringLiteral("본문")}}, 3,
        QStringLiteral("k-2")));
    EXPECT_EQ(fake.requests().size(), sent);

    EXPECT_TRUE(runTask(port->open(QUrl(QStringLiteral("https://example.test/k/1")))));
    runTask(port->copy(QUrl(QStringLiteral("https://example.test/k/1"))));
    EXPECT_EQ(openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.test/k/1"))});
    EXPECT_EQ(clipboard, u"https://example.test/k/1");

    port->close();
    EXPECT_FALSE(port->isCurrent());
    // The closed port refuses before it reaches the callback, so the clipboard keeps the address
    // copied earlier.
    EXPECT_EQ(expectFailure<StateError>(port->copy(QUrl(QStringLiteral("https://example.test/other")))).message(),
              u"WORKSPACE_IDENTITY_CHANGED");
    EXPECT_EQ(clipboard, u"https://example.test/k/1");
}

// The public page the stand-in serves for an address: its status and body.
std::pair<int, QString> fetchPublicPage(const QUrl& address)
{
    // A separate network manager without the client's session, so the page is fetched as a
    // signed-out visitor would see it.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(address));
    EXPECT_TRUE(pumpUntil([reply] { return reply->isFinished(); }));
    // Without an HTTP answer the attribute is empty and the status becomes 0, which matches
    // neither of the expected codes.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString body = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    return {status, body};
}

TEST_F(KnowledgePortTest, TheToolsReviewPublishAndWithdrawTwoDocumentsThroughThePort)
{
    // Typed as the interface and shared, because the tools model is handed the port as well.
    std::shared_ptr<renewal_app::KnowledgePublicationPort> port = makePort();
    renewal_app::KnowledgePublicationToolsModel tools;
    tools.setInputs(port,
                    {{QStringLiteral("docs/01-overview.md"), QStringLiteral("제품 개요"), QStringLiteral("# 제품 개요\n\n문의: team@example.test")},
                     {QStringLiteral("docs/06-rules.md"), QStringLiteral("결제 <규칙>"), QStringLiteral("# 결제 규칙\n\n환불은 7일 안에.")}},
                    QStringLiteral("알파"));
    // `setInputs` leads to a load that ends later; the label is read once a state has arrived.
    ASSERT_TRUE(pumpUntil([&] { return tools.controller()->state().has_value(); }));
    EXPECT_EQ(tools.confirmLabel(), u"2편 검토");

    // The same `confirm()` serves two steps. The first prepares a draft for review; after
    // `acceptReview()` the label changes from review to publish and the next call publishes it.
    tools.confirm();
    ASSERT_TRUE(pumpUntil([&] { return tools.reviewing(); }));
    // One redaction over two documents: the first contains a mail address, the second none.
    EXPECT_EQ(tools.reviewSummary(), u"가림 1건 · 2편");
    tools.acceptReview();
    EXPECT_EQ(tools.confirmLabel(), u"2편 게시");

    tools.confirm();
    ASSERT_TRUE(pumpUntil([&] { return tools.noticeShown(); }));
    EXPECT_EQ(tools.noticeTitle(), u"문서 묶음을 게시했어요");
    const QUrl address = *tools.controller()->state()->publicUrl;
    // Split at `/`, the path gives an empty part, `desktop`, `knowledge` and then the rest, so
    // section 3 is what follows the fixed prefix. The base address already ends in a slash.
    EXPECT_EQ(address.toString(), fake.baseUrl().toString() + QStringLiteral("desktop/knowledge/") + address.path().section(u'/', 3));
    EXPECT_EQ(tools.noticeMessage(), address.toString().mid(7) + QStringLiteral(" · 2편 · 가림 1건"));
    EXPECT_TRUE(tools.noticeMessage().startsWith(QStringLiteral("127.0.0.1:%1/desktop/knowledge/").arg(fake.baseUrl().port())));
    const auto [status, page] = fetchPublicPage(address);
    EXPECT_EQ(status, 200);
    // Escaped, and masked as reviewed.
    EXPECT_TRUE(page.contains(u"결제 &lt;규칙&gt;")) << page.toStdString();
    EXPECT_FALSE(page.contains(u"team@example.test"));

    tools.dismissNotice();
    tools.askRevoke();
    tools.confirmRevoke();
    ASSERT_TRUE(pumpUntil([&] { return tools.noticeShown(); }));
    EXPECT_EQ(tools.noticeTitle(), u"문서 묶음을 비공개로 전환했어요");
    EXPECT_TRUE(tools.address().isEmpty());
    // The address taken before the revocation is asked again, as the model's own address is empty
    // by now.
    EXPECT_EQ(fetchPublicPage(address).first, 404);
}

TEST_F(KnowledgePortTest, TheServiceRefusesAStaleVersionOrDraftKeyAndKeepsADraftForHalfAnHour)
{
    auto port = makePort();
    const renewal_app::KnowledgePublicationDocument overview{
        .id = QStringLiteral("docs/overview.md"), .title = QStringLiteral("개요"), .content = QStringLiteral("본문")};
    // Nothing has been prepared yet, so the service is at version 0 and a request that expects 4
    // is refused.
    expectFailure<std::exception>(port->prepare(QStringLiteral("알파"), {overview}, 4, QStringLiteral("k-1")));
    const Timestamp before = nowTimestamp();
    const auto prepared = runTask(port->prepare(QStringLiteral("알파"), {overview}, 0, QStringLiteral("k-2")));
    ASSERT_TRUE(prepared.draftExpiresAt);
    // `before` is read ahead of the request, so the expiry lies at least 30 minutes after it, less
    // one second of slack for rounding. The upper bound uses the time after the reply, when at
    // most 30 minutes can be left.
    EXPECT_GE(*prepared.draftExpiresAt - before, std::chrono::minutes(30) - std::chrono::seconds(1));
    EXPECT_LE(*prepared.draftExpiresAt - nowTimestamp(), std::chrono::minutes(30));
    // One argument is wrong at a time: first a stale version with the right key, then the right
    // version with a key that is not the draft's. The load below shows that neither attempt moved
    // the version past 1.
    expectFailure<std::exception>(port->publish(0, *prepared.draftKey));
    expectFailure<std::exception>(port->publish(1, QString(48, u'0')));
    EXPECT_EQ(runTask(port->load()).version, 1);
}

TEST_F(KnowledgePortTest, AnotherUserSignedInWhileALoadIsOnTheWireFailsIt)
{
    auto port = makePort();
    const QString other = fake.putAccount(Json{{"email", "other@example.test"}, {"displayName", "다른 사람"}, {"plan", "admin"}});
    // Held by the stand-in long enough for the sign-in below to land before the answer.
    fake.injectNext(QStringLiteral("customerIdeKnowledge"), QStringLiteral("state"), {.delay = std::chrono::milliseconds(3000)});
    QCoro::Task<renewal_app::KnowledgePublicationState> load = port->load();
    std::optional<QString> failure;
    bool done = false;
    // Awaits the load in a coroutine of its own, so that the test can go on and sign in the other
    // user meanwhile. The captures live in `watch`, which must therefore outlast the coroutine.
    // Another type of exception would leave `done` false and fail the wait.
    auto watch = [&]() -> QCoro::Task<void> {
        try {
            co_await std::move(load);
        } catch (const StateError& error) {
            failure = error.message();
        }
        done = true;
    };
    auto watching = watch();
    // A recorded request means that the checks before sending have passed, so the failure below
    // must come from a check made after the answer.
    ASSERT_TRUE(pumpUntil([&] { return !fake.requests().isEmpty(); }));
    runTask(service->saveTokens(fake.issueSession(other), [] { return true; }, false));
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(failure, u"WORKSPACE_IDENTITY_CHANGED");
}

TEST_F(KnowledgePortTest, ARemovedProjectFailsEveryCallBeforeAnythingIsSent)
{
    auto port = makePort();
    ASSERT_TRUE(runTask(registry->remove(alpha)));
    EXPECT_FALSE(port->isCurrent());
    EXPECT_EQ(expectFailure<StateError>(port->load()).message(), u"WORKSPACE_IDENTITY_CHANGED");
    // The empty document list and the invented key do not matter: the identity check answers
    // first.
    EXPECT_EQ(expectFailure<StateError>(port->prepare(QStringLiteral("알파"), {}, 0, QStringLiteral("k"))).message(),
              u"WORKSPACE_IDENTITY_CHANGED");
    EXPECT_EQ(expectFailure<StateError>(port->publish(0, QStringLiteral("d"))).message(), u"WORKSPACE_IDENTITY_CHANGED");
    EXPECT_EQ(expectFailure<StateError>(port->revoke(0)).message(), u"WORKSPACE_IDENTITY_CHANGED");
    EXPECT_EQ(expectFailure<StateError>(port->open(QUrl(QStringLiteral("https://example.test")))).message(), u"WORKSPACE_IDENTITY_CHANGED");
    EXPECT_TRUE(fake.requests().isEmpty()) << stateRequests().toStdString();
    EXPECT_TRUE(openedUrls.isEmpty());
}

TEST_F(KnowledgePortTest, AProjectWhoseIdentityWasReplacedAfterTheFirstCallIsRefused)
{
    auto port = makePort();
    runTask(port->load());
    const QString first = *port->fixedProjectId();
    // The same folder registered again is another project with an identity of its own.
    ASSERT_TRUE(runTask(registry->remove(alpha)));
    runTask(registry->add(alpha, projects_app::ProjectSource::local));
    fake.clearRequests();
    // This call sees an entry whose id differs from the one fixed by the first load, and it stops
    // before sending. The port keeps its first id and does not take over the new one.
    EXPECT_EQ(expectFailure<StateError>(port->load()).message(), u"PROJECT_IDENTITY_CHANGED");
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_EQ(port->fixedProjectId(), first);
    // Now the entry's identity contradicts the fixed one: currency itself fails.
    EXPECT_FALSE(port->isCurrent());
    EXPECT_EQ(expectFailure<StateError>(port->load()).message(), u"WORKSPACE_IDENTITY_CHANGED");
}

TEST_F(KnowledgePortTest, TheStillCurrentCallbackAndTheSignedInUserGateEveryCall)
{
    auto port = makePort();
    stillCurrent = false;
    EXPECT_EQ(expectFailure<StateError>(port->load()).message(), u"WORKSPACE_IDENTITY_CHANGED");
    // The callback is asked again on the next call, so a refusal does not stick, unlike `close()`,
    // after which the port stays refused.
    stillCurrent = true;
    EXPECT_NO_THROW(runTask(port->load()));
}

TEST_F(KnowledgePortTest, ThePageGivesAPortOnlyForARootOfAnAdministratorsSettledWorkspace)
{
    appRoot = alpha;
    // Without a root the page still exists, but its inputs hold neither a port nor a way to open
    // sources.
    VarnelKnowledgePage noRoot(pageConfig(std::nullopt));
    EXPECT_EQ(noRoot.port(), nullptr);
    EXPECT_EQ(noRoot.knowledgePage()->inputs().port, nullptr);
    EXPECT_FALSE(noRoot.knowledgePage()->inputs().openSource);

    VarnelKnowledgePage page(pageConfig(alpha));
    const std::shared_ptr<_WorkspaceKnowledgePort> first = page.port();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(page.knowledgePage()->inputs().port, first);
    EXPECT_EQ(page.knowledgePage()->inputs().projectName, u"alpha");
    EXPECT_TRUE(first->isCurrent());

    // A notification that changes nothing in the binding keeps the port, and still rebuilds the page.
    emit controller()->changed();
    EXPECT_EQ(page.port(), first);
    // Counts the notification alone; building the page for the first time is not a rebuild.
    EXPECT_EQ(page.rebuilds(), 1);

    // The app moved to another root: the port is no longer current, though the binding is the same.
    appRoot = QStringLiteral("/elsewhere");
    // No signal is raised here: the port asks for the app's root whenever its currency is checked.
    EXPECT_FALSE(first->isCurrent());
    appRoot = alpha;

    // The workspace's role changes to customer: access is revoked and the page has no port.
    Json catalog = fake.ideCatalogOf(userId);
    // The role is changed in a copy of the catalog, which is then injected as the answer to one
    // list call; the fake's own records stay as they were.
    for (Json& workspace : catalog["workspaces"])
        workspace["role"] = "customer";
    fake.injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine"), {.status = 200, .body = dumpJson(catalog)});
    runTask(controller()->refresh());
    ASSERT_TRUE(controller()->accessRevoked());
    EXPECT_EQ(page.port(), nullptr);
    // The test's own shared pointer keeps the port alive after the page has let go of it, so its
    // state can still be read.
    EXPECT_TRUE(first->closed());
    EXPECT_EQ(page.knowledgePage()->inputs().port, nullptr);
}

TEST_F(KnowledgePortTest, LeavingTheTreeClosesThePortAndStopsListening)
{
    appRoot = alpha;
    QQuickItem parent;
    // The constructor argument makes `parent` both owner and visual parent. The later
    // `setParentItem(nullptr)` ends just the visual part, so the page lives on and can be
    // questioned. Deleting it by hand also takes it off the owner's list, so it is not deleted
    // twice.
    auto* page = new VarnelKnowledgePage(pageConfig(alpha), &parent);
    const auto port = page->port();
    ASSERT_NE(port, nullptr);
    page->setParentItem(nullptr);
    EXPECT_TRUE(port->closed());
    emit controller()->changed();
    EXPECT_EQ(page->rebuilds(), 0);
    delete page;
}


TEST_F(KnowledgePortTest, AnotherControllerMovesTheListenerAndRebindsThePage)
{
    appRoot = alpha;
    // Declared before the page, so it is destroyed after it and the page's pointer stays valid
    // throughout. It shares service and user with the first controller but has a scope of its own.
    customer_app::CustomerIdeWorkspaceController second([] { return true; }, service.get(),
                                                       [this] { return service->authenticatedUserId(); }, QString(64, u'a'), userId, nullptr);
    VarnelKnowledgePage page(pageConfig(alpha));
    const auto first = page.port();
    ASSERT_NE(first, nullptr);

    VarnelKnowledgePageConfig config = pageConfig(alpha);
    config.controller = &second;
    page.setConfig(config);
    // The new controller has chosen no workspace yet: no port, and the old one is closed.
    EXPECT_EQ(page.port(), nullptr);
    EXPECT_TRUE(first->closed());

    emit controller()->changed();
    EXPECT_EQ(page.rebuilds(), 0) << "no longer listening to the first controller";
    runTask(second.refresh());
    // A lower bound, because one refresh may notify more than once.
    EXPECT_GE(page.rebuilds(), 1);
    ASSERT_NE(page.port(), nullptr) << "the second controller selected the administrator's workspace";
    EXPECT_EQ(page.port()->workspaceId(), workspaceId);
}

TEST_F(KnowledgePortTest, ARebuildHandsTheSameKnowledgePageItsNewInputs)
{
    appRoot = alpha;
    VarnelKnowledgePage page(pageConfig(alpha));
    renewal_app::KnowledgePage* shown = page.knowledgePage();
    ASSERT_NE(shown, nullptr);

    VarnelKnowledgePageConfig config = pageConfig(alpha);
    knowledge_graph::KnowledgeTrace trace;
    trace.question = QStringLiteral("결제 흐름");
    config.trace = renewal_app::KnowledgeTraceToShow{.serial = 3, .trace = trace};
    page.setConfig(config);
    emit controller()->changed();
    // The pointer is compared, not the content: a replaced page would lose what it had already
    // loaded, so the new trace has to arrive through its inputs.
    EXPECT_EQ(page.knowledgePage(), shown) << "the page keeps its documents, graph and map";
    ASSERT_TRUE(shown->inputs().trace);
    EXPECT_EQ(shown->inputs().trace->serial, 3);
    EXPECT_EQ(shown->inputs().trace->trace, trace);
}

} // namespace
} // namespace varnel::app::testing
