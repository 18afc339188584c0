/*
 * Tests the decisions of the workspace shell without drawing its pages: which content, breadcrumb,
 * banner, notice and menu entries it reports for a given controller state. The fixture signs a
 * controller in against a fake server, builds the shell over it and hands it a bare QQuickItem as
 * its view. A test then moves one side, the controller or the shell, and reads the result on the
 * other. Time and frames advance by hand, so settle() has to run before an answer is expected, and
 * frames.tick() before work that waits for a frame. The command search tests at the end reuse the
 * same setup for the search groups and for what a chosen value does.
 */
#include "customer_app/shell/customer_workspace_shell.h"

#include "base/testing/run_task.h"
#include "customer_app/shell/customer_command_search.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/testing/manual_frame_source.h"

namespace varnel::customer_app::testing {
namespace {

using customer_app::testing::customerTestApp;

// Adds a shell to the controller fixture. No shell exists until signInWith() or makeShell() has
// run, so a test has to call one of them before it touches `shell`.
class CustomerWorkspaceShellTest : public CustomerControllerFixture {
protected:
    // The shell holds raw pointers to the service, the controller and the timers of the base
    // fixture, so it has to go before the base tears down.
    void TearDown() override
    {
        shell.reset();
        CustomerControllerFixture::TearDown();
    }

    // The shell over the controller signed in as a fresh account seeded with `account`.
    void signInWith(Json account)
    {
        if (!account.contains("email"))
            account["email"] = "shop@example.test";
        // putAccount() returns the id that signInAs() takes. It stays in `user` so that tests can
        // compare it with the full-stack scope and with the invitations request.
        user = fake->putAccount(account);
        signInAs(user);
        makeShell();
    }

    // Builds a shell over the controller as it stands, so a test can call it again to swap the
    // shell while the sign-in stays. `adjust` runs after the defaults are filled in and can
    // therefore add to them or replace them.
    void makeShell(std::function<void(CustomerWorkspaceShellParameters&)> adjust = {})
    {
        // Without this the assignment below would destroy the old shell only after the new one was
        // built, and for a while two shells would follow one controller.
        shell.reset();
        CustomerWorkspaceShellParameters parameters;
        parameters.service = service.get();
        parameters.controller = controller.get();
        parameters.timers = &time;
        parameters.frameScheduler = &scheduler;
        // An empty std::function is false here; calling it would throw std::bad_function_call.
        if (adjust)
            adjust(parameters);
        shell = std::make_unique<CustomerWorkspaceShell>(std::move(parameters));
        shell->setView(&view);
        settle();
    }

    // The number of full-stack list requests that have reached the fake server, whether or not
    // they were answered. It is a running total, so tests compare it with an earlier value or with
    // a cumulative one.
    int remoteLoads() const { return fake->countRequests(QStringLiteral("customerRemote"), QStringLiteral("snapshot")); }

    QString user;
    // The order of these members matters. The scheduler takes the address of the frame source, and
    // destruction runs backwards: shell, view, scheduler, frames.
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler{&frames};
    QQuickItem view;
    std::unique_ptr<CustomerWorkspaceShell> shell;
};

TEST_F(CustomerWorkspaceShellTest, HomeShowsTheStartPageUntilTheAccountHasAnApp)
{
    struct Case {
        const char* name;
        Json projects;
        const char* content;
        bool showsStart;
    } cases[] = {
        {"first sign-in without apps", Json::array(), "start", true},
        {"one app", Json::array({customerTestApp("app-1", "꽃집")}), "homeApps", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        signInWith(Json{{"email", "home@example.test"}, {"projects", c.projects}});
        EXPECT_EQ(shell->page(), CustomerPage::home);
        // Both rows stay on CustomerPage::home, so the page alone does not tell what is drawn.
        // Only content() separates "start" from "homeApps".
        EXPECT_EQ(shell->content(), QString::fromLatin1(c.content));
        EXPECT_EQ(shell->showsStart(), c.showsStart);
        EXPECT_EQ(shell->navigationPageName(), QStringLiteral("home"));
        EXPECT_EQ(shell->breadcrumb(), QStringLiteral("홈"));
    }
}

TEST_F(CustomerWorkspaceShellTest, TheNewAppActionShowsTheStartPageUnderMyAppsUntilHomeIsChosen)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집")})}});
    // Begins away from home, so that the change to home below can only come from requestNewApp().
    controller->navigate(CustomerPage::apps);

    shell->requestNewApp();
    EXPECT_EQ(shell->page(), CustomerPage::home);
    EXPECT_EQ(shell->content(), QStringLiteral("start"));
    // Page and navigation entry differ here: the start page lives on home, but while the request
    // lasts the entry for the apps counts as the current one.
    EXPECT_EQ(shell->navigationPageName(), QStringLiteral("apps"));
    EXPECT_EQ(shell->breadcrumb(), QStringLiteral("새 앱"));
    // Another page keeps the request; only the home entry drops it.
    shell->choose(QStringLiteral("settings"));
    EXPECT_TRUE(shell->startRequested());
    shell->choose(QStringLiteral("home"));
    EXPECT_FALSE(shell->startRequested());
    EXPECT_EQ(shell->content(), QStringLiteral("homeApps"));
    EXPECT_EQ(shell->navigationPageName(), QStringLiteral("home"));
    EXPECT_EQ(shell->breadcrumb(), QStringLiteral("홈"));

    // The editor on a real app ends the request too.
    shell->requestNewApp();
    // This goes through the controller and not through the shell, so the shell has to notice the
    // opened app by itself to end the request.
    controller->openProject(QStringLiteral("app-1"));
    EXPECT_FALSE(shell->startRequested());
}

TEST_F(CustomerWorkspaceShellTest, AStartFromTheBaseAppKeepsTheNewAppRequestUntilItHasFinished)
{
    // The second version makes app-1 a changed app, which opens in the ordinary editor.
    // "baseEditor" below therefore cannot come from app-1.
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집", {"기본 앱", "첫 수정"})})}});
    shell->requestNewApp();
    ASSERT_TRUE(shell->startOffered());
    shell->startFromBase();
    // Everything from here to settle() looks at the start while it is still running: the page is
    // already the editor, the request is still held, and a second start is not offered.
    ASSERT_TRUE(controller->startingFromBase());
    EXPECT_FALSE(shell->startOffered());
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    EXPECT_TRUE(shell->startRequested());
    EXPECT_EQ(shell->content(), QStringLiteral("baseEditor"));
    EXPECT_EQ(shell->contentKey(), QStringLiteral("base.")) << "no app yet";

    settle();
    ASSERT_FALSE(controller->startingFromBase());
    ASSERT_EQ(controller->page(), CustomerPage::editor);
    EXPECT_FALSE(shell->startRequested());
    // The new app is the untouched base app, so the base editor stays, now on that app.
    EXPECT_EQ(shell->content(), QStringLiteral("baseEditor"));
    // The key is the prefix plus the current app's id. It was a bare "base." while there was no
    // app and now ends in the new id, so it changes although the content name stays the same.
    EXPECT_EQ(shell->contentKey(), QStringLiteral("base.") + shell->currentProjectId());
    EXPECT_NE(shell->currentProjectId(), QStringLiteral("app-1"));
}

TEST_F(CustomerWorkspaceShellTest, ThePagesActionsGoWhereTheirPagesSay)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집"), customerTestApp("app-2", "빵집")})}});
    shell->shareProject(QStringLiteral("app-2"));
    EXPECT_EQ(controller->page(), CustomerPage::share);
    // shareProject() selects the app as well as changing the page; app-2 is second in the list, so
    // a selection left on the first app would show.
    EXPECT_EQ(shell->currentProjectId(), QStringLiteral("app-2"));
    // The view's name picks the page: "app" leads to the full-stack page and "list" to the apps
    // page, where the full-stack list is offered.
    shell->showRemoteView(QStringLiteral("app"));
    EXPECT_EQ(controller->page(), CustomerPage::fullstack);
    shell->showRemoteView(QStringLiteral("list"));
    EXPECT_EQ(controller->page(), CustomerPage::apps);
    EXPECT_TRUE(shell->remoteListOffered());
    controller->navigate(CustomerPage::home);
    EXPECT_FALSE(shell->remoteListOffered()) << "the home form has no full-stack list";
}

TEST_F(CustomerWorkspaceShellTest, EveryArrivalOnTheAppsOrFullStackPageLoadsTheFullStackListOnce)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집")})}});
    // Without the full-stack features no list would be requested, and the counts below would say
    // nothing about arrivals.
    ASSERT_TRUE(shell->remoteAvailable());
    EXPECT_EQ(*shell->remoteScope(), user);
    EXPECT_EQ(remoteLoads(), 0) << "home loads nothing";

    // `loads` is the total so far, not the number for one step. Arriving on apps makes 1 and
    // navigating there again keeps 1; going to share and back makes 2. Settings and billing add
    // nothing, and the first arrival on the full-stack page makes 3.
    const struct Step {
        CustomerPage page;
        int loads;
    } steps[] = {
        {CustomerPage::apps, 1},    {CustomerPage::apps, 1},     {CustomerPage::share, 1},   {CustomerPage::apps, 2},
        {CustomerPage::settings, 2}, {CustomerPage::billing, 2}, {CustomerPage::fullstack, 3}, {CustomerPage::fullstack, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(toString(step.page).toStdString());
        controller->navigate(step.page);
        settle();
        EXPECT_EQ(remoteLoads(), step.loads);
    }
    // The full-stack page has no navigation entry of its own; it counts as part of the apps, in
    // the breadcrumb and in the selected entry.
    EXPECT_EQ(shell->breadcrumb(), QStringLiteral("내 앱 / 풀스택 앱"));
    EXPECT_EQ(shell->navigationPageName(), QStringLiteral("apps"));
}

TEST_F(CustomerWorkspaceShellTest, TheBuildBannerSaysWhatTheRunningBuildDoesExceptOnTheEditor)
{
    // An empty projectId marks the build of a new app: `*c.projectId` is then the terminating
    // zero, so the build gets "app-new", an id missing from the seeded projects. Only a build of a
    // listed app is expected to offer its progress.
    struct Case {
        const char* kind;
        const char* projectId;
        const char* title;
        const char* message;
        bool progress;
    } cases[] = {
        {"create", "", "앱을 만들고 있어요", "다 만들면 내 앱에 나타나요.", false},
        {"edit", "app-1", "앱을 고치고 있어요", "다른 화면에서도 작업은 계속돼요.", true},
        {"customize", "app-1", "내 가게로 바꾸고 있어요", "다른 화면에서도 작업은 계속돼요.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        startOver();
        // Enough steps to keep the build running through the whole row, which the building()
        // assertion below depends on.
        fake->setBuildSteps(1000);
        // A new app's build names the app it makes, which the snapshot does not list yet.
        const Json build{{"id", "job-1"}, {"kind", c.kind}, {"projectId", *c.projectId ? c.projectId : "app-new"},
                         {"conversationId", nullptr},
                         {"plan", Json{{"id", "plan-1"}, {"name", "앱"}, {"screens", Json::array()}, {"features", Json::array({"메뉴 바꾸기"})}}}};
        signInWith(Json{{"email", "build@example.test"},
                        {"projects", Json::array({customerTestApp("app-1", "꽃집", {"기본 앱", "첫 수정"})})},
                        {"activeBuild", build}});
        ASSERT_TRUE(controller->building());
        // The banner stays away on the editor, so the row needs another page before it can look
        // for it.
        controller->navigate(CustomerPage::apps);
        EXPECT_TRUE(shell->bannerShown());
        EXPECT_EQ(shell->bannerTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(shell->bannerMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(shell->bannerHasProgress(), c.progress);
        // openBuildProgress() has to select the app as well as open the editor. The row without
        // progress goes to the editor directly, so that the last check covers every row.
        if (c.progress) {
            shell->openBuildProgress();
            EXPECT_EQ(controller->page(), CustomerPage::editor);
            EXPECT_EQ(controller->selectedProjectId(), QString::fromLatin1(c.projectId));
        } else {
            controller->navigate(CustomerPage::editor);
        }
        EXPECT_FALSE(shell->bannerShown()) << "never on the editor";
    }
}

TEST_F(CustomerWorkspaceShellTest, APublishingLocationIsTakenAfterTheFrameUnlessSomethingMovedOnMeanwhile)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집"), customerTestApp("app-2", "빵집")})}});
    // openProject() leads to the editor, so the share page has to be chosen after it.
    const auto onShare = [this] {
        controller->openProject(QStringLiteral("app-1"));
        controller->navigate(CustomerPage::share);
    };
    int backs = 0;
    // A location names its app, its page and its own way back. This one counts its calls, which
    // lets the end of the test prove that going back ran it exactly once.
    const CustomerPublishingLocation domain{QStringLiteral("app-1"), CustomerPublishingPage::domain, [&backs] { ++backs; }};

    // `meanwhile` runs between the report and the frame that takes it. A change of page or app
    // makes the shell ignore the waiting location, even when the user is on share again by then. A
    // newer report replaces it: "review" comes after "domain", so the breadcrumb ends in "스토어".
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        const char* breadcrumb;
    } cases[] = {
        {"nothing moved", [] {}, "공유 · 출시 / 내 도메인"},
        {"another page", [this] { controller->navigate(CustomerPage::apps); }, "내 앱"},
        {"another app", [this] { controller->openProject(QStringLiteral("app-2")); controller->navigate(CustomerPage::share); }, "공유 · 출시"},
        {"a newer location", [this] { shell->publishingMoved({QStringLiteral("app-1"), CustomerPublishingPage::review, {}}); },
         "공유 · 출시 / 스토어"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before may have left a location in the breadcrumb, so each row leaves the share
        // page and enters it afresh before it reports.
        controller->navigate(CustomerPage::home);
        onShare();
        // True means that the report was accepted, not that it has taken effect: the breadcrumb
        // stays the same until frames.tick().
        EXPECT_TRUE(shell->publishingMoved(domain));
        EXPECT_EQ(shell->breadcrumb(), QStringLiteral("공유 · 출시")) << "not before the frame";
        c.meanwhile();
        frames.tick();
        EXPECT_EQ(shell->breadcrumb(), QString::fromUtf8(c.breadcrumb));
    }

    // The stored location goes back through its own way, and leaves with the app.
    controller->navigate(CustomerPage::home);
    onShare();
    shell->publishingMoved(domain);
    frames.tick();
    ASSERT_TRUE(shell->breadcrumbGoesBack());
    shell->goBackFromPublishing();
    EXPECT_EQ(backs, 1);
    controller->openProject(QStringLiteral("app-2"));
    controller->navigate(CustomerPage::share);
    EXPECT_FALSE(shell->publishing());
    EXPECT_FALSE(shell->breadcrumbGoesBack());
}

TEST_F(CustomerWorkspaceShellTest, TheSearchKeyDuringTheTourEndsItAndRestoresTheSample)
{
    // Nobody is signed in here, so restore() ends in the idle state. The shell is built on that,
    // and the tour begins only afterwards, so the shell has to follow the change.
    restore();
    ASSERT_EQ(controller->loginState(), CustomerLoginState::idle);
    makeShell();
    varnel::testing::runTask(controller->browse());
    ASSERT_TRUE(controller->browsing());
    EXPECT_FALSE(shell->signingIn());
    EXPECT_EQ(shell->content(), QStringLiteral("browse"));
    EXPECT_FALSE(shell->remoteAvailable()) << "the tour sends nothing";
    shell->setBrowseSample(QStringLiteral("동네 빵집"));
    EXPECT_EQ(shell->breadcrumb(), QStringLiteral("둘러보기 / 예시 · 동네 빵집"));
    EXPECT_EQ(shell->workspaceName(), QStringLiteral("예시 앱"));
    EXPECT_EQ(shell->searchPlaceholder(), QStringLiteral("앱, 세션, 파일 검색 · 명령 실행"));
    // Entries are inert in the tour.
    shell->choose(QStringLiteral("settings"));
    // The tour runs on the editor page, so an unchanged page shows that choose() did nothing.
    EXPECT_EQ(controller->page(), CustomerPage::editor);

    // During the tour this opens no search. It ends the tour, and since no account is signed in,
    // the sign-in takes its place.
    shell->search();
    settle();
    EXPECT_FALSE(controller->browsing());
    EXPECT_TRUE(shell->signingIn());
    // The example's name falls back to the default, so "동네 빵집" does not carry over into a later
    // tour.
    EXPECT_EQ(shell->browseSample(), CustomerWorkspaceShell::defaultBrowseSample);
}

TEST_F(CustomerWorkspaceShellTest, TheWorkspaceNameAndTheAccountHeaderFollowTheAccountsNames)
{
    // The workspace is named after the business, or after the person if the business name is
    // blank, and the header joins the names with a space. In the second row the two spaces count
    // as no name, so the header is "고객" without a leading gap. With neither name the letter
    // becomes "?".
    struct Case {
        const char* business;
        const char* display;
        const char* workspace;
        const char* letter;
        const char* header;
    } cases[] = {
        {"예시 상점", "고객", "예시 상점", "예", "예시 상점 고객"},
        {"  ", "고객", "고객", "고", "고객"},
        {"", "", "", "?", ""},
        // A letter made of two code points stays whole.
        {"e\u0301clair", "", "e\u0301clair", "e\u0301", "e\u0301clair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workspace);
        startOver();
        signInWith(Json{{"email", "names@example.test"}, {"businessName", c.business}, {"displayName", c.display}});
        EXPECT_EQ(shell->workspaceName(), QString::fromUtf8(c.workspace));
        // In the last row the first character is "e" plus a combining accent. Taking just the
        // first QChar would give a bare "e" and fail here.
        EXPECT_EQ(shell->avatarLetter(), QString::fromUtf8(c.letter));
        EXPECT_EQ(shell->accountName(), QString::fromUtf8(c.header));
        EXPECT_EQ(shell->accountEmail(), QStringLiteral("names@example.test"));
    }
}

TEST_F(CustomerWorkspaceShellTest, TheInvitationsEntryNeedsTheInboxAndTheService)
{
    signInWith(Json::object());
    EXPECT_FALSE(shell->invitationsOffered()) << "no inbox was handed in";

    std::vector<CustomerInvitationsRequest> opened;
    // The inbox is offered only to a shell that was given this callback, hence the second shell.
    // The callback copies each request, so that it can be asked again after the state has changed.
    makeShell([&opened](CustomerWorkspaceShellParameters& p) {
        p.showInvitations = [&opened](QQuickItem*, const CustomerInvitationsRequest& request) { opened.push_back(request); };
    });
    ASSERT_TRUE(shell->invitationsOffered());
    shell->menuInvitations();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].userId, user);
    EXPECT_EQ(opened[0].controller, controller.get());
    EXPECT_TRUE(opened[0].canAccept());
    EXPECT_EQ(opened[0].currentUserId(), user);

    // Starts the tour while the request is still held. canAccept() was true a moment ago and has
    // to turn false on the same object, so the answer must follow the controller and not the
    // moment of opening.
    CustomerControllerTestAccess::startTour(*controller);
    EXPECT_FALSE(shell->invitationsOffered());
    EXPECT_FALSE(opened[0].canAccept());
}

TEST_F(CustomerWorkspaceShellTest, AnAccountThatNeedsANewSignInLosesTheInboxAndTheFullStackFeatures)
{
    // The base fixture's own account, which is an administrator, as admin() confirms below.
    signInAs(userId);
    makeShell([](CustomerWorkspaceShellParameters& p) { p.showInvitations = [](QQuickItem*, const CustomerInvitationsRequest&) {}; });
    ASSERT_TRUE(shell->invitationsOffered());
    ASSERT_TRUE(shell->remoteAvailable());
    EXPECT_TRUE(shell->admin());

    fake->revokeUser(userId);
    // Revoking the account on the server is not enough, the controller has to ask. started() sets
    // the check going, and settle() lets it run until the controller has learned the answer.
    auto checking = started(controller->recheckConnection());
    settle();
    ASSERT_FALSE(controller->canUseServer());
    EXPECT_FALSE(shell->invitationsOffered());
    EXPECT_FALSE(shell->remoteAvailable());
    // Taken after the loss, so only requests made from here on count. Arriving on the apps page
    // would normally add one.
    const int loads = remoteLoads();
    controller->navigate(CustomerPage::apps);
    settle();
    EXPECT_EQ(remoteLoads(), loads);
    shell->openRemote(QStringLiteral("remote-1"));
    EXPECT_EQ(controller->page(), CustomerPage::apps) << "opening does nothing without the features";
}

TEST_F(CustomerWorkspaceShellTest, AnErrorShowsAboveEveryPageButTheEditorAndTheStartPage)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집")})}});
    const struct Case {
        CustomerPage page;
        bool shown;
    } cases[] = {{CustomerPage::apps, true}, {CustomerPage::settings, true}, {CustomerPage::editor, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.page).toStdString());
        controller->navigate(c.page);
        // The error is raised after the page change, so the row does not depend on whether an
        // error outlives a change of page.
        controller->showError(QStringLiteral("잠시 후 다시 시도해 주세요"));
        EXPECT_EQ(shell->errorNotice().isEmpty(), !c.shown);
    }
    // The start page sits on home but counts as an exception of its own. The error is raised anew
    // once that page is up.
    shell->requestNewApp();
    controller->showError(QStringLiteral("잠시 후 다시 시도해 주세요"));
    EXPECT_TRUE(shell->errorNotice().isEmpty()) << "the start page shows its own";
}

TEST_F(CustomerWorkspaceShellTest, AFullStackListThatAnswersAfterTheShellWentTouchesNothing)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집")})}});
    // Holds back only the next list request, and for five seconds of the fixture's clock, which
    // leaves time to drop the shell in between.
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("snapshot"), {.delay = std::chrono::seconds(5)});
    controller->navigate(CustomerPage::apps);
    // The test has to stop in the middle of the load, with one request sent and one unanswered, so
    // it waits for exactly that state instead of calling settle().
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return remoteLoads() == 1 && fake->unanswered() == 1; }));
    // A QPointer turns null when its object is destroyed, which shows below that the full-stack
    // controller goes together with the shell.
    QPointer<CustomerRemoteController> remote = shell->remote();
    ASSERT_TRUE(remote->loading());
    int changes = 0;
    QObject::connect(remote, &CustomerRemoteController::changed, [&] { ++changes; });
    shell.reset();
    EXPECT_TRUE(remote.isNull());
    // The same five seconds as the delay above: the answer falls due now, when the shell and its
    // controller are already gone.
    time.advance(std::chrono::seconds(5));
    settle();
    EXPECT_EQ(changes, 0);
    // Shows that the late answer really went out. Otherwise zero changes could simply mean that it
    // never came.
    EXPECT_EQ(fake->unanswered(), 0);
}

TEST_F(CustomerWorkspaceShellTest, AShellDroppedAsTheFullStackListArrivesIsNotTouchedAfterwards)
{
    // A host may go in answer to the change that the arriving list announces; the load that
    // announced it must not go on with the controller the host took along.
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집")})}});
    CustomerRemoteController* remote = shell->remote();
    remote->show();
    bool dropped = false;
    // `!dropped` has to be tested first: once the shell is gone `remote` dangles, and the short
    // circuit keeps it from being read. Waiting for loading() to end picks the change that brings
    // the list, not one from the start of the load.
    QObject::connect(remote, &CustomerRemoteController::changed, [&] {
        if (!dropped && !remote->loading()) {
            dropped = true;
            shell.reset();
        }
    });
    controller->navigate(CustomerPage::apps);
    settle();
    EXPECT_TRUE(dropped);
    EXPECT_EQ(shell, nullptr);
    // Lets the clock run on, so that a timer still tied to the dropped shell would fire here and
    // not go unnoticed.
    time.advance(std::chrono::seconds(30));
    settle();
    EXPECT_EQ(fake->unanswered(), 0);
}

TEST_F(CustomerWorkspaceShellTest, TheKnowledgePageNeedsACurrentApp)
{
    signInWith(Json::object());
    controller->navigate(CustomerPage::knowledge);
    EXPECT_EQ(shell->content(), QStringLiteral("knowledgeNone"));
    startOver();
    signInWith(Json{{"email", "k@example.test"}, {"projects", Json::array({customerTestApp("app-1", "꽃집")})}});
    controller->navigate(CustomerPage::knowledge);
    EXPECT_EQ(shell->content(), QStringLiteral("knowledge"));
    // The key carries the app's id, so another app gets another key on the same page.
    EXPECT_EQ(shell->contentKey(), QStringLiteral("knowledge.app-1"));
}

// ---- command search ----

class CustomerCommandSearchTest : public CustomerWorkspaceShellTest {
protected:
    static QStringList titles(const QList<CustomerCommandGroup>& groups)
    {
        QStringList out;
        for (const CustomerCommandGroup& group : groups)
            out << group.title;
        return out;
    }
    // The second half of each pair is the text that dispatchCustomerCommand() takes, so these
    // lists also fix the format of the values.
    static QStringList values(const CustomerCommandGroup& group)
    {
        QStringList out;
        for (const auto& item : group.items)
            out << item.second;
        return out;
    }
};

TEST_F(CustomerCommandSearchTest, GroupsListTheAppsTheReadyFullStackAppsWithTheCommandsAndTheMenu)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집"), customerTestApp("app-2", "빵집 앱")})},
                    {"remote", Json{{"projects", Json::array({Json{{"id", "remote-1"}, {"name", "책방"}, {"state", "ready"}},
                                                              Json{{"id", "remote-2"}, {"name", "카페"}, {"state", "creating"}}})}}}});
    // The full-stack list is loaded on arrival at the apps page, so without this step the search
    // would have no full-stack apps to show.
    controller->navigate(CustomerPage::apps);
    settle();
    ASSERT_EQ(shell->remote()->available(), true);

    const QList<CustomerCommandGroup> groups = customerCommandGroups(*controller, shell->remote(), false);
    ASSERT_EQ(titles(groups), (QStringList{QStringLiteral("내 앱"), QStringLiteral("풀스택 앱"), QStringLiteral("메뉴")}));
    EXPECT_EQ(values(groups[0]), (QStringList{QStringLiteral("project:app-1"), QStringLiteral("project:app-2")}));
    // "remote-2" is still being created and is left out; the create command follows the apps that
    // are ready.
    EXPECT_EQ(values(groups[1]), (QStringList{QStringLiteral("remote-project:remote-1"), QStringLiteral("remote-command:create")}));
    EXPECT_EQ(values(groups[2]), (QStringList{QStringLiteral("home"), QStringLiteral("apps"), QStringLiteral("share"),
                                              QStringLiteral("knowledge"), QStringLiteral("billing"), QStringLiteral("settings")}));

    // Without full-stack features the group is left out; "내 앱" stays even when empty.
    const QList<CustomerCommandGroup> without = customerCommandGroups(*controller, nullptr, false);
    EXPECT_EQ(titles(without), (QStringList{QStringLiteral("내 앱"), QStringLiteral("메뉴")}));
    startOver();
    signInWith(Json{{"email", "empty@example.test"}});
    const QList<CustomerCommandGroup> empty = customerCommandGroups(*controller, nullptr, false);
    EXPECT_EQ(titles(empty), (QStringList{QStringLiteral("내 앱"), QStringLiteral("메뉴")}));
    EXPECT_TRUE(empty[0].items.isEmpty());
}

TEST_F(CustomerCommandSearchTest, AChosenValueOpensTheAppThePageOrTheFullStackTarget)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집"), customerTestApp("app-2", "빵집")})}});
    QStringList remoteCalls;
    // The two callbacks receive the full-stack values, while pages and apps go to the controller.
    // They only record, so the test sees the parsed id and command.
    const CustomerCommandTargets targets{
        .openRemote = [&](const QString& id) { remoteCalls << QStringLiteral("open ") + id; },
        .runRemote = [&](CustomerRemoteCommand command) { remoteCalls << QStringLiteral("run ") + toString(command); }};

    dispatchCustomerCommand(QStringLiteral("settings"), *controller, targets);
    EXPECT_EQ(controller->page(), CustomerPage::settings);
    dispatchCustomerCommand(QStringLiteral("project:app-2"), *controller, targets);
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    EXPECT_EQ(controller->selectedProjectId(), QStringLiteral("app-2"));
    dispatchCustomerCommand(QStringLiteral("remote-project:remote-1"), *controller, targets);
    dispatchCustomerCommand(QStringLiteral("remote-command:newConversation"), *controller, targets);
    // The value carries the short name "newConversation", whereas toString() puts the type's name
    // in front. The two forms are not interchangeable.
    EXPECT_EQ(remoteCalls, (QStringList{QStringLiteral("open remote-1"), QStringLiteral("run CustomerRemoteCommand.newConversation")}));

    // The shell's answer handler: no answer (Escape) moves nothing.
    shell->searchAnswered(QVariant());
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    shell->searchAnswered(QStringLiteral("billing"));
    EXPECT_EQ(controller->page(), CustomerPage::billing);
}

} // namespace
} // namespace varnel::customer_app::testing
