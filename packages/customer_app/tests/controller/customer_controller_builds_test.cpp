/*
 * Follows builds and the other changes to an app from the call to the snapshot they leave behind.
 * An edit or customisation starts a job at the fake, the controller holds its building state while
 * time passes, and the end of the job brings the changed app. Stopping, deleting, starting from
 * the base app and restoring a revision are checked for both their success and their failure.
 * Tests put the apps in place, sign in, inject a special answer if one is needed, and only then
 * call the controller, since an injected answer goes to the next matching request.
 */
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

namespace varnel::customer_app::testing {
namespace {

using fake_service::FakeInjection;
using varnel::testing::runTask;

// Expected both when an edit is refused before sending and when a reply of status 200 does not
// show the deletion.
const QString kUnfinishedText = QStringLiteral("요청을 완료하지 못했어요. 잠시 후 다시 시도해 주세요.");
// The fake names the app after the last words of this text, 오늘의커피, so a test can see in the app's
// name that the customisation took place.
const QString kCustomize = QStringLiteral("성수동 카페예요. 이름은 오늘의커피");

// A workspace reply of the administrator listing `apps`, as a test makes the service answer.
QByteArray adminWorkspaceReply(const Json& apps)
{
    // Holds the address and plan the administrator signs in with, and no active build, so the list
    // of apps is what a test varies.
    const Json account{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"businessName", ""}, {"plan", "admin"},
                       {"onboarded", true},           {"notificationsEnabled", true}};
    return dumpJson(Json{{"account", account}, {"projects", apps}, {"activeBuild", nullptr}});
}

class CustomerControllerBuilds : public CustomerControllerFixture {
protected:
    void SetUp() override
    {
        // The base goes first, as the fake used on the next line belongs to the fixture.
        CustomerControllerFixture::SetUp();
        // Three steps take three seconds here: a build still runs after one second and has ended
        // after three. Tests that need a build to outlast them raise the number.
        fake->setBuildSteps(3);
    }

    void signInWith(const Json& apps, const Json& activeBuild = nullptr)
    {
        // Must come before the sign-in, which reads the apps and also picks up a build that is
        // already running.
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"projects", apps}, {"activeBuild", activeBuild}});
        signInAs(userId);
    }

    // Counts from the last startOver(), so each row of a loop can expect its own number of calls.
    int workspaceCalls(const char* method) const { return fake->countRequests(QStringLiteral("customerWorkspace"), QLatin1String(method)); }

    void injectWorkspace(const char* method, FakeInjection injection)
    {
        // Serves the next request to this method only; a later one gets the fake's normal answer.
        fake->injectNext(QStringLiteral("customerWorkspace"), QLatin1String(method), std::move(injection));
    }
};

// A plain edit and one paid with credits go through the same states. They differ in the kind the
// controller reports and in the service method called.
TEST_F(CustomerControllerBuilds, AnEditHoldsBuildingUntilItsJobEnds)
{
    const struct {
        std::optional<QString> offer;
        // The most credits the user agreed to spend. It belongs to the offer: both are set or both
        // are empty here.
        std::optional<qint64> maxCredits;
        const char* kind;
        const char* method;
    } cases[] = {
        {std::nullopt, std::nullopt, "edit", "edit"},
        {QStringLiteral("offer-1"), 20, "credit-edit", "extraEdit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        startOver();
        signInWith(Json::array({customerTestApp("app-1", "예시 앱")}));
        // The spaces around the instruction are dropped before it is shown as pending and before
        // it becomes the label of the new revision.
        auto editing = startTask(controller->edit(QStringLiteral("  색을 바꿔 줘 "), std::nullopt, c.offer, c.maxCredits));
        settle();
        EXPECT_TRUE(controller->building());
        EXPECT_TRUE(controller->busy());
        EXPECT_EQ(controller->buildKind(), QString::fromLatin1(c.kind));
        EXPECT_EQ(controller->buildProjectId(), u"app-1");
        EXPECT_EQ(controller->pendingInstruction(), u"색을 바꿔 줘");
        EXPECT_EQ(workspaceCalls(c.method), 1);
        passSeconds(1);
        EXPECT_TRUE(controller->building()) << "the job still runs";
        // One second before and two now make the three that the job's three steps need.
        passSeconds(2);
        ASSERT_TRUE(editing->done);
        EXPECT_EQ(editing->value, true);
        EXPECT_FALSE(controller->building());
        EXPECT_FALSE(controller->busy());
        EXPECT_EQ(controller->buildKind(), std::nullopt);
        EXPECT_EQ(controller->buildProjectId(), std::nullopt);
        EXPECT_EQ(controller->pendingInstruction(), std::nullopt);
        EXPECT_EQ(controller->errorText(), std::nullopt);
        ASSERT_TRUE(controller->project());
        // The test app starts with one revision and the edit adds the second, labelled with the
        // instruction.
        EXPECT_EQ(controller->project()->revisions.size(), 2);
        EXPECT_EQ(controller->project()->revisions.back().label, u"색을 바꿔 줘");
    }
}

TEST_F(CustomerControllerBuilds, ACreditOfferWithoutAMaximumSendsNothing)
{
    for (const bool inConversation : {false, true}) {
        SCOPED_TRACE(inConversation);
        startOver();
        signInWith(Json::array({customerTestApp("app-1", "예시 앱")}));
        // Tried with and without a conversation, as the missing maximum must stop the edit in
        // both.
        const std::optional<QString> conversation = inConversation ? std::optional<QString>(QStringLiteral("c-1")) : std::nullopt;
        EXPECT_FALSE(runTask(controller->edit(QStringLiteral("크레딧으로"), conversation, QStringLiteral("offer-1"), std::nullopt)));
        EXPECT_EQ(controller->errorText(), kUnfinishedText);
        // Both methods are counted, because an offer without a maximum must not go out as a plain
        // edit either.
        EXPECT_EQ(workspaceCalls("edit") + workspaceCalls("extraEdit"), 0);
        EXPECT_FALSE(controller->building());
        EXPECT_FALSE(controller->busy());
    }
}

TEST_F(CustomerControllerBuilds, StopDuringAnEditOvertakesItsAction)
{
    // Keeps the job running through the whole test, so the edit can end only because of the stop.
    fake->setBuildSteps(100);
    signInWith(Json::array({customerTestApp("app-1", "예시 앱")}));
    auto editing = startTask(controller->edit(QStringLiteral("오래 걸리는 일"), std::nullopt));
    passSeconds(2);
    // An older text, set so that the empty one after the stop shows that stopping clears it.
    controller->showError(QStringLiteral("앞선 안내"));
    auto stopping = started(controller->stop());
    // Set before the service has answered, so the user sees at once that the stop is under way.
    EXPECT_TRUE(controller->stopping());
    settle();
    ASSERT_TRUE(stopping->done);
    EXPECT_FALSE(controller->building());
    EXPECT_FALSE(controller->busy());
    EXPECT_FALSE(controller->stopping());
    EXPECT_EQ(controller->buildKind(), std::nullopt);
    EXPECT_EQ(controller->errorText(), std::nullopt);
    ASSERT_EQ(workspaceCalls("cancelBuild"), 1);
    // The stopped edit's late end changes nothing that came after the stop.
    controller->showError(QStringLiteral("다음 안내"));
    // Taken after the new text was shown, so any later notification would come from the stopped
    // edit.
    const int seen = notifications;
    passSeconds(2);
    ASSERT_TRUE(editing->done);
    EXPECT_EQ(editing->value, false);
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(controller->errorText(), u"다음 안내");
    EXPECT_EQ(notifications, seen);
    // Still the single revision the app started with: the stopped job added none.
    EXPECT_EQ(controller->project()->revisions.size(), 1);
}

TEST_F(CustomerControllerBuilds, ACancelThatFailsKeepsTheBuildAndSaysSo)
{
    fake->setBuildSteps(100);
    signInWith(Json::array({customerTestApp("app-1", "예시 앱")}));
    auto editing = startTask(controller->edit(QStringLiteral("오래 걸리는 일"), std::nullopt));
    settle();
    injectWorkspace("cancelBuild", FakeInjection{.status = 500});
    auto stopping = started(controller->stop());
    settle();
    ASSERT_TRUE(stopping->done);
    EXPECT_EQ(controller->errorText(), u"작업을 멈추지 못했어요. 다시 시도해 주세요.");
    // The job goes on at the service when the cancel fails, so the controller must keep showing
    // the build. Only the stopping state ends, which allows another try.
    EXPECT_TRUE(controller->building());
    EXPECT_FALSE(controller->stopping());
    // A second try reaches the service.
    started(controller->stop());
    settle();
    EXPECT_FALSE(controller->building());
    passSeconds(2);
    // The edit ends after the successful stop, so its task does not stay open beyond the test.
    EXPECT_TRUE(editing->done);
}

TEST_F(CustomerControllerBuilds, DeletingNeedsTheNameAndAReplyWithoutTheApp)
{
    const Json apps = Json::array({customerTestApp("app-1", "예시 앱"), customerTestApp("app-2", "단골 카페")});
    const struct {
        const char* name;
        const char* confirmation;
        // When set, this replaces the service's answer, so nothing is deleted at the fake. Without
        // it the fake carries out the deletion.
        std::optional<QByteArray> reply;
        bool deleted;
        // Zero means that the confirmation was compared with the name before sending. Spaces
        // around it are ignored, but one differing letter is enough to refuse.
        int calls;
        std::optional<QString> error;
    } cases[] = {
        {"surrounding spaces", " 예시 앱 ", std::nullopt, true, 1, std::nullopt},
        {"one letter changed", "예시 압", std::nullopt, false, 0, std::nullopt},
        {"a reply still listing it", "예시 앱", adminWorkspaceReply(apps), false, 1, kUnfinishedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        signInWith(apps);
        controller->openProject(QStringLiteral("app-1"));
        if (c.reply)
            injectWorkspace("deleteProject", FakeInjection{.status = 200, .body = *c.reply});
        // A copy, since a successful deletion replaces the snapshot this project comes from.
        const CustomerProject project = *controller->project();
        EXPECT_EQ(runTask(controller->deleteProject(project, QString::fromUtf8(c.confirmation))), c.deleted);
        EXPECT_EQ(workspaceCalls("deleteProject"), c.calls);
        EXPECT_EQ(controller->errorText(), c.error);
        // One of the two apps is left after a deletion. Otherwise both stay, together with the
        // page and selection that openProject() set.
        EXPECT_EQ(controller->snapshot()->projects.size(), c.deleted ? 1 : 2);
        EXPECT_EQ(controller->page(), c.deleted ? CustomerPage::apps : CustomerPage::editor);
        EXPECT_EQ(controller->selectedProjectId(), c.deleted ? std::nullopt : std::optional<QString>(QStringLiteral("app-1")));
    }
}

TEST_F(CustomerControllerBuilds, StartingFromTheBaseAppSelectsTheNewApp)
{
    const Json apps = Json::array({customerTestApp("app-1", "예시 앱"), customerTestApp("app-2", "단골 카페")});
    const struct {
        const char* name;
        std::optional<FakeInjection> reply;
        bool succeeds;
        // The app expected to be selected. Empty means the last one in the new snapshot; when the
        // reply lists just app-1 and app-2, no app is new and the last of them, app-2, is taken.
        std::optional<QString> selected;
    } cases[] = {
        {"a new app", std::nullopt, true, std::nullopt},
        {"every app existed before", FakeInjection{.status = 200, .body = adminWorkspaceReply(apps)}, true, QStringLiteral("app-2")},
        {"a failure", FakeInjection{.status = 503}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        signInWith(apps);
        controller->openProject(QStringLiteral("app-1"));
        if (c.reply)
            injectWorkspace("startFromBase", *c.reply);
        auto starting = started(controller->startFromBase());
        // These hold before any answer: the editor opens at once and app-1 is no longer selected,
        // so the old app is not shown as the new one.
        EXPECT_TRUE(controller->startingFromBase());
        EXPECT_EQ(controller->page(), CustomerPage::editor);
        EXPECT_EQ(controller->selectedProjectId(), std::nullopt);
        settle();
        ASSERT_TRUE(starting->done);
        EXPECT_FALSE(controller->startingFromBase());
        // A failure leads home with nothing selected; it does not return to app-1.
        EXPECT_EQ(controller->page(), c.succeeds ? CustomerPage::editor : CustomerPage::home);
        if (!c.succeeds) {
            EXPECT_EQ(controller->selectedProjectId(), std::nullopt);
            EXPECT_TRUE(controller->errorText());
            continue;
        }
        // back() is evaluated even when `selected` has a value, so the list must not be empty in
        // any row that succeeds.
        const QString expected = c.selected.value_or(controller->snapshot()->projects.back().id);
        if (!c.selected) {
            // Two apps before and one created make three.
            ASSERT_EQ(controller->snapshot()->projects.size(), 3);
            EXPECT_TRUE(controller->project()->isUntouchedBase());
        }
        EXPECT_EQ(controller->selectedProjectId(), expected);
        EXPECT_EQ(controller->freshProjectId(), expected);
        EXPECT_NE(expected, u"app-1");
    }
}

TEST_F(CustomerControllerBuilds, ASignInResumesARunningCustomisation)
{
    // A job that was already running before this sign-in. The user's description travels as the
    // only feature of the plan, and the controller shows it again as the pending instruction.
    const Json build{{"id", "job-seeded"},
                     {"projectId", "app-1"},
                     {"conversationId", nullptr},
                     {"kind", "customize"},
                     {"plan", Json{{"id", "plan-1"}, {"name", "예시 앱"}, {"screens", Json::array()}, {"features", Json::array({toStd(kCustomize)})}}}};
    signInWith(Json::array({customerTestApp("app-1", "예시 앱")}), build);
    // True from the sign-in alone: no customize() call was made in this test.
    EXPECT_TRUE(controller->building());
    EXPECT_TRUE(controller->customizing());
    EXPECT_EQ(controller->buildProjectId(), u"app-1");
    EXPECT_EQ(controller->pendingInstruction(), kCustomize);
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    passSeconds(3);
    EXPECT_FALSE(controller->building());
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(controller->customizedProjectId(), u"app-1");
    EXPECT_EQ(controller->customizedDescription(), kCustomize);
    EXPECT_EQ(controller->pendingInstruction(), std::nullopt);
    EXPECT_EQ(controller->project()->name, u"오늘의커피");
    // The finished job must leave the snapshot as well, or it would still look like a running
    // build.
    EXPECT_EQ(controller->snapshot()->activeBuild, std::nullopt);
}

TEST_F(CustomerControllerBuilds, CustomisingRecordsTheAppAndOnlyTheUntouchedBaseApp)
{
    // app-2 has two revisions, so it counts as changed, while app-1 with its single one is still
    // the untouched base.
    signInWith(Json::array({customerTestApp("app-1", "예시 앱"), customerTestApp("app-2", "단골 카페", {"기본 앱", "메뉴 넣기"})}));
    controller->openProject(QStringLiteral("app-2"));
    runTask(controller->customize(kCustomize, std::nullopt));
    EXPECT_EQ(workspaceCalls("customize"), 0) << "a changed app is no base app";
    controller->openProject(QStringLiteral("app-1"));
    auto customizing = started(controller->customize(QStringLiteral(" ") + kCustomize, std::nullopt));
    settle();
    EXPECT_TRUE(controller->customizing());
    // The app is recorded as customised only when the job has ended, not while it runs.
    EXPECT_EQ(controller->customizedProjectId(), std::nullopt);
    passSeconds(3);
    ASSERT_TRUE(customizing->done);
    EXPECT_FALSE(controller->building());
    EXPECT_EQ(controller->customizedProjectId(), u"app-1");
    // Recorded without the leading space that was passed in.
    EXPECT_EQ(controller->customizedDescription(), kCustomize);
    EXPECT_EQ(controller->project()->name, u"오늘의커피");

    // An edit of the customised app forgets that it was just customised.
    auto editing = startTask(controller->edit(QStringLiteral("메뉴 넣기"), std::nullopt));
    settle();
    // Forgotten as soon as the edit starts; its job needs three more seconds to end.
    EXPECT_EQ(controller->customizedProjectId(), std::nullopt);
    passSeconds(3);
}

TEST_F(CustomerControllerBuilds, RestoringARevisionTakesTheAnsweredSnapshot)
{
    signInWith(Json::array({customerTestApp("app-1", "예시 앱", {"기본 앱", "메뉴 넣기"})}));
    // Goes back to the first of the two revisions, and the current revision follows the answered
    // snapshot.
    runTask(controller->restoreRevision(QStringLiteral("app-1-rev-1")));
    EXPECT_EQ(controller->project()->currentRevisionId, u"app-1-rev-1");
    EXPECT_EQ(controller->errorText(), std::nullopt);
    runTask(controller->restoreRevision(QStringLiteral("no-such-revision")));
    // An unknown revision changes nothing in the app and shows a text.
    EXPECT_EQ(controller->project()->currentRevisionId, u"app-1-rev-1");
    EXPECT_TRUE(controller->errorText());
}

} // namespace
} // namespace varnel::customer_app::testing
