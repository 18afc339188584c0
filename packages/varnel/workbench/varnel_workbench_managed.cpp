// Managed editing hand-offs: the editor selection a managed request carries, the check that no open
// document holds unsaved or unsettled text before an agent edit is applied, and the code side panel
// with the managed chat and its review page. Nothing here writes a file.

#include "varnel/workbench/varnel_workbench_state.h"

#include "varnel/managed/managed_workspace_sessions.h"
#include "varnel/renewed_shell/renewal_session_rows.h"

#include "base/failures.h"
#include "core/domain/content_hash.h"
#include "editor/buffer/editor_document.h"
#include "project_builder_app/managed/managed_agent_status.h"
#include "project_builder_app/managed/managed_file_review_view.h"
#include "renewal_app/navigation/renewal_navigation_request.h"
#include "renewal_app/task/renewal_task_scope.h"
#include "workspace/gate/workspace_gates.h"

#include <algorithm>

namespace varnel::app {

using project_builder_app::ManagedAgentChatView;
using project_builder_app::ManagedAgentConversation;
using project_builder_app::ManagedAgentFileBridge;
using project_builder_app::ManagedEditorContext;

namespace {

const QString captureRefusedText = QStringLiteral("현재 편집기와 작업 공간 권한을 확인해 주세요.");
const QString noTextFileText = QStringLiteral("편집 중인 텍스트 파일을 열어 주세요.");
const QString selectedFileChangedText = QStringLiteral("선택한 파일이 바뀌었습니다.");
const QString rereadSelectionText = QStringLiteral("편집기의 선택 코드를 다시 읽어 주세요.");
const QString diskChangedText = QStringLiteral("디스크의 파일이 바뀌었습니다. 변경 내용을 먼저 확인해 주세요.");
const QString selectionChangedText = QStringLiteral("선택 코드가 바뀌었습니다. 기준을 새로 읽거나 비운 뒤 보내 주세요.");
const QString editorNotReadyText = QStringLiteral("편집기를 준비한 뒤 다시 요청해 주세요.");
const QString unsavedText = QStringLiteral("편집 중인 내용을 저장하거나 정리한 뒤 다시 검토해 주세요.");
const QString changedDuringReviewText = QStringLiteral("검토 중 편집 내용이 바뀌었습니다. 다시 검토해 주세요.");

// The path key of the active tab when it is a file tab. No active tab and a tab of another type
// both give none, which the capture below treats as "no context" and not as an error.
std::optional<QString> activeFilePath(const editor_app::EditorSessionBloc& session)
{
    const std::optional<editor_app::EditorTabId> tab = session.state().activeTab();
    if (!tab)
        return std::nullopt;
    if (const auto* file = std::get_if<editor_app::EditorFileTabId>(&*tab))
        return file->pathKey;
    return std::nullopt;
}

// Releases every collected snapshot when the check ends, however it ends.
struct CollectedSnapshots {
    // The path key is kept beside its snapshot so that the final check can look up the document
    // again. Copying is deleted because two copies would release the same snapshots twice.
    QList<std::pair<QString, std::shared_ptr<editor::VarnelMonacoEditSnapshot>>> items;
    CollectedSnapshots() = default;
    CollectedSnapshots(const CollectedSnapshots&) = delete;
    CollectedSnapshots& operator=(const CollectedSnapshots&) = delete;
    ~CollectedSnapshots()
    {
        for (const auto& [path, snapshot] : items)
            if (snapshot)
                snapshot->release();
    }
};

} // namespace

// Tells whether what a capture saw at its start still holds. It is asked again after waits, since
// the user can switch tabs, close the session or change the root meanwhile. The guard is tested
// first so that no member is read once the workbench is gone.
bool VarnelWorkbenchState::captureStillCurrent(const LifetimeGuard& guard, const QString& root,
                                               const std::shared_ptr<editor_app::EditorSessionBloc>& session,
                                               const std::shared_ptr<editor::DocumentBufferRegistry>& registry,
                                               const std::shared_ptr<editor::EditorDocument>& document,
                                               qint64 groupId) const
{
    if (!guard.alive() || !mounted_ || !localAccessAllowed() || root_ != root)
        return false;
    // Compares the objects themselves, not their content: a new session or registry counts as a
    // change even if it shows the same file.
    if (editorSession_ != session || session->isClosed() || buffers_ != registry)
        return false;
    const QString& path = document->pathKey();
    // The path must still lead to the same document object, and focus must still be in the same
    // editor group.
    if (registry->find(path) != document || session->state().layout().activeGroupId() != groupId)
        return false;
    // A file with an outside change still pending is refused, because its buffer and the disk may
    // disagree.
    return activeFilePath(*session) == path && !session->state().externalChangePending().contains(path);
}

// Builds the context in three stages: it notes the current editor objects, has the workspace gate
// review the file on disk, and reads the selection only if the disk still matches what the buffer
// was based on. It gives none when no file tab is active and throws a StateError with a
// user-facing text for the other refusals.
QCoro::Task<std::optional<ManagedEditorContext>> VarnelWorkbenchState::_captureManagedEditorContext()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!mounted_ || !localAccessAllowed() || !root_ || !editorSession_ || editorSession_->isClosed() || !buffers_)
        throw StateError(captureRefusedText);
    const std::optional<QString> path = activeFilePath(*editorSession_);
    if (!path)
        co_return std::nullopt;
    const std::shared_ptr<editor::EditorDocument> document = buffers_->find(*path);
    if (!document)
        throw StateError(noTextFileText);
    // Root, session, registry and group are copied before the first await, as the values that the
    // later checks compare the members with.
    const QString root = *root_;
    const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_;
    const std::shared_ptr<editor::DocumentBufferRegistry> registry = buffers_;
    const qint64 groupId = session->state().layout().activeGroupId();
    // The captured references point to locals in the coroutine frame, so they stay valid across
    // the awaits below.
    const auto current = [&] { return captureStillCurrent(guard, root, session, registry, document, groupId); };

    QCoro::Task<std::shared_ptr<workspace::FileWorkspaceGate>> gating = workspace::WorkspaceGates::gateFor(root);
    const std::shared_ptr<workspace::FileWorkspaceGate> gate = co_await std::move(gating);
    if (!current())
        throw StateError(selectedFileChangedText);

    // The review of a write with empty content serves here as a checked read: only the
    // observation, content and relative path it reports are used.
    QCoro::Task<workspace::WorkspaceFileReview> reviewing = gate->review(core::WriteFileOperation{*path, {}});
    const workspace::WorkspaceFileReview review = co_await std::move(reviewing);
    // value(0) gives a default-made entry when the review lists no path, where indexing would be
    // out of range.
    const workspace::WorkspaceReviewedPath reviewed = review.paths().value(0);
    const core::PathObservation& observation = reviewed.observation;
    // A missing hash and one that cannot be parsed both end as none, which leads to the refusal at
    // the end.
    const std::optional<core::ContentHash> observed =
        observation.contentHash ? core::ContentHash::tryParse(*observation.contentHash) : std::nullopt;
    // Equal hashes mean the buffer was loaded from or saved as the bytes now on disk, so the
    // context has a known base. If the editor state changed during the review, the same branch is
    // skipped and the disk message is thrown.
    if (current() && reviewed.content && observed && observed->hex() == document->buffer().diskHash) {
        const editor::VarnelEditorSelectionSnapshot selection = document->selectionSnapshot();
        // Taking the selection calls into the document, so the state is tested once more before
        // the result is used.
        if (!current())
            throw StateError(rereadSelectionText);
        // Joins the disk hash, the last snapshot id and the selection's version tag with colons;
        // without a snapshot id the middle part is "null", as in "hash:null:tag". A change in one
        // of the three gives another key, so a context taken earlier can be told from the present
        // one.
        const QString sourceKey = observed->encoded() + QLatin1Char(':')
            + observation.lastSnapshotId.value_or(QStringLiteral("null")) + QLatin1Char(':') + selection.versionTag;
        co_return ManagedEditorContext::checked(reviewed.relativePath, sourceKey, selection.text, selection.startLine,
                                                selection.startColumn, selection.endLine, selection.endColumn);
    }
    throw StateError(diskChangedText);
}

// Captures afresh and compares with the given context, so a request cannot go out on a selection
// that has since moved. Having no file tab now also counts as a change. A refusal inside the
// capture is passed on with its own text.
QCoro::Task<void> VarnelWorkbenchState::_validateManagedEditorContext(ManagedEditorContext context)
{
    QCoro::Task<std::optional<ManagedEditorContext>> capturing = _captureManagedEditorContext();
    const std::optional<ManagedEditorContext> now = co_await std::move(capturing);
    if (!now || !now->matches(context))
        throw StateError(selectionChangedText);
}

// Works in two passes. The first goes through the open documents one by one, flushing input,
// collecting snapshots and refusing unsaved text. The second tests them together, because a
// document passed early may be edited while a later one is being flushed. With no documents open
// both passes succeed at once.
QCoro::Task<void> VarnelWorkbenchState::_requireManagedEditable()
{
    const LifetimeGuard guard = lifetime_.guard();
    CollectedSnapshots collected;
    if (!mounted_ || !buffers_ || !editorSession_ || editorSession_->isClosed())
        throw StateError(editorNotReadyText);
    // The shared pointer keeps this registry alive across the awaits, so lookups stay on the one
    // whose keys were listed even if the member is replaced; the last pass refuses such a
    // replacement.
    const std::shared_ptr<editor::DocumentBufferRegistry> registry = buffers_;
    const QList<QString> keys = registry->openPathKeys();
    // A key without a document counts as not unsaved here; a document closed meanwhile is caught
    // by comparing the key sets.
    const auto unsaved = [&registry](const QString& key) {
        const std::shared_ptr<editor::EditorDocument> document = registry->find(key);
        return document && document->hasUnsavedChanges();
    };
    for (const QString& key : keys) {
        // Flushing comes before the unsaved test, so that input still on its way from the editor
        // can reach the buffer and be counted.
        QCoro::Task<void> flushing = flushEditorInput(key);
        co_await std::move(flushing);
        // The workbench may have been destroyed during the await, so this test has to precede the
        // next use of a member.
        if (!guard.alive())
            throw StateError(changedDuringReviewText);
        // Snapshots go straight into the collection, so a throw further down still releases them.
        if (editSnapshotCapture_)
            for (std::shared_ptr<editor::VarnelMonacoEditSnapshot>& snapshot : editSnapshotCapture_(key))
                collected.items.append({key, std::move(snapshot)});
        // The session is tested again because it may have been reset while the flush was awaited.
        const bool outsideChange = editorSession_ && editorSession_->state().externalChangePending().contains(key);
        if (unsaved(key) || outsideChange)
            throw StateError(unsavedText);
    }
    // A snapshot is stale when the editor has moved on, when its document is gone, or when its
    // text no longer hashes to the buffer's disk hash. The last test compares the live editor text
    // with the disk version and so does not depend on the unsaved flag alone.
    const auto stale = [&registry](const auto& item) {
        const std::shared_ptr<editor::EditorDocument> document = registry->find(item.first);
        return !item.second->isCurrent() || !document
            || editor::contentHashOfText(item.second->text()) != document->buffer().diskHash;
    };
    // No await follows the loop, so the tests below all see one moment. The keys are compared as
    // sets: a, b against b, a passes, while a file opened or closed in between refuses.
    const QList<QString> now = registry->openPathKeys();
    const bool unchanged = mounted_ && buffers_ == registry
        && QSet<QString>(now.begin(), now.end()) == QSet<QString>(keys.begin(), keys.end())
        && std::none_of(collected.items.begin(), collected.items.end(), stale)
        && std::none_of(now.begin(), now.end(), unsaved);
    if (!unchanged)
        throw StateError(changedDuringReviewText);
}

// Picks one of three contents: empty while the panel is hidden, the managed chat when the root has
// an active conversation, and the start form otherwise. Without a root the form still appears, but
// disabled.
VarnelCodeSidePanel VarnelWorkbenchState::_chatSidePanel(QQuickItem* context, bool rightPanelShown)
{
    VarnelCodeSidePanel panel;
    if (!rightPanelShown)
        return panel;
    ManagedWorkspaceSessions* sessions = inputs_.managedSessions;
    if (sessions && root_) {
        if (std::shared_ptr<ManagedAgentConversation> conversation = sessions->activeFor(*root_)) {
            panel.kind = VarnelCodeSidePanelKind::managedChat;
            panel.chat = _managedChat(*sessions, std::move(conversation), context, true, rightPanelShown);
            return panel;
        }
    }
    panel.kind = VarnelCodeSidePanelKind::start;
    // Read once, when the panel is built. The model exposes it as a constant property, so a later
    // change of root or access shows only through a new panel.
    panel.startEnabled = root_.has_value() && localAccessAllowed();
    panel.start = inputs_.newManagedSessionWithSelection;
    return panel;
}

// Assembles the value a chat view works from, for the chat area or the code side panel. The
// callbacks may outlive this call and the objects behind them, so they hold guarded pointers to
// the workbench, the sessions and the context item, and shared ownership only of the conversation
// and the bridge.
ManagedAgentChatView VarnelWorkbenchState::_managedChat(ManagedWorkspaceSessions& sessions,
                                                        std::shared_ptr<ManagedAgentConversation> conversation,
                                                        QQuickItem* context, bool codePanel, bool rightPanelShown)
{
    const QString id = conversation->id();
    // The lookup inserts an empty entry for a new conversation, and the reference lets the lines
    // below fill it. A known conversation gets the same key object again, so its view keeps its
    // identity when it moves between the chat area and the side panel.
    std::shared_ptr<const project_builder_app::ManagedChatViewKey>& key = managedChatKeys_[id];
    // The size already includes the entry just inserted, so the first conversation is numbered 1.
    if (!key)
        key = std::make_shared<const project_builder_app::ManagedChatViewKey>(
            project_builder_app::ManagedChatViewKey{id, quint64(managedChatKeys_.size())});

    ManagedAgentChatView view;
    view.key = key;
    view.host = &sessions.host();
    view.conversation = conversation;
    view.bridge = sessions.bridgeFor(*conversation);
    view.newSession = codePanel ? inputs_.newManagedSessionWithSelection : inputs_.newManagedSession;
    // Once the sessions object is destroyed this pointer turns null, and the two callbacks below
    // then do nothing.
    const QPointer<ManagedWorkspaceSessions> owner(&sessions);
    view.selectSession = [owner](QString conversationId) {
        if (owner)
            owner->select(conversationId);
    };
    view.showBuilder = [owner](QString project) {
        if (owner)
            owner->showBuilder(project);
    };
    // The callback stays unset without a bridge or a task scope around the context, since the
    // review needs both.
    if (view.bridge && renewal_app::RenewalTaskScope::maybeOf(context)) {
        const QPointer<QObject> self(this);
        const QPointer<QQuickItem> where(context);
        view.openReview = [self, where, conversation, bridge = view.bridge](ManagedAgentChatView::PresentedCallback presented) {
            if (auto* bench = qobject_cast<VarnelWorkbenchState*>(self.data()))
                bench->openManagedReview(where, conversation, bridge, std::move(presented));
        };
    }
    view.codePanel = codePanel;
    // The chat area follows the editor in either mode. The side panel does so only in code mode
    // while it is shown and no preview covers the editor.
    view.followsEditor = !codePanel || (mode_ == VarnelShellMode::code && rightPanelShown && !showsPreview_);
    // Group and tab together identify what is being edited, so the same file in another group
    // counts as different. An editor without an active tab gives an empty key; without a session
    // the identity stays unset.
    if (editorSession_) {
        const editor_app::EditorSessionState& state = editorSession_->state();
        const std::optional<editor_app::EditorTabId> tab = state.activeTab();
        view.editorIdentity = project_builder_app::ManagedEditorIdentity{state.layout().activeGroupId(),
                                                                         tab ? editor_app::keyPart(*tab) : QString()};
    }
    const QPointer<QObject> self(this);
    // An ordinary function that hands on the workbench's task, not a coroutine itself. If the
    // workbench is gone it therefore throws at the call, before there is a task to await, while
    // errors inside the capture surface at the await.
    view.captureEditorContext = [self]() -> QCoro::Task<std::optional<ManagedEditorContext>> {
        auto* bench = qobject_cast<VarnelWorkbenchState*>(self.data());
        if (!bench)
            throw StateError(captureRefusedText);
        return bench->_captureManagedEditorContext();
    };
    view.validateEditorContext = [self](ManagedEditorContext given) -> QCoro::Task<void> {
        auto* bench = qobject_cast<VarnelWorkbenchState*>(self.data());
        if (!bench)
            throw StateError(captureRefusedText);
        return bench->_validateManagedEditorContext(std::move(given));
    };
    view.status = [](const ManagedAgentConversation& shown) { return project_builder_app::managedAgentStatus(shown); };
    return view;
}

// Opens the review of one conversation's proposed files as a task on the board. It does nothing
// without a task controller or a bridge, and tests both before navigating, so a refused call
// leaves the user where they are.
void VarnelWorkbenchState::openManagedReview(QPointer<QQuickItem> context, std::shared_ptr<ManagedAgentConversation> conversation,
                                             std::shared_ptr<ManagedAgentFileBridge> bridge,
                                             ManagedAgentChatView::PresentedCallback presented)
{
    renewal_app::RenewalTaskController* tasks = renewal_app::RenewalTaskScope::maybeOf(context);
    if (!tasks || !bridge)
        return;
    renewal_app::sendRenewalNavigationRequest(context, {renewal_app::RenewalDestination::board});
    const QString title = managedConversationTitle(*conversation);
    const QString id = conversation->id();
    const QList<project_builder_app::ManagedFileProposal> proposals = bridge->proposals();
    // The bridge's list may hold proposals from other sessions, so only those with this
    // conversation's id count: three proposals of which two are its own give 2. The number goes
    // into the title now and does not follow later proposals.
    const auto ownProposals = std::count_if(proposals.cbegin(), proposals.cend(),
                                            [&id](const auto& proposal) { return proposal.context.sessionId() == id; });
    const QString pageTitle = title + QStringLiteral(" · ") + conversation->agentDisplayName()
        + QStringLiteral("가 바꾸려는 파일 ") + QString::number(ownProposals) + QStringLiteral("개");
    const QPointer<renewal_app::RenewalTaskController> controller(tasks);
    // Closing undoes the opening: the task is closed, then the workbench is shown again. The
    // controller is held weakly because it may be gone by then.
    auto onClose = [controller, context] {
        if (controller)
            controller->close();
        renewal_app::sendRenewalNavigationRequest(context, {renewal_app::RenewalDestination::workbench});
    };
    // The conversation id is the task's key. The page factory captures copies, so it can run after
    // this function has returned, and its copy of the bridge keeps that alive.
    tasks->open(
        id,
        [=](QQuickItem* slot) {
            return project_builder_app::makeManagedFileReviewView(
                std::make_unique<project_builder_app::ManagedFileReviewPage>(bridge, id, pageTitle, presented, onClose), slot);
        },
        workspaceName() + QStringLiteral(" / ") + title + QStringLiteral(" / 바뀐 부분"));
}

QString managedConversationTitle(const ManagedAgentConversation& conversation)
{
    const QList<QString> messages = conversation.messageTexts();
    // Only the first message is looked at: if it is empty, the fallback is used even when a later
    // one has text.
    return messages.isEmpty() || messages.first().isEmpty() ? QStringLiteral("세션") : messages.first();
}

QString VarnelCodeSidePanelModel::kind() const
{
    // These strings are what the view compares with, so renaming an enumerator does not change
    // them. There is no default case, which lets the compiler warn when a new kind is left out.
    switch (panel_.kind) {
    case VarnelCodeSidePanelKind::empty:
        return QStringLiteral("empty");
    case VarnelCodeSidePanelKind::managedChat:
        return QStringLiteral("managedChat");
    case VarnelCodeSidePanelKind::start:
        return QStringLiteral("start");
    }
    // Reached only with a value outside the enumerators.
    return {};
}

void VarnelCodeSidePanelModel::startSession()
{
    // The first test also covers the kind, so a call on a chat or empty panel is ignored. The
    // second is needed because calling an empty std::function throws.
    if (startEnabled() && panel_.start)
        panel_.start();
}

} // namespace varnel::app
