/*
 * Checks the state behind the shell's frame: the current destination, the slot shown for it, the
 * breadcrumb and title bar, and how launches, sessions, evidence and previews move between them.
 * Each test builds a view from withRoot parameters, calls it as the widgets would and reads its
 * getters. A new workspace root arrives by changing the test's own parameters and passing them to
 * setParameters again. Where an answer comes later, a Completer holds it back, so the view can be
 * examined while it waits and again once the task has run to its end.
 */
#include "renewal_app/shell/renewal_shell_view.h"

#include "renewal_app/task/renewal_task_scope.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using D = RenewalDestination;
using Slot = RenewalContentSlot;
using varnel::testing::runTask;

projects_app::ProjectEntry project(QString path, QString name)
{
    projects_app::ProjectEntry entry;
    entry.path = std::move(path);
    entry.name = std::move(name);
    return entry;
}

// The project names differ from their folder names by a capital letter, so "Shop" in a result
// comes from the project list and "shop" would come from the path.
RenewalShellParameters withRoot(std::optional<QString> root)
{
    RenewalShellParameters p;
    p.workspaceRoot = std::move(root);
    p.projects = {project(QStringLiteral("/w/shop"), QStringLiteral("Shop")), project(QStringLiteral("/w/blog"), QStringLiteral("Blog"))};
    return p;
}

// A selectProject the test answers by hand.
struct PendingSelect {
    QStringList asked;
    std::optional<Completer<bool>> answer;
    // The callback keeps a pointer to this object, so the PendingSelect must live as long as the
    // view may call it.
    void install(RenewalShellParameters& p)
    {
        // Not a coroutine itself: it runs at once and returns the completer's future, so the path
        // is noted and the answer exists as soon as the view has called it. Each call replaces the
        // completer, so only the latest request can be answered.
        p.selectProject = [this](QString path, std::optional<RenewalProjectMode>) -> QCoro::Task<bool> {
            asked << path;
            answer.emplace();
            return answer->future();
        };
    }
};

TEST(RenewalShellViewTest, TheFirstDestinationFollowsTheWorkspaceRoot)
{
    RenewalShellView withFolder(withRoot(QStringLiteral("/w/shop")));
    EXPECT_EQ(withFolder.destination(), D::workbench);
    EXPECT_EQ(withFolder.shownSlot(), Slot::workbench);
    EXPECT_FALSE(withFolder.sidebarShown());
    EXPECT_EQ(withFolder.breadcrumb(), QString());

    RenewalShellView without(withRoot(std::nullopt));
    EXPECT_EQ(without.destination(), D::home);
    EXPECT_EQ(without.shownSlot(), Slot::page);
    EXPECT_TRUE(without.sidebarShown());
    EXPECT_EQ(without.breadcrumb(), u"대시보드");
}

TEST(RenewalShellViewTest, KnowledgeAndAgentTeamSlotsExistOnlyAfterTheirFirstVisitAndStay)
{
    // No root, so the view starts at home and neither of the two slots has been visited yet.
    RenewalShellView view(withRoot(std::nullopt));
    EXPECT_FALSE(view.knowledgeVisited());
    EXPECT_FALSE(view.agentTeamVisited());
    view.go(D::knowledge);
    EXPECT_EQ(view.shownSlot(), Slot::knowledge);
    // Leaving knowledge changes the shown slot but not the visited flag, which is what lets the
    // slot stay in place behind other pages.
    view.go(D::apps);
    EXPECT_EQ(view.shownSlot(), Slot::page);
    EXPECT_TRUE(view.knowledgeVisited());
    EXPECT_FALSE(view.agentTeamVisited());
    view.go(D::agentTeam);
    EXPECT_EQ(view.shownSlot(), Slot::agentTeam);
    view.go(D::home);
    EXPECT_TRUE(view.knowledgeVisited());
    EXPECT_TRUE(view.agentTeamVisited());
}

TEST(RenewalShellViewTest, AnOpenTaskCoversTheBoardUntilASidebarChoiceButNotTheAccountPage)
{
    RenewalTaskController tasks;
    RenewalShellView view(withRoot(std::nullopt));
    // The view is given a plain pointer, so the controller is declared first and outlives it.
    view.setTaskController(&tasks);
    view.go(D::board);
    // An empty builder is enough here: the test looks at the slot and the label, not at the task's
    // page.
    tasks.open(QStringLiteral("review-1"), RenewalTaskBuilder{}, QStringLiteral("검토 / 로그인 화면"));
    EXPECT_EQ(view.shownSlot(), Slot::task);
    EXPECT_EQ(view.breadcrumb(), u"검토 / 로그인 화면");

    // The account page goes in front of the task without closing it, which is why the same task
    // shows again after the return to the board.
    view.accountSettings();
    EXPECT_EQ(view.shownSlot(), Slot::page);
    EXPECT_EQ(view.breadcrumb(), u"설정 / 계정");
    view.returnFromAccount();
    EXPECT_EQ(view.destination(), D::board);
    EXPECT_EQ(view.shownSlot(), Slot::task);

    // Choosing a destination closes the task in the controller itself; otherwise the task would
    // still cover the page just chosen.
    view.go(D::logs);
    EXPECT_FALSE(tasks.openId());
    EXPECT_EQ(view.shownSlot(), Slot::page);
}

TEST(RenewalShellViewTest, AccountSettingsRemembersTheFirstPlaceAndBuildsAFreshPageEachTime)
{
    RenewalShellView view(withRoot(std::nullopt));
    // With no visit to the account page before it, a return has no remembered place and leaves the
    // view at home.
    view.returnFromAccount();
    EXPECT_EQ(view.destination(), D::home) << "nothing remembered";

    view.go(D::usage);
    view.accountSettings();
    view.setAccountBreadcrumb(QStringLiteral("설정 / 알림"));
    // Asked for again while the account page is already shown. The place to return to must stay
    // usage, since remembering the account page would make its back action lead to itself; the
    // serial still rises to 2 and the section text starts over.
    view.accountSettings();
    EXPECT_EQ(view.accountSerial(), 2);
    EXPECT_EQ(view.breadcrumb(), u"설정 / 계정") << "each visit starts at the account section";
    EXPECT_EQ(view.returnDestination(), D::usage);
    view.returnFromAccount();
    EXPECT_EQ(view.destination(), D::usage);
}

TEST(RenewalShellViewTest, ALaunchWaitsForTheRootChangeAndASecondOneWhilePendingDoesNothing)
{
    RenewalShellParameters p = withRoot(QStringLiteral("/w/shop"));
    PendingSelect select;
    select.install(p);
    RenewalShellView view(p);

    // A QCoro task runs at once up to its first wait, so the launch is already pending here
    // although nobody has awaited it yet.
    QCoro::Task<void> first = view.launchProject(QStringLiteral("/w/blog"));
    EXPECT_EQ(view.pendingLaunch(), u"/w/blog");
    // This one finishes without an answer, which shows that it never reached selectProject; had it
    // asked, runTask would wait for a completer nobody completes.
    runTask(view.launchProject(QStringLiteral("/w/other")));
    EXPECT_EQ(select.asked, QStringList{"/w/blog"});
    // True only says that the folder was accepted. The move to the agent team waits for parameters
    // that carry the new root.
    select.answer->complete(true);
    runTask(std::move(first));
    EXPECT_EQ(view.pendingLaunch(), u"/w/blog") << "kept until the new root arrives";

    // The arriving root equals the pending path, so the view opens the agent team instead of the
    // workbench and forgets the launch.
    p.workspaceRoot = QStringLiteral("/w/blog");
    view.setParameters(p);
    EXPECT_EQ(view.destination(), D::agentTeam);
    EXPECT_TRUE(view.agentTeamVisited());
    EXPECT_FALSE(view.pendingLaunch());
}

TEST(RenewalShellViewTest, LaunchingTheCurrentRootGoesStraightToTheAgentTeam)
{
    RenewalShellParameters p = withRoot(QStringLiteral("/w/shop"));
    PendingSelect select;
    select.install(p);
    RenewalShellView view(p);
    // The root is already the wanted one, so no root change would follow to finish a pending
    // launch; the view has to move right away and must not ask selectProject.
    runTask(view.launchProject(QStringLiteral("/w/shop")));
    EXPECT_TRUE(select.asked.isEmpty());
    EXPECT_EQ(view.destination(), D::agentTeam);
}

TEST(RenewalShellViewTest, ARefusedOrFailingLaunchLeavesNothingPendingAndTheNextRootGoesToTheWorkbench)
{
    RenewalShellParameters p = withRoot(QStringLiteral("/w/shop"));
    PendingSelect select;
    select.install(p);
    RenewalShellView view(p);
    view.go(D::apps);

    // The refusal clears the pending path and leaves the destination alone. When /w/blog arrives
    // afterwards by another way, it is an ordinary root change and leads to the workbench, not to
    // the agent team.
    QCoro::Task<void> refused = view.launchProject(QStringLiteral("/w/blog"));
    select.answer->complete(false);
    runTask(std::move(refused));
    EXPECT_FALSE(view.pendingLaunch());
    EXPECT_EQ(view.destination(), D::apps);
    p.workspaceRoot = QStringLiteral("/w/blog");
    view.setParameters(p);
    EXPECT_EQ(view.destination(), D::workbench);

    // The root is /w/blog by now, so /w/shop counts as a different project again and selectProject
    // is asked.
    QCoro::Task<void> failing = view.launchProject(QStringLiteral("/w/shop"));
    EXPECT_EQ(view.pendingLaunch(), u"/w/shop");
    // The error must reach whoever awaits the launch, and the pending path must be cleared all the
    // same, or each later launch would be ignored as a second one.
    select.answer->fail(std::make_exception_ptr(StateError(QStringLiteral("no such folder"))));
    EXPECT_THROW(runTask(std::move(failing)), StateError);
    EXPECT_FALSE(view.pendingLaunch());
}

TEST(RenewalShellViewTest, ARootChangeKeepsAnOpenTaskInFrontAndClosingTheWorkspaceGoesHome)
{
    RenewalTaskController tasks;
    RenewalShellParameters p = withRoot(QStringLiteral("/w/shop"));
    RenewalShellView view(p);
    view.setTaskController(&tasks);
    // Opened on the workbench: the root change below must not push the task out of the front.
    tasks.open(QStringLiteral("t"), RenewalTaskBuilder{});
    p.workspaceRoot = QStringLiteral("/w/blog");
    view.setParameters(p);
    EXPECT_EQ(view.shownSlot(), Slot::task);

    // No root means the workspace was closed. Passing the same parameters a second time is no
    // further change and must leave the view at home.
    p.workspaceRoot.reset();
    view.setParameters(p);
    EXPECT_EQ(view.destination(), D::home);
    view.setParameters(p);
    EXPECT_EQ(view.destination(), D::home);
}

TEST(RenewalShellViewTest, EvidenceCountsItsRequestsAndShowsTheKnowledgePage)
{
    RenewalShellView view(withRoot(QStringLiteral("/w/shop")));
    knowledge_graph::KnowledgeTrace trace;
    trace.question = QStringLiteral("결제 흐름");
    view.showEvidence(trace);
    // The same trace again still counts as a new request, so it is the serial and not the content
    // that tells two requests apart.
    view.showEvidence(trace);
    ASSERT_TRUE(view.evidence());
    EXPECT_EQ(view.evidence()->serial, 2);
    EXPECT_EQ(view.evidence()->trace.question, u"결제 흐름");
    EXPECT_EQ(view.shownSlot(), Slot::knowledge);
    // The second part is the name of the listed project whose path is the root, not the folder
    // name.
    EXPECT_EQ(view.breadcrumb(), u"지식 / Shop");
}

TEST(RenewalShellViewTest, OpeningASessionMarksItAndGoesToTheWorkbenchUnlessATeamTask)
{
    RenewalShellView view(withRoot(QStringLiteral("/w/shop")));
    view.go(D::board);
    int opened = 0;
    // The copy made below shares this callback and its reference to opened, so both sessions raise
    // the same counter and it ends at 2.
    RenewalSession chat{.id = QStringLiteral("c1"), .status = QStringLiteral("대기"), .onOpen = [&] { ++opened; }};
    RenewalSession task = chat;
    task.id = QStringLiteral("agent-team/r/t");
    task.teamTask = true;

    // A team task is marked as selected and its onOpen runs, but the board stays in front; the
    // plain chat after it does both and also moves to the workbench.
    view.open(task);
    EXPECT_EQ(view.destination(), D::board);
    EXPECT_EQ(view.selectedSession(), u"agent-team/r/t");
    view.open(chat);
    EXPECT_EQ(view.destination(), D::workbench);
    EXPECT_EQ(opened, 2);
}

TEST(RenewalShellViewTest, TitleBarTextsAndTogglesFollowTheDestination)
{
    // The parameters carry only a plain pointer to the flag, so it is declared before the view and
    // destroyed after it.
    auto flag = std::make_unique<RenewalListenableFlag>();
    int toggled = 0;
    RenewalShellParameters p = withRoot(QStringLiteral("/w/shop"));
    p.workbenchSidebarCollapsed = flag.get();
    p.onToggleWorkbenchSidebar = [&] { ++toggled; };
    RenewalShellView view(p);
    const int before = view.revision();
    flag->setValue(true);
    EXPECT_GT(view.revision(), before) << "a change the workbench reports redraws the frame";
    EXPECT_TRUE(view.sidebarToggleCollapsed());
    // On the workbench the view keeps no state of its own for the sidebar: it reads the flag and
    // passes the toggle on to the callback.
    view.toggleSidebar();
    EXPECT_EQ(toggled, 1);
    EXPECT_TRUE(view.tasksToggleShown());

    // Away from the workbench the view's own collapsed state counts. It is still false although
    // the flag is true, and toggling it leaves the callback's counter at 1.
    view.go(D::apps);
    EXPECT_FALSE(view.sidebarToggleCollapsed());
    EXPECT_FALSE(view.tasksToggleShown());
    view.toggleSidebar();
    EXPECT_TRUE(view.sidebarCollapsed());
    EXPECT_EQ(toggled, 1);
    view.showDetail(QStringLiteral("/w/blog"));
    EXPECT_EQ(view.breadcrumb(), u"앱 / Blog");
    view.showDetail(QStringLiteral("/w/gone"));
    EXPECT_EQ(view.breadcrumb(), u"앱") << "a detail whose project left falls back to the list";
}

TEST(RenewalShellViewTest, AvatarFallsBackFromNameToEmailToTheWorkspaceName)
{
    struct Case {
        QString name, email;
        std::optional<QString> business;
        std::optional<QString> root;
        QString expected;
    };
    // The rows run down the order of sources: name, email, business name, workspace, then "V".
    // Blank text counts as missing, so "  " passes on to the email's "s". /w/shop gives "S" from
    // the listed project name, while /w/notes/ is not listed and gives "n" from its folder,
    // trailing slash or not. The last row needs a whole grapheme: its picture is several code
    // points joined together, and cutting after the first would change it.
    const QList<Case> cases{
        {u"김하늘"_qs, u"sky@example.com"_qs, {}, u"/w/shop"_qs, u"김"_qs},
        {u"  "_qs, u"sky@example.com"_qs, {}, u"/w/shop"_qs, u"s"_qs},
        {u""_qs, u""_qs, u"Acme"_qs, u"/w/shop"_qs, u"A"_qs},
        {u""_qs, u""_qs, u" "_qs, u"/w/shop"_qs, u"S"_qs},
        {u""_qs, u""_qs, {}, u"/w/notes/"_qs, u"n"_qs},
        {u""_qs, u""_qs, {}, {}, u"V"_qs},
        {u"👩‍💻 Dev"_qs, u""_qs, {}, {}, u"👩‍💻"_qs},
    };
    for (const Case& c : cases) {
        RenewalShellParameters p = withRoot(c.root);
        p.accountName = c.name;
        p.accountEmail = c.email;
        p.businessName = c.business;
        EXPECT_EQ(RenewalShellView(p).avatarText(), c.expected) << c.name.toStdString() << " / " << c.root.value_or("-").toStdString();
    }
}

TEST(RenewalShellViewTest, CountsAndStatusColoursReadTheBoardColumns)
{
    RenewalShellParameters p = withRoot(std::nullopt);
    // One session per status, with the status as its id. The three that need attention are 검토 대기,
    // 확인 대기 and 실패, and 실행 중 is the one running; 완료 and plain 대기 add to neither count.
    for (const char* status : {"검토 대기", "확인 대기", "실패", "실행 중", "완료", "대기"})
        p.sessions << RenewalSession{.id = QString::fromUtf8(status), .status = QString::fromUtf8(status)};
    RenewalShellView view(p);
    EXPECT_EQ(view.attentionCount(), 3);
    EXPECT_EQ(view.runningCount(), 1);
    EXPECT_EQ(renewalStatusColor(u"검토 대기"_qs), QColor::fromRgba(0xFFE7A719));
    EXPECT_EQ(renewalStatusColor(u"실패"_qs), QColor::fromRgba(0xFFF04452));
    // A status that none of the sessions above carries still gets a colour, the grey one.
    EXPECT_EQ(renewalStatusColor(u"멈춤"_qs), QColor::fromRgba(0xFFB1B5BA));
    EXPECT_EQ(view.greetingName(), u"바르넬");
}

TEST(RenewalShellViewTest, AddProjectShowsTheNewAppPageOnlyWhenAskedToDescribeOne)
{
    RenewalShellParameters p = withRoot(std::nullopt);
    bool describe = false;
    // Captures describe by reference, so changing the variable between the two calls changes the
    // answer without new parameters.
    p.addProject = [&]() -> QCoro::Task<bool> { co_return describe; };
    RenewalShellView view(p);
    runTask(view.addProject());
    EXPECT_EQ(view.destination(), D::home);
    describe = true;
    runTask(view.addProject());
    EXPECT_EQ(view.destination(), D::newApp);
}

TEST(RenewalShellViewTest, APreviewAnsweringAfterTheDetailWasLeftDoesNotMoveTheWindow)
{
    RenewalShellParameters p = withRoot(std::nullopt);
    std::optional<Completer<bool>> answer;
    // Makes a fresh completer for each call, so the second half of the test does not meet the
    // already completed answer of the first.
    p.openPreview = [&](QString) -> QCoro::Task<bool> {
        answer.emplace();
        return answer->future();
    };
    RenewalShellView view(p);
    view.go(D::apps);
    view.showDetail(QStringLiteral("/w/shop"));
    QCoro::Task<void> left = view.preview(QStringLiteral("/w/shop"));
    // Leaves the detail while the preview is still waiting. The late true must then be dropped, or
    // it would pull the user from the board to the workbench.
    view.go(D::board);
    answer->complete(true);
    runTask(std::move(left));
    EXPECT_EQ(view.destination(), D::board);

    view.go(D::apps);
    view.showDetail(QStringLiteral("/w/shop"));
    // The same steps and the same answer, but the detail is still open when it comes, so this time
    // the view goes to the workbench.
    QCoro::Task<void> stayed = view.preview(QStringLiteral("/w/shop"));
    answer->complete(true);
    runTask(std::move(stayed));
    EXPECT_EQ(view.destination(), D::workbench);
}

} // namespace
} // namespace varnel::renewal_app
