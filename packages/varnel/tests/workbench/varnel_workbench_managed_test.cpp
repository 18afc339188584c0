/*
 * Tests how the workbench hands editor content to a managed agent conversation: it captures the
 * selected code as a context, checks that context again later, refuses while edits are pending,
 * and leads from the side panel to the review page. Most tests run the workbench's coroutines to
 * their end and compare the exact message of a refusal. The first fixture opens a plain workbench
 * with switchable local access, and the second opens it over scripted sessions whose fake host and
 * bridges the tests fill by hand. Both give the workbench an item inside a HandOffWindow as its
 * dialog context, and read the resulting navigation from that window.
 */
#include "varnel/tests/workbench/workbench_fixture.h"
#include "varnel/tests/support/scripted_managed_sessions.h"
#include "varnel/tests/workbench/hand_off_window.h"

#include "base/failures.h"
#include "core/domain/content_hash.h"
#include "editor_app/layout/editor_tab_id.h"
#include "project_builder_app/managed/managed_file_review_view.h"
#include "project_builder_app/testing/fake_managed_agent_host.h"
#include "project_builder_app/testing/fake_managed_file_bridge.h"
#include "renewal_app/navigation/renewal_navigation_request.h"
#include "renewal_app/task/renewal_task_scope.h"
#include "varnel/managed/managed_workspace_sessions.h"
#include "workspace/gate/workspace_gates.h"
#include "core/contract/agent_request.h"

#include <QQuickItem>

namespace varnel::app::workbench_testing {
namespace {

using project_builder_app::ManagedEditorContext;
using project_builder_app::testing::FakeManagedAgentHost;
using project_builder_app::testing::FakeManagedFileBridges;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

// These four refusals share one error type, so the text alone tells which check refused. The tests
// compare them word for word, and rewording one in the workbench means changing it here too.
const QString handOffDiskChanged = QStringLiteral("디스크의 파일이 바뀌었습니다. 변경 내용을 먼저 확인해 주세요.");
const QString handOffSelectionChanged = QStringLiteral("선택 코드가 바뀌었습니다. 기준을 새로 읽거나 비운 뒤 보내 주세요.");
const QString handOffUnsaved = QStringLiteral("편집 중인 내용을 저장하거나 정리한 뒤 다시 검토해 주세요.");
const QString handOffChangedDuringReview = QStringLiteral("검토 중 편집 내용이 바뀌었습니다. 다시 검토해 주세요.");

// A web-editor snapshot of a document's text that counts its releases.
class CountedSnapshot final : public editor::VarnelMonacoEditSnapshot {
public:
    // The counter belongs to the test and has to outlive the snapshot, because release() writes
    // through the pointer.
    CountedSnapshot(QString text, int* releases) : text_(std::move(text)), releases_(releases) {}
    QString text() const override { return text_; }
    bool isCurrent() const override { return current; }
    // The write side does nothing here. The tests look at the text, at whether the snapshot is
    // current and at the number of releases.
    QCoro::Task<std::optional<qint64>> commit(QString, std::function<bool()>) override { co_return std::nullopt; }
    void settle(const QString&, qint64) override {}
    QCoro::Task<void> compensate(QString, std::optional<qint64>) override { co_return; }
    // Counts calls instead of setting a flag, so a double release pushes the total past the number
    // collected and fails just as a missing one does.
    void release() override { ++*releases_; }

    // Set to false to stand for a snapshot whose editor model is gone.
    bool current = true;

private:
    QString text_;
    int* releases_;
};

class WorkbenchManagedTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        // Puts the item inside the window before the workbench opens, so that the window's task
        // scope is in reach of the dialog context.
        context.setParentItem(&window);
        open([this](VarnelWorkbenchStateInputs& in) {
            in.dialogContext = &context;
            // The lambda reads the member at each call, so a test can withdraw local access after
            // the workbench is already open.
            in.localAllowed = [this] { return localAllowed; };
        });
        opened();
    }
    void select(const std::shared_ptr<editor::EditorDocument>& document, int line, int from, int to)
    {
        // Lines and offsets are 0-based and the end offset is exclusive, whereas a captured
        // context reports 1-based positions.
        document->controller().setSelection(editor::LineSelection{{line, from}, {line, to}});
    }
    void activate(const QString& path)
    {
        bench->editorSession()->add(editor_app::ActivateTabRequested{editor_app::EditorFileTabId{path}, std::nullopt});
    }
    // An empty result means there is nothing to hand over. A refusal is thrown as a StateError
    // instead, which captureFailure() below turns into its message.
    std::optional<ManagedEditorContext> capture() { return runTask(bench->_captureManagedEditorContext()); }
    QString captureFailure() { return expectFailure<StateError>(bench->_captureManagedEditorContext()).message(); }

    HandOffWindow window;
    QQuickItem context;
    bool localAllowed = true;
};

TEST_F(WorkbenchManagedTest, ASelectionIsTiedToTheDiskTheHistoryAndTheBuffer)
{
    const QByteArray bytes = "int one;\nint two;\n";
    const auto document = openDocument(QStringLiteral("lib/a.c"), bytes);
    select(document, 1, 4, 7);

    const std::optional<ManagedEditorContext> context = capture();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->path, QStringLiteral("lib/a.c"));
    EXPECT_EQ(context->text, QStringLiteral("two"));
    EXPECT_EQ(std::tuple(context->startLine, context->startColumn, context->endLine, context->endColumn),
              std::tuple(2, 5, 2, 8));
    // The key joins the hash of the bytes on disk, a middle part that is null here, and the hash
    // of the editor's buffer. A change to either text therefore gives another key.
    EXPECT_EQ(context->sourceKey, QStringLiteral("sha256:") + core::contentHashOf(bytes) + QStringLiteral(":null:")
                                      + document->currentContentHash());

    // An empty selection stands for its whole line.
    document->controller().setSelection(editor::LineSelection::caret(0, 2));
    // The caret stands at offset 2, yet the text begins at the start of the line and leaves out
    // the line break.
    EXPECT_EQ(capture()->text, QStringLiteral("int one;"));
}

TEST_F(WorkbenchManagedTest, TheToolTabGivesNoContextAndARefusedWorkspaceRefuses)
{
    openDocument(QStringLiteral("a.txt"), "a\n");
    bench->editorSession()->add(editor_app::OpenToolTabRequested{});
    // Waits for the switch to arrive, since a capture made too early could still see a.txt as the
    // active tab.
    ASSERT_TRUE(pumpUntil([&] { return bench->editorSession()->state().activeTab() == editor_app::previewToolTab(); }));
    EXPECT_EQ(capture(), std::nullopt);

    // The tool tab is still active, which gave an empty answer a moment ago. Getting a refusal now
    // shows that access is checked before the kind of tab is looked at.
    localAllowed = false;
    EXPECT_EQ(captureFailure(), QStringLiteral("현재 편집기와 작업 공간 권한을 확인해 주세요."));
}

TEST_F(WorkbenchManagedTest, SwitchingTabsWhileTheReviewWaitsFailsTheCaptureWithTheDiskText)
{
    openDocument(QStringLiteral("a.txt"), "a\n");
    openDocument(QStringLiteral("b.txt"), "b\n");
    activate(QStringLiteral("a.txt"));
    // The root's gate is found without a wait, so a switch is first seen once the review is back.
    const std::shared_ptr<workspace::FileWorkspaceGate> gate = runTask(workspace::WorkspaceGates::gateFor(workspace.root()));
    // The gate runs its tasks one after another, so a task waiting on this completer keeps the
    // capture's review queued behind it.
    Completer<> hold;
    varnel::detach(gate->runSerially<void>([hold]() -> QCoro::Task<void> { co_await hold.future(); }),
                   QStringLiteral("the held gate queue"));
    // A QCoro task starts running when it is called, so the capture has begun on a.txt and waits
    // at the gate by the time the tab changes. Started after the switch, it would simply capture
    // b.txt.
    QCoro::Task<std::optional<ManagedEditorContext>> capturing = bench->_captureManagedEditorContext();
    activate(QStringLiteral("b.txt"));
    hold.complete();
    // Nothing on disk changed in this test: a tab that moved on is refused with the same message
    // as a changed file.
    EXPECT_EQ(expectFailure<StateError>(std::move(capturing)).message(), handOffDiskChanged);

    // Back on the first tab with nothing held, the same capture succeeds.
    activate(QStringLiteral("a.txt"));
    EXPECT_EQ(capture()->path, QStringLiteral("a.txt"));
}

TEST_F(WorkbenchManagedTest, AFileChangedOnDiskByAnotherProgramRefusesTheCapture)
{
    openDocument(QStringLiteral("a.txt"), "a\n");
    // Writes past the editor, so the open document still holds "a" while the disk holds something
    // else.
    workspace.write(QStringLiteral("a.txt"), "changed elsewhere\n");
    EXPECT_EQ(captureFailure(), handOffDiskChanged);
}

TEST_F(WorkbenchManagedTest, ASelectionOfTheLargestSizeIsTakenAndOneMoreIsRefused)
{
    // The limit comes from the production constant, so the test keeps probing both sides of the
    // boundary if the limit moves.
    const int largest = ManagedEditorContext::kMaxTextLength;
    // The line is one character longer than the limit, so both selections fit on the first line
    // and differ by a single character.
    const auto document = openDocument(QStringLiteral("long.txt"), QByteArray(largest + 1, 'x') + "\n");
    select(document, 0, 0, largest);
    EXPECT_EQ(capture()->text.size(), largest);

    select(document, 0, 0, largest + 1);
    // The size refusal is a FormatError, which is why captureFailure(), made for StateError,
    // cannot be used here.
    EXPECT_EQ(expectFailure<FormatError>(bench->_captureManagedEditorContext()).message(),
              QStringLiteral("Select a smaller code range."));
}

TEST_F(WorkbenchManagedTest, ValidationPassesAnUnchangedSelectionAndRefusesOneTypedInto)
{
    const auto document = openDocument(QStringLiteral("a.txt"), "hello world\n");
    select(document, 0, 0, 5);
    const ManagedEditorContext context = *capture();
    // Validation passes by not throwing; there is no result to compare.
    runTask(bench->_validateManagedEditorContext(context));

    // Selecting the same range again leaves the text as the one difference: offsets 0 to 5 held
    // "hello" and now hold "help" with a space. The refusal thus comes from the content and not
    // from a moved selection.
    document->controller().setText(QStringLiteral("help world\n"));
    select(document, 0, 0, 5);
    EXPECT_EQ(expectFailure<StateError>(bench->_validateManagedEditorContext(context)).message(), handOffSelectionChanged);
}

TEST_F(WorkbenchManagedTest, TheEditableCheckReleasesEverySnapshotItCollected)
{
    // What happens while the check captures the snapshots of the named path.
    struct Row {
        const char* name;
        // Runs inside the snapshot callback, after the snapshot of that path has taken its text.
        // It may be empty, in which case nothing happens meanwhile.
        std::function<void(VarnelWorkbenchState&, const QString& path)> during;
        // The message of the refusal, or no value where the check has to pass.
        std::optional<QString> expected;
        bool staleSnapshot = false;
    };
    // The rows act when b.txt comes up, counting on a.txt having been checked before it. Typing
    // into b.txt is then still found as an unsaved edit, while typing into a.txt comes too late
    // for its own check and has to be noticed by a later comparison.
    const QList<Row> rows{
        {"a clean workspace", {}, std::nullopt},
        {"typing into the document being checked",
         [](VarnelWorkbenchState& bench, const QString& path) {
             if (path == QStringLiteral("b.txt"))
                 bench.buffers()->find(path)->controller().setText(QStringLiteral("typed\n"));
         },
         handOffUnsaved},
        {"typing into a document already checked",
         [](VarnelWorkbenchState& bench, const QString& path) {
             if (path == QStringLiteral("b.txt"))
                 bench.buffers()->find(QStringLiteral("a.txt"))->controller().setText(QStringLiteral("typed\n"));
         },
         handOffChangedDuringReview},
        {"opening a new document",
         [](VarnelWorkbenchState& bench, const QString& path) {
             // The new document opens with matching hash and text, so it counts as saved. What has
             // to be noticed is the changed set of open documents, since a.txt and b.txt stay as
             // they were.
             if (path == QStringLiteral("b.txt"))
                 bench.buffers()->open(core::contentHashOf("c\n"), QStringLiteral("c.txt"), QStringLiteral("plaintext"),
                                             QStringLiteral("c.txt"), QStringLiteral("c\n"));
         },
         handOffChangedDuringReview},
        {"a snapshot that lost its model", {}, handOffChangedDuringReview, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts each row from freshly opened files. Text typed by an earlier row would otherwise
        // refuse the next one for the wrong reason.
        bench->buffers()->releaseAll();
        openDocument(QStringLiteral("a.txt"), "a\n");
        openDocument(QStringLiteral("b.txt"), "b\n");
        int collected = 0;
        int releases = 0;
        bench->setEditSnapshotCapture([&](const QString& path) {
            ++collected;
            // The text is taken before the row's action runs, so typing makes the buffer differ
            // from the snapshot just made.
            auto snapshot = std::make_shared<CountedSnapshot>(bench->buffers()->find(path)->text(), &releases);
            snapshot->current = !row.staleSnapshot;
            if (row.during)
                row.during(*bench, path);
            return QList<std::shared_ptr<editor::VarnelMonacoEditSnapshot>>{snapshot};
        });
        if (row.expected)
            EXPECT_EQ(expectFailure<StateError>(bench->_requireManagedEditable()).message(), *row.expected);
        else
            runTask(bench->_requireManagedEditable());
        // Without this, a check that captures nothing would pass the next comparison as 0 equal to
        // 0.
        EXPECT_GT(collected, 0);
        // Holds for the passing row and the refused ones alike: leaving early must still release
        // what was collected up to then.
        EXPECT_EQ(releases, collected);
    }
}

TEST_F(WorkbenchManagedTest, AnUnsavedDocumentRefusesTheEditableCheck)
{
    const auto document = openDocument(QStringLiteral("a.txt"), "a\n");
    document->controller().setText(QStringLiteral("typed\n"));
    // The typing is over before the check begins, so the message about unsaved edits is due and
    // not the one about a change during the review.
    document->settleNow();
    EXPECT_EQ(expectFailure<StateError>(bench->_requireManagedEditable()).message(), handOffUnsaved);
}

TEST_F(WorkbenchManagedTest, TheCodeSidePanelOffersToStartOnlyWithARootAndLocalAccess)
{
    struct Row {
        const char* name;
        bool rightPanel;
        bool withRoot;
        bool local;
        VarnelCodeSidePanelKind kind;
        bool enabled;
    };
    // A hidden panel is empty even with a root and access. With the panel shown, a missing root or
    // refused access still gives the start view, but disabled.
    for (const Row& row : {Row{"hidden right panel", false, true, true, VarnelCodeSidePanelKind::empty, false},
                           Row{"root and local access", true, true, true, VarnelCodeSidePanelKind::start, true},
                           Row{"local access refused", true, true, false, VarnelCodeSidePanelKind::start, false},
                           Row{"no root", true, false, true, VarnelCodeSidePanelKind::start, false}}) {
        SCOPED_TRACE(row.name);
        localAllowed = row.local;
        int starts = 0;
        // Each row builds a workbench of its own, because the root is part of the inputs given at
        // construction.
        VarnelWorkbenchStateInputs in = inputs(row.withRoot);
        in.localAllowed = [this] { return localAllowed; };
        in.newManagedSessionWithSelection = [&starts] { ++starts; };
        VarnelWorkbenchState state(std::move(in));
        VarnelCodeSidePanelModel model(state._chatSidePanel(&context, row.rightPanel));
        EXPECT_EQ(model.panel().kind, row.kind);
        EXPECT_EQ(model.startEnabled(), row.enabled);
        // Called for the disabled rows too: the model itself has to ignore the call and not rely
        // on a button that cannot be pressed.
        model.startSession();
        EXPECT_EQ(starts, row.enabled ? 1 : 0);
    }
}

// The workbench over managed sessions whose host and bridges the test scripts.
class WorkbenchReviewTest : public WorkbenchManagedTest {
protected:
    // Does not call the parent's SetUp, which would open a workbench without the sessions. They
    // have to be among the inputs when it is constructed.
    void SetUp() override
    {
        // This call also points host at the fake behind the sessions; the fixture does not own it.
        sessions = testing::scriptedManagedSessions(host, bridges);
        // Conversations and proposals are made with the canonical form of the root, so that they
        // match the workspace the sessions know.
        root = ManagedWorkspaceSessions::canonicalRoot(workspace.root());
        context.setParentItem(&window);
        open([this](VarnelWorkbenchStateInputs& in) {
            in.dialogContext = &context;
            in.managedSessions = sessions.get();
            in.projectEntries = {projects_app::ProjectEntry{.path = workspace.root(), .name = QStringLiteral("shop")}};
        });
        opened();
    }
    void TearDown() override
    {
        // The workbench holds a plain pointer to the sessions, so it has to go before they are
        // disposed.
        bench.reset();
        sessions->dispose();
    }
    // A conversation of the root with an open bridge holding two proposals of its own and one of
    // another conversation.
    std::shared_ptr<project_builder_app::testing::FakeManagedConversation> conversationWithProposals()
    {
        auto conversation = host->add(QStringLiteral("c1"), root);
        conversation->messages_ = {QStringLiteral("로그인 수정"), QStringLiteral("고칠게요")};
        conversation->agentName_ = QStringLiteral("Varnel AI");
        // Runs the host's setup handler as a first request would. It is what creates the bridge,
        // and bridges.bridges.last() below needs one to exist.
        runTask(host->setup().handler(host->contextOf(*conversation),
                                      std::make_shared<core::AgentRequest<int>>(QStringLiteral("opening"))));
        // One running number serves both conversations, so the ids become c1/r/1, other/r/2 and
        // c1/r/3.
        int made = 0;
        const auto proposal = [this, &made](const QString& session, const QString& path) {
            return project_builder_app::ManagedFileProposalMaker::make(
                project_builder_app::ManagedAgentRequestContext(QStringLiteral("owner-1"), root, session, QStringLiteral("t"),
                                                                false, 1, []() -> QCoro::Task<void> { co_return; }),
                {path}, session + QStringLiteral("/r/") + QString::number(++made),
                std::make_shared<workspace::WorkspaceFileReview>(
                    0, core::WriteFileOperation{path, "new\n"},
                    QList{workspace::WorkspaceReviewedPath{.requestedPath = path, .relativePath = path}}));
        };
        // The foreign proposal sits in the middle, so that neither taking the first two nor the
        // last two would look right.
        bridges.bridges.last()->setProposals({proposal(QStringLiteral("c1"), QStringLiteral("lib/login.dart")),
                                              proposal(QStringLiteral("other"), QStringLiteral("lib/x.dart")),
                                              proposal(QStringLiteral("c1"), QStringLiteral("lib/auth.dart"))});
        // Selecting the conversation makes the side panel show its chat instead of the start view.
        sessions->select(QStringLiteral("c1"));
        return conversation;
    }

    FakeManagedAgentHost* host = nullptr;
    FakeManagedFileBridges bridges;
    std::unique_ptr<ManagedWorkspaceSessions> sessions;
    QString root;
};

TEST_F(WorkbenchReviewTest, TheReviewPageCountsOnlyThisConversationsProposalsAndClosesBackToTheWorkbench)
{
    const auto conversation = conversationWithProposals();
    VarnelCodeSidePanelModel panel(bench->_chatSidePanel(&context, true));
    ASSERT_EQ(panel.panel().kind, VarnelCodeSidePanelKind::managedChat);
    const std::optional<project_builder_app::ManagedAgentChatView>& chat = panel.panel().chat;
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->messageTexts(), (QList<QString>{QStringLiteral("로그인 수정"), QStringLiteral("고칠게요")}));
    ASSERT_TRUE(chat->openReview);
    chat->openReview({});

    // Compares the whole list, so a second navigation request would fail the test as well.
    EXPECT_EQ(window.destinations, QList{renewal_app::RenewalDestination::board});
    EXPECT_EQ(window.tasks.openId(), QStringLiteral("c1"));
    // The label joins the name from the project entry, the conversation's first message and the
    // name of the review page.
    EXPECT_EQ(window.tasks.navigationLabel(), QStringLiteral("shop / 로그인 수정 / 바뀐 부분"));
    auto* page = project_builder_app::managedFileReviewPageOf(window.tasks.page());
    ASSERT_NE(page, nullptr);
    // Three proposals are on the bridge, but the one of the other conversation is not counted. The
    // header below adds the number of changes, also two because each proposal writes one file.
    EXPECT_EQ(page->title(), QStringLiteral("로그인 수정 · Varnel AI가 바꾸려는 파일 2개"));
    EXPECT_EQ(page->headerText(), QStringLiteral("로그인 수정 · Varnel AI가 바꾸려는 파일 2개 · 파일 변경 2건"));
    // Number 2 is absent because it went to the other conversation.
    EXPECT_EQ(page->ids(), (QStringList{QStringLiteral("c1/r/1"), QStringLiteral("c1/r/3")}));

    ASSERT_TRUE(page->canReturn()) << "the close action is the way back to the workbench";
    page->returnToEditor();
    // Returning has to clear the open task as well as ask for the workbench.
    EXPECT_EQ(window.tasks.openId(), std::nullopt);
    EXPECT_EQ(window.destinations.last(), renewal_app::RenewalDestination::workbench);
}

TEST_F(WorkbenchReviewTest, ChatViewsKeepTheirKeyAndOfferNoReviewWithoutATaskScope)
{
    const auto conversation = conversationWithProposals();
    const auto inPanel = bench->_managedChat(*sessions, conversation, &context, true, true);
    // No context and default arguments stand for a chat shown outside the side panel.
    const auto elsewhere = bench->_managedChat(*sessions, conversation, nullptr);
    EXPECT_EQ(inPanel.key, elsewhere.key) << "one key per conversation";
    EXPECT_TRUE(inPanel.openReview);
    EXPECT_FALSE(elsewhere.openReview) << "no task scope in reach";
    EXPECT_TRUE(elsewhere.followsEditor);
    EXPECT_TRUE(inPanel.followsEditor) << "code mode, right panel shown, no preview";
    // Differs from inPanel in the last argument alone, so a hidden right panel by itself stops the
    // chat from following the editor.
    EXPECT_FALSE(bench->_managedChat(*sessions, conversation, &context, true, false).followsEditor);
    EXPECT_EQ(inPanel.bridge, bridges.bridges.last());
    ASSERT_TRUE(inPanel.editorIdentity);
    EXPECT_EQ(inPanel.editorIdentity->groupId, bench->editorSession()->state().layout().activeGroupId());

    // Added but not selected: the key depends on the conversation passed in, not on the selected
    // one.
    const auto other = host->add(QStringLiteral("c2"), root);
    EXPECT_NE(bench->_managedChat(*sessions, other, &context).key, inPanel.key);
}

} // namespace
} // namespace varnel::app::workbench_testing

