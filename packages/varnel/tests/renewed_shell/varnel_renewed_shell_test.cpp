/*
 * Drives the renewed shell through its entry points and checks what comes out at the bench, the
 * dialogs, the session host and the navigation recorder. Most tests set a few switches on the
 * fixture, take the shell from wiring() or VarnelRenewedShell::of, run one coroutine to its end
 * and then compare the recorded lists. The recorder is the parent of the workbench item, so
 * requests sent from that item reach it. A project switch brings another bench, so renewedBench()
 * has to be asked again after one and its item attached again.
 */
#include "varnel/tests/renewed_shell/renewed_shell_fixture.h"

#include "renewal_app/navigation/renewal_navigation_request.h"
#include "renewal_app/task/renewal_task_host.h"
#include "varnel/renewed_shell/held_view.h"
#include "projects_app/environment/project_environment_page_model.h"
#include "projects_app/screens/project_screens.h"
#include "varnel/renewed_shell/knowledge_source_target.h"
#include "varnel/shell_views/desktop_connection_notice_model.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::app::testing {
namespace {

using varnel::testing::expectFailure;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Takes every navigation request that reaches it.
class NavigationRecorder : public QQuickItem, public renewal_app::RenewalNavigationHandler {
    Q_OBJECT
    Q_INTERFACES(varnel::renewal_app::RenewalNavigationHandler)
public:
    // Answers true for whatever destination comes in and keeps only the destination, in order of
    // arrival, so a test can compare the whole list and notice a repeated or unexpected request.
    bool handleRenewalNavigation(const renewal_app::RenewalNavigationRequest& request) override
    {
        received.append(request.destination);
        return true;
    }
    QList<renewal_app::RenewalDestination> received;
};

class RenewedShellTest : public RenewedShellFixture {
protected:
    // The base fixture has to be set up first, since the trust calls and the state use the paths
    // it makes. Both projects are trusted because several tests switch from alpha, the root opened
    // here, to beta.
    void SetUp() override
    {
        RenewedShellFixture::SetUp();
        trust(alpha);
        trust(beta);
        makeRenewedState(alpha);
        // Requests are passed up from the workbench item, so the recorder must be its parent. This
        // holds only for the bench that exists now; a bench made by a later switch is not
        // attached.
        renewedBench()->item->setParentItem(&window);
    }
    // Gives the plainest draft that can be started: no provider chosen, no approval and no code
    // context. Tests about one of these change that field afterwards.
    project_builder_app::ManagedSessionDraft draftFor(const QString& project, QString prompt = QStringLiteral("로그인 화면 고쳐 줘"))
    {
        return {.projectPath = project, .providerKey = std::nullopt, .prompt = std::move(prompt), .requireApproval = false,
                .editorContext = std::nullopt};
    }

    NavigationRecorder window;
};

// The second call comes while the first is still waiting in its dialog, and it has to end without
// opening a dialog of its own.
TEST_F(RenewedShellTest, CallingTheNewSessionActionTwiceQuicklyShowsOneDialog)
{
    // The gate keeps the dialog open until complete() is called. Without it the first flow could
    // finish before the second call, and the two would never overlap.
    dialogGate = varnel::Completer<>();
    VarnelRenewedShell& shell = wiring();
    detach(shell._newRenewalSession(), QStringLiteral("first"));
    detach(shell._newRenewalSession(), QStringLiteral("second"));
    ASSERT_TRUE(pumpUntil([&] { return !shownDialogs.isEmpty(); }));
    EXPECT_TRUE(shell.startingSession());
    dialogGate->complete();
    ASSERT_TRUE(pumpUntil([&] { return !shell.startingSession(); }));
    // Counted only after the flow has ended, so a second dialog that was merely delayed would be
    // caught too.
    EXPECT_EQ(shownDialogs.size(), 1);

    const project_builder_app::ManagedNewSessionDialogInputs& shown = shownDialogs.first();
    EXPECT_EQ(shown.initialProject, alpha);
    ASSERT_EQ(shown.projects.size(), 1) << "the open root, registered when it was opened";
    EXPECT_EQ(shown.projects[0].path, alpha);
    EXPECT_EQ(shown.ownerName, u"관리자");
    EXPECT_EQ(shown.branch, u"main");
    EXPECT_EQ(preparationFailures, 0);
}

// Follows one start all the way: the scripted dialog hands over startDraft, the host starts the
// project, the workbench is put in chat mode and the session turns up in the list.
TEST_F(RenewedShellTest, StartingOpensTheNewConversationInTheWorkbenchAndListsItAsANewSession)
{
    startDraft = draftFor(alpha);
    VarnelRenewedShell& shell = wiring();
    runTask(shell._newRenewalSession());
    // Holds one entry for each start the dialog tried: an empty string when it worked, the refusal
    // text when it did not. One empty entry therefore means a single successful start.
    ASSERT_EQ(dialogFailures, QStringList{QString()});
    ASSERT_NE(renewed->host, nullptr);
    EXPECT_EQ(renewed->host->started, QStringList{alpha});
    EXPECT_EQ(renewedBench()->calls, (QStringList{"showMode chat"}));
    EXPECT_EQ(window.received, QList<renewal_app::RenewalDestination>{renewal_app::RenewalDestination::workbench});

    // No sessions are passed in, so the one row can only come from the conversation started above.
    const QList<renewal_app::RenewalSession> rows = shell.sessions({});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].title, u"새 세션");
    EXPECT_EQ(rows[0].agent, u"Varnel AI");
    EXPECT_EQ(rows[0].projectName, u"alpha");
}

TEST_F(RenewedShellTest, StartingWithCodeContextAfterTheUserSwitchedProjectsIsRefused)
{
    // The bench and the draft carry the same captured code, so the project switch is the one thing
    // that can make the start fail.
    renewedBench()->captured = project_builder_app::ManagedEditorContext{.path = "lib/main.dart", .text = "void main() {}"};
    // The person switches to beta while the dialog is open, then starts for alpha's selection.
    beforeStart = [this]() -> QCoro::Task<void> {
        const bool switched = co_await state->_selectProject(beta, VarnelShellMode::chat);
        EXPECT_TRUE(switched);
    };
    project_builder_app::ManagedSessionDraft draft = draftFor(alpha);
    draft.editorContext = renewedBench()->captured;
    startDraft = draft;
    // The hook set above runs after the dialog has its inputs and before the start. The shell must
    // therefore compare projects at the moment of starting, not when the dialog opened.
    runTask(wiring()._newRenewalSession({.withEditorContext = true}));
    EXPECT_EQ(dialogFailures, QStringList{QStringLiteral("작업 공간이 바뀌었습니다. 선택 코드를 다시 읽어 주세요.")});
    // The refusal has to come before the host is asked, otherwise a session would run with code
    // taken from another project.
    EXPECT_EQ(renewed->host->started, QStringList{});
}

// The draft decides the project: when it names another root, the shell switches to that root
// before it starts, and a switch that answers false ends the start with a text of its own.
TEST_F(RenewedShellTest, AStartForAnotherProjectSwitchesFirstAndRefusesWhenTheSwitchDoesNot)
{
    startDraft = draftFor(beta);
    // Settles the question about leaving alpha with a yes, so the switch to beta can go through.
    departureAnswer = true;
    runTask(wiring()._newRenewalSession());
    EXPECT_EQ(dialogFailures, QStringList{QString()});
    EXPECT_EQ(state->root(), beta);
    // The expected path goes through canonicalRoot too, so the comparison still holds if the
    // temporary folder is reached through a link.
    EXPECT_EQ(renewed->host->started, QStringList{ManagedWorkspaceSessions::canonicalRoot(beta)});

    // A folder that cannot be opened: the switch answers false.
    startDraft = draftFor(QDir(projectsDir.path()).filePath(QStringLiteral("missing")));
    runTask(wiring()._newRenewalSession());
    // Only the last entry is read, because the empty entry of the successful start to beta is
    // still in the list.
    EXPECT_EQ(dialogFailures.last(), u"프로젝트 전환을 마친 뒤 다시 시작해 주세요.");
}

TEST_F(RenewedShellTest, AFailureWhilePreparingShowsTheFailureDialogAndEndsTheFlow)
{
    // The capture is read only when a start asks for editor context, so this switch has an effect
    // only together with withEditorContext below.
    renewedBench()->failCapture = true;
    VarnelRenewedShell& shell = wiring();
    runTask(shell._newRenewalSession({.withEditorContext = true}));
    EXPECT_EQ(preparationFailures, 1);
    EXPECT_TRUE(shownDialogs.isEmpty());
    // The flag has to fall on the failing path as well. If it stayed up, later calls would be
    // dropped like the second call in the double-call test.
    EXPECT_FALSE(shell.startingSession());
}

TEST_F(RenewedShellTest, TheFailureDialogSaysTheSessionCouldNotBePrepared)
{
    // Reads the QML source as plain text from the resources and does not create the dialog. The
    // check is therefore literal: changing the spacing or quotes around title or text fails it
    // even if the dialog looks the same.
    QFile dialog(QStringLiteral(":/varnel/varnel/SessionPreparationFailureDialog.qml"));
    ASSERT_TRUE(dialog.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dialog.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("title: \"세션을 준비하지 못했어요\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("현재 작업 공간 권한을 확인한 뒤 다시 시도해 주세요.")));
    EXPECT_TRUE(text.contains(QStringLiteral("text: \"확인\"")));
}

TEST_F(RenewedShellTest, WithoutLocalPermissionNothingStarts)
{
    localPermission = false;
    runTask(wiring()._newRenewalSession());
    EXPECT_TRUE(shownDialogs.isEmpty());
    // The preview answers false when local access is missing; it does not throw, so a caller can
    // treat it as an ordinary refusal.
    EXPECT_FALSE(runTask(wiring()._openPreviewOf(alpha)));
}

// The page key grows with each request, which tells a fresh page from a rebuild, and the name is
// handed out with the first build after its request and then dropped.
TEST_F(RenewedShellTest, NewAppRequestsEachGiveAFreshPageAndTheNameOnlyOnce)
{
    VarnelRenewedShell& shell = wiring();
    // The static cast is not checked at run time, so newAppPage has to return a HeldView of
    // exactly this input type for the read to be valid.
    const auto inputsOf = [](QQuickItem* page) { return static_cast<HeldView<NewAppPageInputs>*>(page)->value(); };
    QQuickItem parent;
    shell._askNewApp(QStringLiteral("가계부"));
    shell._askNewApp(QStringLiteral("일정표"));
    const NewAppPageInputs second = inputsOf(shell.newAppPage(&parent));
    // Two requests came before any page was built: the counter stands at 2 and only the later name
    // is left.
    EXPECT_EQ(second.key, 2u);
    EXPECT_EQ(second.name, u"일정표");

    shell._askNewApp(QStringLiteral("메모"));
    const NewAppPageInputs third = inputsOf(shell.newAppPage(&parent));
    EXPECT_NE(third.key, second.key);
    EXPECT_EQ(third.name, u"메모");
    // Rebuilt without a new request: the same page key, no name.
    const NewAppPageInputs again = inputsOf(shell.newAppPage(&parent));
    EXPECT_EQ(again.key, third.key);
    // The build before this one used up the name. Giving it again would put the old name back into
    // a page the person may already have edited.
    EXPECT_EQ(again.name, std::nullopt);
}

// A source opens only if its path, with links followed, lies under the given root and that root is
// the one now open. Refused sources cause neither a bench call nor a navigation request.
TEST_F(RenewedShellTest, KnowledgeSourcesOpenOnlyInsideTheRootWithLinksResolved)
{
    ASSERT_TRUE(QDir(alpha).mkpath(QStringLiteral("docs")));
    QFile doc(QDir(alpha).filePath(QStringLiteral("docs/a.md")));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    // By its text alpha/outside lies inside alpha, but it leads to beta. A check of the text alone
    // would let it pass.
    ASSERT_TRUE(QFile::link(beta, QDir(alpha).filePath(QStringLiteral("outside"))));

    VarnelRenewedShell& shell = wiring();
    // The first path leaves the root by its dots, the second by the link, so both ways out are
    // covered.
    runTask(shell._openKnowledgeSource(alpha, QStringLiteral("../x"), 3));
    runTask(shell._openKnowledgeSource(alpha, QStringLiteral("outside/secret.md"), 3));
    EXPECT_TRUE(renewedBench()->calls.isEmpty());
    EXPECT_TRUE(window.received.isEmpty());

    runTask(shell._openKnowledgeSource(alpha, QStringLiteral("docs/a.md"), 0));
    // A line of 0 opens at 1:1, since the position given to the bench counts from 1.
    EXPECT_EQ(renewedBench()->calls, QStringList{QStringLiteral("open %1:1:1").arg(QDir(alpha).filePath(QStringLiteral("docs/a.md")))});
    EXPECT_EQ(window.received, QList<renewal_app::RenewalDestination>{renewal_app::RenewalDestination::workbench});

    // A source of another root (after a switch) is ignored.
    runTask(shell._openKnowledgeSource(beta, QStringLiteral("docs/a.md"), 2));
    // Still the one call from before: beta is not the open root, so even a well-formed path under
    // it is dropped.
    EXPECT_EQ(renewedBench()->calls.size(), 1);
}

TEST(KnowledgeSourceTarget, ATargetNotYetOnDiskIsJudgedByItsNearestParent)
{
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(root.path()).filePath(QStringLiteral("link"))));
    // Neither new nor the file exists, so the nearest existing parent is the root itself, which is
    // inside. The answer is the joined path.
    EXPECT_EQ(knowledgeSourceTarget(root.path(), QStringLiteral("new/file.md")), QDir(root.path()).filePath(QStringLiteral("new/file.md")));
    // Here the nearest existing parent is link, which resolves to the other folder, so the missing
    // tail below it does not matter.
    EXPECT_EQ(knowledgeSourceTarget(root.path(), QStringLiteral("link/new/file.md")), std::nullopt);
    EXPECT_EQ(knowledgeSourceTarget(root.path(), QStringLiteral("/etc/passwd")), std::nullopt);
    // One step down into a and two steps up end beside the root, as ../x would, although a does
    // not exist on disk.
    EXPECT_EQ(knowledgeSourceTarget(root.path(), QStringLiteral("a/../../x")), std::nullopt);
}

TEST_F(RenewedShellTest, RenamingAProjectTheRegistryDidNotStoreFailsWithTheAppsText)
{
    VarnelRenewedShell& shell = wiring();
    renewal_app::RenewalShellParameters parameters = shell.parameters({});
    // The path was never registered, so there is no stored project to rename, and the shell turns
    // that into a StateError with a text meant for the person.
    EXPECT_EQ(expectFailure<StateError>(parameters.renameProject(QStringLiteral("/nowhere"), QStringLiteral("새 이름"))).message(),
              u"앱 이름을 저장하지 못했습니다. 다시 시도해 주세요.");
    runTask(parameters.renameProject(alpha, QStringLiteral("알파 앱")));
    EXPECT_EQ(contexts.last().projects->find(alpha)->name, u"알파 앱");
    // The registry's own refusal reaches the caller unchanged.
    expectFailure<InvalidArgumentError>(parameters.renameProject(alpha, QString()));
}

// Goes through the parameter object that the frame gets: plain values first, then the callbacks to
// the bench, then the page builders, and last the inputs that the workbench itself receives.
TEST_F(RenewedShellTest, TheParametersForwardToTheLiveWorkbenchAndCarryTheAccount)
{
    // Set before the parameters are made, so the flag read below shows that they take the state's
    // value and not a default.
    state->setWorkbenchSidebarCollapsed(true);
    VarnelRenewedShell& shell = wiring();
    renewal_app::RenewalShellParameters p = shell.parameters({});
    EXPECT_EQ(p.workbench, renewedBench()->view());
    EXPECT_EQ(p.workspaceRoot, alpha);
    ASSERT_NE(p.workbenchSidebarCollapsed, nullptr);
    EXPECT_TRUE(p.workbenchSidebarCollapsed->value()) << "carries the collapsed flag";
    EXPECT_TRUE(p.localAllowed);
    EXPECT_EQ(p.accountName, u"관리자");
    EXPECT_EQ(p.accountRole, u"Admin");
    EXPECT_EQ(p.businessName, u"바넬");
    EXPECT_FALSE(p.connectionNotice) << "no notice while the workspace is fine and there is no account controller";
    p.onToggleWorkbenchSidebar();
    p.onShowShortcuts();
    p.onWorkspaceSearch();
    p.onOpenAgentSettings();
    // The bench only records the pick and the removal. The open root stays alpha, which the later
    // checks rely on.
    p.onProjectPicked(beta);
    p.removeProject(beta);
    EXPECT_FALSE(runTask(p.addProject()));
    // One list checks both that each callback reaches its own bench method and that none of them
    // calls anything more.
    EXPECT_EQ(renewedBench()->calls, (QStringList{"toggleSidebar", "showShortcuts", "workspaceSearch", "openAgentSettings",
                                                   "picked " + beta, "remove " + beta, "addProjectDialog"}));

    QQuickItem parent;
    QString section;
    QQuickItem* account = p.accountPageBuilder([] {}, [&](QString title) { section = std::move(title); }, &parent);
    EXPECT_EQ(account->objectName(), u"varnel.settings.page");
    renewedBench()->settingsSection(QStringLiteral("agents"), QStringLiteral("Agents"));
    // The bench reported "Agents", yet the title shown is the Korean one, so the name for this
    // section is chosen by its id and not copied from the report.
    EXPECT_EQ(section, u"설정 / 에이전트");
    renewedBench()->settingsSection(QStringLiteral("account"), QStringLiteral("계정"));
    EXPECT_EQ(section, u"설정 / 계정");

    // The project views are the package's QML, made in the engine of the item they go under.
    QQmlEngine engine;
    QQmlComponent holder(&engine);
    holder.setData("import QtQuick\nItem {}\n", QUrl());
    // Declared after the engine, so the item is destroyed before the engine that made it.
    std::unique_ptr<QQuickItem> slot(qobject_cast<QQuickItem*>(holder.create()));
    ASSERT_NE(slot, nullptr);
    for (const auto& build : {p.screenGalleryBuilder, p.screenPreviewBuilder}) {
        QQuickItem* view = build(projects_app::ProjectEntry{.path = alpha}, slot.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->property("projectDirectory").toString(), alpha);
        EXPECT_EQ(view->property("folder").toString(), u"store-assets/screens");
    }
    // The environment page's import asks the app's open-file dialog.
    QQuickItem* environment = p.environmentPageBuilder(projects_app::ProjectEntry{.path = alpha}, slot.get());
    ASSERT_NE(environment, nullptr);
    auto* page = environment->findChild<projects_app::ProjectEnvironmentPageModel*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->folder(), alpha);
    // The page may still be busy when it is built. Waiting here makes sure that the import starts
    // from an idle page and that the dialog request below belongs to it.
    ASSERT_TRUE(varnel::testing::pumpUntil([page] { return !page->busy(); }));
    runTask(page->importAction());
    ASSERT_EQ(dialogs.openRequests.size(), 1);
    EXPECT_EQ(dialogs.openRequests.first().acceptLabel, u".env 가져오기");
    EXPECT_FALSE(page->busy());

    const RenewedWorkbenchInputs in = shell.workbenchInputs();
    EXPECT_EQ(in.root, alpha);
    EXPECT_TRUE(in.localAccess());
    EXPECT_TRUE(in.closeWorkspace);
    // The flag also runs the other way: it was set to true at the start, and the workbench's
    // report of false has to be written back to the state.
    in.sidebarCollapsedChanged(false);
    EXPECT_FALSE(state->workbenchSidebarCollapsed());
    EXPECT_EQ(in.accountSection.serverLabel, u"서버에서 확인한 계정");
    in.askNewApp(QStringLiteral("가계부"));
    EXPECT_EQ(shell.newAppRequests(), 1u);
}

// Makes the controller lose its access by serving a changed catalog, then checks that the choice
// of notice and the parameters agree.
TEST_F(RenewedShellTest, TheWorkspaceCheckNoticeAppearsWhenTheControllerHoldsAnError)
{
    Json catalog = fake.ideCatalogOf(userId);
    for (Json& workspace : catalog["workspaces"])
        workspace["role"] = "customer";
    // Replaces only the next listMine answer, which the refresh below uses up. The catalog is the
    // user's own with each role lowered, so the workspaces are still there and only the rights
    // differ.
    fake.injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine"), {.status = 200, .body = dumpJson(catalog)});
    runTask(host->controller()->refresh());
    ASSERT_TRUE(host->controller()->accessRevoked());
    const RenewedNoticeChoice choice = wiring().noticeChoice();
    EXPECT_EQ(choice.kind, RenewedNoticeKind::workspaceCheck);
    EXPECT_EQ(choice.message, u"이 작업 공간의 권한이 바뀌었어요. 저장 중인 내용을 정리한 뒤 다른 작업 공간을 선택해 주세요.");
    EXPECT_TRUE(wiring().parameters({}).connectionNotice);
}


TEST_F(RenewedShellTest, OpeningAPreviewSwitchesToCodeAndWaitsForTheEndOfTheFrame)
{
    // Frames come only from tick(), so the test can stop between the switch to beta and the end of
    // the frame.
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler(&frames);
    VarnelRenewedShellInputs in = shellInputs();
    in.frames = &scheduler;
    VarnelRenewedShell& shell = VarnelRenewedShell::of(*state, std::move(in));
    std::optional<bool> opened;
    // The lambda is kept in a variable because its coroutine reads the captures through the lambda
    // object. A temporary would be gone by the time the coroutine resumes.
    auto watch = [&]() -> QCoro::Task<void> { opened = co_await shell._openPreviewOf(beta); };
    detach(watch(), QStringLiteral("preview"));
    // An active frame source means that a frame has been asked for, so the flow has reached its
    // wait and the checks below do not run too early.
    ASSERT_TRUE(pumpUntil([&] { return state->root() == beta && frames.active(); }));
    EXPECT_EQ(state->mode(), VarnelShellMode::code);
    EXPECT_FALSE(opened) << "waits for the frame";
    EXPECT_FALSE(renewedBench()->calls.contains(QStringLiteral("openPreview")));
    frames.tick();
    ASSERT_TRUE(pumpUntil([&] { return opened.has_value(); }));
    EXPECT_TRUE(*opened);
    EXPECT_EQ(renewedBench()->calls, QStringList{"openPreview"});
}

TEST_F(RenewedShellTest, OpeningSessionsSelectsTheirProjectAndShowsTheirMode)
{
    ManagedWorkspaceSessions& sessions = static_cast<DesktopManagedSessions&>(state->_managedSessions()).sessions();
    const project_builder_app::ManagedProviderKey key{core::AgentBackendKind::varnelAgent, QStringLiteral("varnel")};
    // The conversation is started directly on the sessions while alpha stays open, so opening it
    // afterwards really has to switch projects.
    const ManagedConversation conversation = runTask(sessions.start(std::nullopt, beta, QStringLiteral("고쳐 줘"), key, false));

    VarnelRenewedShell& shell = wiring();
    runTask(shell._openManagedSession(conversation, true));
    EXPECT_EQ(state->root(), beta);
    EXPECT_EQ(renewedBench()->calls, QStringList{"showMode code chat"});
    // The switch to beta brought a bench whose item has no parent here, so its request had nowhere
    // to go.
    EXPECT_EQ(window.received.size(), 0) << "the new workbench is not in the window yet";

    renewedBench()->item->setParentItem(&window);
    runTask(shell._openRenewalSession(alpha, QStringLiteral("s-1")));
    EXPECT_EQ(state->root(), alpha);
    EXPECT_EQ(state->mode(), VarnelShellMode::chat);
    // The earlier "showMode code chat" is not in this list, since going back to alpha brought
    // another bench. This path asks for chat alone.
    EXPECT_EQ(renewedBench()->calls, QStringList{"showMode chat"});
}

TEST_F(RenewedShellTest, TheEntryPointMakesTheFrameOnceAndGivesItEachBuildsParameters)
{
    vexa_kit::KitScene scene(QStringLiteral("Item { objectName: \"home\"; anchors.fill: parent }"), {}, QSize(800, 500));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* home = scene.item(QStringLiteral("home"));
    // Taken away from the recorder first, so that a parent found later can only have been set by
    // the frame.
    renewedBench()->item->setParentItem(nullptr);

    renewal_app::RenewalShell* frame = buildVarnelRenewedShell(*state, {}, shellInputs(), home);
    ASSERT_NE(frame, nullptr);
    scene.grab();
    EXPECT_EQ(frame->size(), home->size());
    EXPECT_EQ(renewedBench()->item->parentItem(), scene.item(QStringLiteral("renewal.slot.workbench")));
    EXPECT_EQ(frame->accountName(), u"관리자");
    ASSERT_NE(scene.item(QStringLiteral("varnel.ide_workspace.menu")), nullptr);

    // The next build gives the same frame the new values.
    const renewal_app::RenewalSession team{.id = QStringLiteral("t1"), .title = QStringLiteral("팀 작업"), .teamTask = true};
    // The same pointer is expected: a second build for the same place updates the frame, and a new
    // one would lose its current destination.
    EXPECT_EQ(buildVarnelRenewedShell(*state, {team}, shellInputs(), home), frame);
    EXPECT_EQ(frame->view()->parameters().sessions, QList<renewal_app::RenewalSession>{team});

    // A request from the workbench reaches the frame.
    frame->accountSettings();
    // The frame is moved to the account page first, so the change to workbench below shows that
    // the request arrived.
    EXPECT_EQ(frame->destinationName(), u"account");
    renewal_app::sendRenewalNavigationRequest(renewedBench()->item, {renewal_app::RenewalDestination::workbench});
    EXPECT_EQ(frame->destinationName(), u"workbench");
    // The fixture still holds the bench, so its item is taken out before the local scene and the
    // frame in it are destroyed.
    renewedBench()->item->setParentItem(nullptr);
}

// Two task hosts stand in one scene, and the frame is built under the first and then under the
// second. It has to stay one object but take over the controller of the host it is now under.
TEST_F(RenewedShellTest, AFrameBuiltInANewPlaceMovesThereAndOpensTasksInTheTaskHostAboveIt)
{
    vexa_kit::KitScene scene(QStringLiteral(R"(Item {
        anchors.fill: parent
        RenewalTaskHost { objectName: "first"; anchors.fill: parent; child: Item { objectName: "firstPlace" } }
        RenewalTaskHost { objectName: "second"; anchors.fill: parent; child: Item { objectName: "secondPlace" } }
    })"), {QStringLiteral("varnel.renewal_app")}, QSize(800, 500));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    renewedBench()->item->setParentItem(nullptr);
    auto* second = scene.find<renewal_app::RenewalTaskHost>(QStringLiteral("second"));

    renewal_app::RenewalShell* frame = buildVarnelRenewedShell(*state, {}, shellInputs(), scene.item(QStringLiteral("firstPlace")));
    ASSERT_NE(frame, nullptr);
    // The session list made its view again under another host: the same frame moves along.
    EXPECT_EQ(buildVarnelRenewedShell(*state, {}, shellInputs(), scene.item(QStringLiteral("secondPlace"))), frame);
    EXPECT_EQ(frame->view()->taskController(), second->controller());
    // Opened on the second host's controller, so taskOpen() turns true only if the frame has let
    // go of the first one.
    second->controller()->open(QStringLiteral("agent-team/1-1/task-1"), [] { return std::make_shared<QObject>(); });
    EXPECT_TRUE(frame->view()->taskOpen());
    scene.grab();
    EXPECT_EQ(frame->size(), QSizeF(800, 500));
    renewedBench()->item->setParentItem(nullptr);
}


TEST_F(RenewedShellTest, TheSignInNoticeSignsOutAndSavesThroughTheWorkbench)
{
    customer_app::CustomerController account(*service);
    runTask(account.restoreSession());
    ASSERT_EQ(account.connectionStatus(), customer_app::CustomerConnectionStatus::online);
    VarnelRenewedShellInputs in = shellInputs();
    in.account = &account;
    EXPECT_FALSE(VarnelRenewedShell::of(*state, in).parameters({}).connectionNotice) << "nothing while online";

    // A 400 answer to the next snapshot is what makes the recheck end in requiresAuthentication.
    fake.injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.status = 400});
    runTask(account.recheckConnection());
    ASSERT_EQ(account.connectionStatus(), customer_app::CustomerConnectionStatus::requiresAuthentication);
    // The parameters are made again because the notice is decided when they are built; the set
    // made while online has none.
    renewal_app::RenewalShellParameters p = VarnelRenewedShell::of(*state, in).parameters({});
    ASSERT_TRUE(p.connectionNotice);
    ASSERT_TRUE(p.connectionBadge);

    vexa_kit::KitScene scene(QStringLiteral("Item { objectName: \"home\"; anchors.fill: parent }"), {}, QSize(900, 300));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* notice = p.connectionNotice(scene.item(QStringLiteral("home")));
    ASSERT_NE(notice, nullptr);
    auto* model = qobject_cast<DesktopConnectionNoticeModel*>(notice->property("model").value<QObject*>());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->status(), u"requiresAuthentication");

    // The model's signals are emitted directly, so this checks the wiring behind the notice and
    // not its buttons.
    emit model->saveAllRequested();
    EXPECT_EQ(renewedBench()->calls, QStringList{"saveAll"});
    // Signing out asks in the workbench's dialog place, which has to be on screen.
    renewedBench()->context = scene.item(QStringLiteral("home"));
    emit model->signInRequested();
    // Signing out passes through a question first, so the count goes up only after the event loop
    // has run.
    ASSERT_TRUE(pumpUntil([&] { return accountSignOuts == 1; }));
}


TEST_F(RenewedShellTest, WithoutARootANewSessionAsksForAProjectInstead)
{
    // Replaces the state made in SetUp with one that has no open root, so the shell has to be
    // wired after this line.
    makeRenewedState(std::nullopt);
    runTask(wiring()._newRenewalSession());
    EXPECT_EQ(renewedBench()->calls, QStringList{"addProjectDialog"});
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_FALSE(wiring().startingSession());
}

} // namespace
} // namespace varnel::app::testing

#include "varnel_renewed_shell_test.moc"
