// The preview's annotations on their way out of the workbench: the conversion into screen feedback
// field by field, copying, sending into the root's managed conversation or the workspace chat (and
// the refusals), one inspect controller per run target, and the inspect command.

#include "varnel/tests/workbench/workbench_fixture.h"
#include "varnel/tests/support/scripted_managed_sessions.h"
#include "varnel/workbench/preview_feedback_bridge.h"

#include "core/testing/in_memory_preferences_store.h"
#include "preview_inspector/inspector/vm_service_preview_inspector.h"
#include "run_app/testing/stand_in_flutter.h"
#include "runner/preview/preview_run_state.h"
#include "settings_app/trust/workspace_trust_store.h"
#include "project_builder/feedback/screen_feedback_message.h"
#include "project_builder_app/session/builder_session_store.h"
#include "project_builder_app/session/workspace_chat_controller.h"
#include "varnel/ide_workspace/desktop_session_database.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace varnel::app::workbench_testing {
namespace {

using preview_inspector::PreviewBounds;
using preview_inspector::PreviewPathNode;
using preview_inspector::PreviewSelection;
using preview_inspector::PreviewSourceLocation;
using project_builder::BuilderSelection;
using project_builder::BuilderSelectionBounds;
using project_builder::BuilderSelectionIntent;
using run_app::PreviewAnnotation;
using run_app::PreviewAnnotationIntent;

// The screen that the feedback speaks of. Width and height become the viewport of the context and
// appear as 1280×800 in the message text.
const PreviewScreenInfo screen{.appName = QStringLiteral("shop"), .device = QStringLiteral("데스크톱"), .width = 1280, .height = 800,
                               .theme = QStringLiteral("다크")};

// A Text picked through a Padding of the framework, inside the project's HomePage.
PreviewAnnotation located(int number = 1)
{
    // Fills the optional fields with values that differ from one another, so that two fields
    // swapped in the conversion would show. The path ends in the same inspector id as the picked
    // widget itself.
    PreviewSelection picked{.valueId = QStringLiteral("inspector-1"),
                            .widgetType = QStringLiteral("Text"),
                            .text = QStringLiteral("Hello"),
                            .location = PreviewSourceLocation{QStringLiteral("lib/home.dart"), 8, 7},
                            .path = {PreviewPathNode{QStringLiteral("inspector-0"), QStringLiteral("HomePage"), std::nullopt},
                                     PreviewPathNode{QStringLiteral("inspector-1"), QStringLiteral("Text"), std::nullopt}},
                            .bounds = PreviewBounds{100, 20},
                            .isProject = true,
                            .substitutedFrom = QStringLiteral("RichText")};
    // The stale mark is set on purpose: it does not appear in the expected selection below, just
    // as the inspector ids do not.
    return PreviewAnnotation{.number = number, .intent = PreviewAnnotationIntent::question, .request = QStringLiteral("왜 잘리나요?"),
                             .selection = picked, .stale = true};
}

// A widget of the framework alone: no location, no bounds, no path, no text.
PreviewAnnotation bare(int number = 2)
{
    // The unset fields have to arrive as absent and not as empty or zero values.
    return PreviewAnnotation{.number = number, .intent = PreviewAnnotationIntent::change, .request = QStringLiteral("더 크게"),
                             .selection = PreviewSelection{.valueId = QStringLiteral("inspector-9"), .widgetType = QStringLiteral("Icon")}};
}

TEST(PreviewFeedbackBridge, MapsEveryAnnotationFieldByFieldAndTheScreenIntoTheContext)
{
    const QList<BuilderSelection> selections = PreviewFeedbackBridge::selections({located(1), bare(2)});
    ASSERT_EQ(selections.size(), 2);
    // Each path node is reduced to its widget type, so the two nodes become HomePage and Text
    // without their ids.
    EXPECT_EQ(selections[0], (BuilderSelection{.number = 1,
                                               .intent = BuilderSelectionIntent::question,
                                               .request = QStringLiteral("왜 잘리나요?"),
                                               .widgetType = QStringLiteral("Text"),
                                               .text = QStringLiteral("Hello"),
                                               .sourcePath = QStringLiteral("lib/home.dart"),
                                               .line = 8,
                                               .column = 7,
                                               .path = {QStringLiteral("HomePage"), QStringLiteral("Text")},
                                               .bounds = BuilderSelectionBounds{100, 20},
                                               .substitutedFrom = QStringLiteral("RichText")}));
    // Without a location every source field stays empty; without bounds there is no size.
    EXPECT_EQ(selections[1], (BuilderSelection{.number = 2,
                                               .intent = BuilderSelectionIntent::change,
                                               .request = QStringLiteral("더 크게"),
                                               .widgetType = QStringLiteral("Icon")}));

    EXPECT_EQ(PreviewFeedbackBridge::context(screen),
              (project_builder::ScreenFeedbackContext{.appName = QStringLiteral("shop"), .device = QStringLiteral("데스크톱"),
                                                      .viewportWidth = 1280, .viewportHeight = 800, .theme = QStringLiteral("다크")}));

    const QString text = PreviewFeedbackBridge::text({located(1), bare(2)}, screen);
    // The bridge's text has to equal the message built from the same context and selections, so
    // copied text and feedback handed to a chat cannot drift apart.
    EXPECT_EQ(text, project_builder::ScreenFeedbackMessage(PreviewFeedbackBridge::context(screen), selections).text());
    // Fragments of the message make a failure easier to read than the equality above. They cover
    // the screen size, the Korean word for each intent, the place as file and line, the joined
    // path and the replaced widget.
    for (const char* part : {"shop", "1280×800", "#1 [질문] Text \"Hello\"", "lib/home.dart:8", "HomePage › Text", "RichText → Text",
                             "#2 [변경] Icon", "더 크게"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

class WorkbenchPreviewTest : public WorkbenchTest {
protected:
    // The workbench is a member of the base class and would be destroyed after this fixture's
    // members. It is reset here first because it holds plain pointers to the store and the
    // sessions.
    ~WorkbenchPreviewTest() override
    {
        bench.reset();
        // Tests that call open() directly have no sessions to dispose.
        if (sessions)
            sessions->dispose();
    }
    // Kept in the fixture's temporary folder, so stored sessions do not reach another test.
    std::shared_ptr<DesktopSessionDatabase> database() { return DesktopSessionDatabase::open(support.path(), QStringLiteral("scope")); }
    // A workbench over the root with a session store and managed sessions.
    void openWithChats(VarnelShellMode mode = VarnelShellMode::code)
    {
        // Also points host at the fake behind the sessions, which activeConversation() relies on.
        sessions = app::testing::scriptedManagedSessions(host, bridges);
        store = std::make_unique<project_builder_app::BuilderSessionStore>(project_builder_app::BuilderAccessPolicy{}, nullptr, database());
        open([&](VarnelWorkbenchStateInputs& in) {
            in.initialMode = mode;
            // The workbench borrows the store and the sessions; the fixture keeps owning both.
            in.builderSessions = store.get();
            in.managedSessions = sessions.get();
            in.localAllowed = [] { return true; };
        });
        // Untrusted, so no preview starts by itself.
        bench->setProjectServices({&trustStore, nullptr, nullptr});
        opened();
        root = ManagedWorkspaceSessions::canonicalRoot(workspace.root());
    }
    project_builder_app::WorkspaceChatController* chat()
    {
        // Asks the same store for the same root as the workbench does, so this is the controller
        // whose tray a send would fill, and not a second one.
        return store->workspaceChatFor(store->activeFor(workspace.root()), bench->processLauncher());
    }
    // Needs openWithChats() to have run, which sets the host, the sessions and the root. Adding
    // the conversation is not enough: it has to be selected to be the one that receives feedback.
    std::shared_ptr<project_builder_app::testing::FakeManagedConversation> activeConversation()
    {
        auto conversation = host->add(QStringLiteral("c1"), root);
        sessions->select(QStringLiteral("c1"));
        return conversation;
    }

    QTemporaryDir support;
    core::testing::InMemoryPreferencesStore preferences;
    // Takes a pointer to the preferences, so these are declared before it.
    settings_app::WorkspaceTrustStore trustStore{&preferences};
    project_builder_app::testing::FakeManagedAgentHost* host = nullptr;
    project_builder_app::testing::FakeManagedFileBridges bridges;
    std::unique_ptr<ManagedWorkspaceSessions> sessions;
    std::unique_ptr<project_builder_app::BuilderSessionStore> store;
    QString root;
};

TEST_F(WorkbenchPreviewTest, WithoutARootSendingAsksForAWorkspaceAndCopyingStillWorks)
{
    bench = std::make_unique<VarnelWorkbenchState>(inputs(false));
    bench->start();
    // Sending answers with the text of the refusal, or with no value when it succeeded. Here there
    // is no root whose chat could take the annotations.
    EXPECT_EQ(bench->_sendAnnotationsToChat({located()}, screen), QStringLiteral("작업 공간을 열어야 채팅에 담을 수 있어요."));

    // Emptied first, so that text left by an earlier copy cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    bench->_copyAnnotations({located(), bare()}, screen);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), PreviewFeedbackBridge::text({located(), bare()}, screen));
    // An empty factory is how the workbench says that inspecting is not possible; the panel's
    // callback below has to be empty in the same way.
    EXPECT_FALSE(bench->_previewInspectorFactory()) << "no inspector without a root";
    EXPECT_FALSE(bench->previewPanelInputs()->callbacks().inspectorFactory) << "the preview view offers no inspect toggle";
    // Even without a root the panel listens to the workbench's own request object, not to a
    // separate one.
    EXPECT_EQ(bench->previewPanelInputs()->inspectRequests(), bench->previewInspectRequests());
}

TEST_F(WorkbenchPreviewTest, AnActiveManagedConversationTakesTheFeedbackAndTheWorkspaceChatIsUntouched)
{
    openWithChats();
    auto conversation = activeConversation();
    // Puts the preview on screen while the mode stays code, so the change to chat mode checked at
    // the end comes from the send.
    bench->showPreviewTab();
    ASSERT_EQ(bench->mode(), VarnelShellMode::code);

    // Two sends that both carry number 1. The second has to be added to the pending feedback and
    // must not replace the first because of the equal number.
    EXPECT_EQ(bench->_sendAnnotationsToChat({located(1)}, screen), std::nullopt);
    EXPECT_EQ(bench->_sendAnnotationsToChat({bare(1)}, screen), std::nullopt);
    ASSERT_TRUE(conversation->pendingFeedback());
    ASSERT_EQ(conversation->pendingFeedback()->selections().size(), 2);
    EXPECT_EQ(conversation->pendingFeedback()->selections()[0]->sourcePath, QStringLiteral("lib/home.dart"));
    EXPECT_EQ(conversation->pendingFeedback()->selections()[1]->widgetType, QStringLiteral("Icon"));
    EXPECT_EQ(conversation->pendingFeedback()->context(), PreviewFeedbackBridge::context(screen));
    // Checks the other possible receiver as well, since feedback placed in both trays would pass
    // the checks above.
    EXPECT_FALSE(chat()->pendingFeedback()) << "the workspace chat never gets it";
    EXPECT_EQ(bench->mode(), VarnelShellMode::chat);
    EXPECT_FALSE(bench->previewView());
}

TEST_F(WorkbenchPreviewTest, AnEndedManagedConversationRefusesAndNothingFallsBackToTheWorkspaceChat)
{
    openWithChats();
    auto conversation = activeConversation();
    // Ended after it was selected, so it is still the active conversation when the send looks for
    // a receiver.
    conversation->shutDown_ = true;
    EXPECT_EQ(bench->_sendAnnotationsToChat({located()}, screen),
              QStringLiteral("이 세션은 끝나서 요청을 담을 수 없어요. 새 세션을 시작한 뒤 다시 담아 주세요."));
    // Neither tray may hold anything: the user was told of the refusal, so the feedback must not
    // turn up in another chat.
    EXPECT_FALSE(conversation->pendingFeedback());
    EXPECT_FALSE(chat()->pendingFeedback());
    EXPECT_EQ(bench->mode(), VarnelShellMode::code) << "a refused send stays where it is";
}

TEST_F(WorkbenchPreviewTest, WithoutAManagedConversationTheWorkspaceChatsTrayGetsTheSelectionsAndTheChatShows)
{
    // The preview view fills the main area in chat mode; sending leaves it for the chat.
    openWithChats(VarnelShellMode::chat);
    // Chat mode is already set, so it is the preview view that the send has to leave.
    bench->selectWorkspaceView(shell_app::VarnelWorkspaceView::preview);
    ASSERT_TRUE(bench->previewView());

    EXPECT_EQ(bench->_sendAnnotationsToChat({located(1), bare(2)}, screen), std::nullopt);
    const std::optional<project_builder::PendingScreenFeedback>& tray = chat()->pendingFeedback();
    ASSERT_TRUE(tray);
    ASSERT_EQ(tray->selections().size(), 2);
    // The tray holds exactly what the conversion yields, with nothing lost on the way through the
    // chat controller.
    EXPECT_EQ(*tray->selections()[0], PreviewFeedbackBridge::selections({located(1)})[0]);
    EXPECT_FALSE(tray->selections()[1]->sourcePath);
    EXPECT_FALSE(tray->selections()[1]->line);
    EXPECT_EQ(tray->context(), PreviewFeedbackBridge::context(screen));
    EXPECT_EQ(bench->mode(), VarnelShellMode::chat);
    EXPECT_FALSE(bench->previewView());
}

// An inspector that never answers; enough to see whether a controller still takes one.
class IdleInspector final : public run_app::PreviewInspectorPort {
public:
    // Reports ready at once, so a refusal to attach it cannot be blamed on the inspector.
    QCoro::Task<preview_inspector::PreviewInspectorStatus> connect() override { co_return preview_inspector::PreviewInspectorReady{}; }
    QCoro::Task<void> setSelectMode(bool) override { co_return; }
    QCoro::Task<std::optional<PreviewSelection>> select(QString) override { co_return std::nullopt; }
    QCoro::Task<void> highlight(QString) override { co_return; }
    QCoro::Task<std::optional<PreviewSelection>> resolve(preview_inspector::PreviewResolveQuery) override { co_return std::nullopt; }
    // An empty connection, because there is no signal to listen to.
    QMetaObject::Connection listen(QObject*, Listener) override { return {}; }
};

TEST_F(WorkbenchPreviewTest, EachRunTargetKeepsOneControllerUntilTearDownDisposesThem)
{
    open();
    // Without a run target there is nothing to inspect, so no controller is made.
    EXPECT_EQ(bench->_previewInspectFor(std::nullopt), nullptr);
    run_app::PreviewInspectController* shop = bench->_previewInspectFor(QStringLiteral("app:shop"));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(bench->_previewInspectFor(QStringLiteral("app:shop")), shop);
    // The actions given to the preview view lead to the same controller, so annotations made there
    // are the ones the workbench knows.
    EXPECT_EQ(bench->previewFeedbackActions().inspectFor(QStringLiteral("app:shop")), shop);
    run_app::PreviewInspectController* admin = bench->_previewInspectFor(QStringLiteral("app:admin"));
    EXPECT_NE(admin, shop);

    bench->tearDown();
    // Tear-down disposes the controllers but does not delete them yet, so the old pointer can
    // still be asked whether it takes an inspector.
    IdleInspector inspector;
    shop->attach(&inspector);
    EXPECT_FALSE(shop->attached()) << "a disposed controller takes no inspector";
    // After tear-down a target not seen before gets no controller, as nothing would dispose it any
    // more.
    EXPECT_EQ(bench->_previewInspectFor(QStringLiteral("app:other")), nullptr);
}

TEST_F(WorkbenchPreviewTest, InspectingATabWithoutAHostGroupDocksThePreviewBeforeAsking)
{
    open([](VarnelWorkbenchStateInputs& in) {
        in.initialMode = VarnelShellMode::code;
        in.localAllowed = [] { return true; };
    });
    opened();
    bench->setPreviewPlacement(PreviewPlacement::tab);
    // The wish for a tab was stored, but no editor group shows one, so the effective placement
    // differs from the one that was set.
    ASSERT_EQ(bench->effectivePreviewPlacement(), PreviewPlacement::hidden);
    std::optional<PreviewPlacement> placementWhenAsked;
    // Notes the placement at the moment the request is announced. Looking at the end would not
    // tell whether the preview was docked before the request or after it.
    QObject::connect(bench->previewInspectRequests(), &run_app::PreviewInspectRequests::changed, bench.get(),
                     [&] { placementWhenAsked = bench->effectivePreviewPlacement(); });

    // Goes through the native menu's command id, so the mapping from the command to the action is
    // tested along with it.
    bench->onNativeMenuSelected(QStringLiteral("preview.inspect"));
    EXPECT_EQ(placementWhenAsked, PreviewPlacement::dock);
    EXPECT_TRUE(bench->previewInspectRequests()->take());

    // A preview on screen is only asked.
    placementWhenAsked.reset();
    // The preview is docked from the first round. This request must be made again without moving
    // it.
    bench->onNativeMenuSelected(QStringLiteral("preview.inspect"));
    EXPECT_EQ(bench->previewPlacement(), PreviewPlacement::dock);
    EXPECT_TRUE(bench->previewInspectRequests()->take());
}

TEST_F(WorkbenchPreviewTest, OpeningAPickedWidgetsSourceOpensItsFileAtTheLine)
{
    open([](VarnelWorkbenchStateInputs& in) { in.initialMode = VarnelShellMode::code; });
    opened();
    workspace.write(QStringLiteral("lib/home.dart"), "a\nb\nc\nd\ne\nf\ng\n        Text('Hello'),\n");
    bench->previewFeedbackActions().openSource(PreviewSourceLocation{QStringLiteral("lib/home.dart"), 8, 9});
    // The action gives nothing to await, so the test pumps events until the file's tab is the
    // active one.
    ASSERT_TRUE(pumpUntil([&] {
        const std::optional<editor_app::EditorTabId> active = bench->editorSession()->state().activeTab();
        return active && *active == editor_app::EditorTabId{editor_app::EditorFileTabId{QStringLiteral("lib/home.dart")}};
    }));
}

TEST_F(WorkbenchPreviewTest, WithARootInspectorsAreMadeForTheGivenDebugServiceAddress)
{
    open();
    const PreviewInspectorFactory factory = bench->_previewInspectorFactory();
    ASSERT_TRUE(factory);
    // The address has a path of its own, which has to reach the inspector whole.
    const QUrl address(QStringLiteral("ws://127.0.0.1:4567/AbCd=/ws"));
    const std::unique_ptr<preview_inspector::VmServicePreviewInspector> inspector = factory(address);
    EXPECT_EQ(inspector->serviceUri(), address);
}

TEST_F(WorkbenchPreviewTest, AWidgetPickedInARunningPreviewReachesTheChatWithItsPlaceInMainDart)
{
    // The pubspec with its flutter dependency, the web folder and lib/main.dart together make a
    // small project in which a run target can be found.
    workspace.write("pubspec.yaml", "name: shop\ndependencies:\n  flutter:\n    sdk: flutter\n");
    workspace.write("web/index.html", "<html>shop</html>");
    workspace.write("lib/main.dart", "void main() => runApp(const ShopApp());\n"
                                     "\n"
                                     "class ShopApp extends StatelessWidget {\n"
                                     "  const ShopApp({super.key});\n"
                                     "  @override\n"
                                     "  Widget build(BuildContext context) {\n"
                                     "    return MaterialApp(\n"
                                     "      home: Text('Sale'),\n"
                                     "    );\n"
                                     "  }\n"
                                     "}\n");
    ASSERT_TRUE(QFile::link(run_app::testing::standInFlutterFolder() + QStringLiteral("/flutter"), tools.filePath(QStringLiteral("flutter"))));
    silentDart();
    openWithChats();
    // Terminals and run targets turn up some time after the opening, and taking the first target
    // needs the list to be filled.
    ASSERT_TRUE(pumpUntil([this] { return bench->terminals() != nullptr && !bench->runTargets().isEmpty(); }));
    const runner::RunTarget app = bench->runTargets().first();
    // Reads the state anew at each call and gives no value for a run in another state, so it can
    // be polled while the run starts.
    const auto showing = [&]() -> std::optional<runner::PreviewShowing> {
        const runner::PreviewRunState state = bench->terminals()->previewStateFor(app.previewRunId());
        return std::holds_alternative<runner::PreviewShowing>(state) ? std::optional(std::get<runner::PreviewShowing>(state)) : std::nullopt;
    };
    bench->run(app);
    // The preview can be showing before its debug service address is known, and the inspector
    // below cannot be made without that address.
    ASSERT_TRUE(pumpUntil([&] { return showing() && showing()->vmServiceUri; }));

    // A save reaches the run as a reload that the preview reports.
    workspace.write("lib/main.dart", workspace.read("lib/main.dart") + "// saved\n");
    ASSERT_TRUE(pumpUntil([&] { return showing() && showing()->lastReload
                                       && std::holds_alternative<runner::FlutterReloadSucceeded>(*showing()->lastReload); }));

    // The preview view follows the run: its target, the showing state, and the ways out of a docked preview.
    const run_app::EditorPreviewTabInputs& panel = *bench->previewPanelInputs();
    EXPECT_EQ(panel.selectedTargetId(), std::optional(app.id()));
    // An assertion and not an expectation, since std::get on the next line throws when the state
    // is another one.
    ASSERT_TRUE(std::holds_alternative<runner::PreviewShowing>(panel.runState()));
    EXPECT_EQ(std::get<runner::PreviewShowing>(panel.runState()).vmServiceUri, showing()->vmServiceUri);
    EXPECT_TRUE(panel.callbacks().onRun && panel.callbacks().onStop && panel.callbacks().onShowOutput);
    EXPECT_TRUE(panel.callbacks().onShowTab);
    // Of the two ways to move the preview, the one to its present place is left empty.
    EXPECT_FALSE(panel.callbacks().onShowDocked) << "already docked";
    EXPECT_TRUE(panel.callbacks().inspectorFactory);

    // The target's controller with the workbench's inspector picks what the user clicks in the app.
    run_app::PreviewInspectController* controller = bench->_previewInspectFor(app.id());
    // Built by the workbench's factory but owned by the test, which has to dispose it at the end.
    const std::unique_ptr<preview_inspector::VmServicePreviewInspector> inspector = bench->_previewInspectorFactory()(*showing()->vmServiceUri);
    run_app::VmServiceInspectorPort port(*inspector);
    // The controller has to hold an inspector before it can be enabled. The port is borrowed and
    // refers to the inspector above, so both have to stay alive until the detach below.
    controller->attach(&port);
    runTask(controller->enable());
    ASSERT_TRUE(std::holds_alternative<run_app::PreviewInspectOn>(controller->mode())) << run_app::toString(controller->mode()).toStdString();
    run_app::testing::requestStandInSelection(workspace.root(), QStringLiteral("Text@8"));
    // The pick comes back over the service connection, so the draft appears later and has to be
    // waited for.
    ASSERT_TRUE(pumpUntil([&] { return controller->draft().has_value(); }));
    // Turns the draft into an annotation; until then annotations() would not include the pick.
    controller->addAnnotation(PreviewAnnotationIntent::change, QStringLiteral("빨간색으로"));

    EXPECT_EQ(bench->_sendAnnotationsToChat(controller->annotations(), screen), std::nullopt);
    ASSERT_TRUE(chat()->pendingFeedback());
    const BuilderSelection& sent = *chat()->pendingFeedback()->selections().value(0);
    EXPECT_EQ(sent.widgetType, QStringLiteral("Text"));
    EXPECT_EQ(sent.text, QStringLiteral("Sale"));
    EXPECT_EQ(sent.sourcePath, QStringLiteral("lib/main.dart"));
    // Line and column match the source written at the start, so the place survived the service,
    // the controller, the conversion and the chat.
    EXPECT_EQ(sent.line, 8);
    EXPECT_EQ(sent.column, 13);
    EXPECT_EQ(sent.request, QStringLiteral("빨간색으로"));

    // The controller belongs to the workbench and outlives this function, so it has to let go of
    // the local port before that goes out of scope. The inspector is disposed after that, when
    // nothing uses it any more.
    controller->detach(false, false, &port);
    runTask(inspector->dispose());
}

} // namespace
} // namespace varnel::app::workbench_testing
