// The workbench's side of the close protocol, the quit answer, saving and closing tabs.

#include "varnel/workbench/varnel_workbench_state.h"

namespace varnel::app {

namespace {

// Answers yes without doing anything. closeWorkspace uses it when the caller gave no finish step,
// and quitAnswer uses it once the state is gone.
QCoro::Task<bool> confirmed()
{
    co_return true;
}

// The save result when there is no session or state left to save with: a refusal returned as a
// value, so the dialogs' save callbacks need no exception handling for it.
QCoro::Task<core::HumanWriteResult> notOpen()
{
    co_return core::HumanWriteFailed{core::HumanWriteRefusal::invalidPath, VarnelWorkbenchState::noWorkspaceText};
}

} // namespace

// True means the caller may go on: the workspace closed, none was open, or the state went away or
// was unmounted during a wait. False means the scope reported a cancelled close or, with no scope,
// that `finish` itself answered false.
QCoro::Task<bool> VarnelWorkbenchState::closeWorkspace(FinishStep finish, ui::VarnelClosePurpose purpose,
                                                       std::optional<QString> targetProjectName)
{
    // Each co_await below can outlast this object, so members are touched again only after the
    // guard was asked.
    const LifetimeGuard guard = lifetime_.guard();
    if (!scope_) {
        if (!finish)
            co_return true;
        // With no scope there is nothing to ask about, so the finish step alone decides the
        // answer.
        co_return co_await finish();
    }
    co_await servicesOpened();
    if (!(guard.alive() && mounted_))
        co_return true;
    // Keystrokes still held by an editor surface count before the documents are judged.
    const QList<QString> keys = buffers_ ? buffers_->openPathKeys() : QList<QString>{};
    for (const QString& key : keys) {
        // The keys were copied before the loop, so documents opened or closed during a flush do
        // not disturb it.
        co_await flushEditorInput(key);
        if (!(guard.alive() && mounted_))
            co_return true;
    }
    // A close already running is joined by the scope: no second question, one teardown.
    // Named before the wait: GCC 12 destroys temporaries of a co_await expression twice.
    shell_app::WorkspaceScope::Confirm confirm = finish ? finish : shell_app::WorkspaceScope::Confirm(&confirmed);
    shell_app::WorkspaceScope::Ask ask = [this, guard, purpose, targetProjectName](shell_app::WorkspaceClosePrompt prompt) {
        guard.check();
        return askDisposition(std::move(prompt), purpose, targetProjectName);
    };
    QCoro::Task<shell_app::WorkspaceCloseOutcome> closing = scope_->close(std::move(confirm), std::move(ask));
    const shell_app::WorkspaceCloseOutcome outcome = co_await std::move(closing);
    // Only a cancelled outcome keeps the caller from going on; every other outcome counts as
    // closed.
    co_return outcome != shell_app::WorkspaceCloseOutcome::cancelled;
}

// Turns the scope's prompt into a dialog and its answer into proceed or cancel. With no dialogs to
// ask, a prompt that needs a decision is cancelled, so unsaved work or running sessions are not
// given up unasked.
QCoro::Task<shell_app::WorkspaceCloseDecision> VarnelWorkbenchState::askDisposition(
    shell_app::WorkspaceClosePrompt prompt, ui::VarnelClosePurpose purpose, std::optional<QString> targetProjectName)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!inputs_.dialogs)
        co_return prompt.needsDecision() ? shell_app::WorkspaceCloseDecision::cancel
                                         : shell_app::WorkspaceCloseDecision::proceed;
    editor_app::WorkspaceDispositionRequest request{
        .dirtyPathKeys = prompt.dirtyPathKeys,
        .runningSessionNames = prompt.runningSessionNames,
        .purpose = purpose,
        .currentProjectName = workspaceName(),
        .targetProjectName = targetProjectName,
        // Path keys are already root-relative.
        .label = [](const QString& pathKey) { return pathKey; },
    };
    // The dialog may ask for a save after the state is gone; it then gets the notOpen refusal
    // instead of a call on a dead object.
    editor_app::DispositionSave saveOne = [this, guard](QString pathKey) {
        return guard.alive() ? save(std::move(pathKey)) : notOpen();
    };
    QCoro::Task<editor_app::WorkspaceDispositionDecision> asking =
        editor_app::askWorkspaceDisposition(inputs_.dialogs, std::move(request), std::move(saveOne));
    const editor_app::WorkspaceDispositionDecision decision = co_await std::move(asking);
    co_return decision == editor_app::WorkspaceDispositionDecision::proceed ? shell_app::WorkspaceCloseDecision::proceed
                                                                             : shell_app::WorkspaceCloseDecision::cancel;
}

// False only when the callback threw: the exception ends here and becomes a refusal, so that
// quitAnswer deals with a plain yes or no. Without a callback there is nothing to stop, which is a
// yes.
QCoro::Task<bool> VarnelWorkbenchState::stopAppAgents()
{
    if (!inputs_.closeAppFeatures)
        co_return true;
    try {
        co_await inputs_.closeAppFeatures();
    } catch (...) {
        co_return false;
    }
    co_return true;
}

// Quitting is a workspace close whose finish step stops the agents. With no workspace open,
// closeWorkspace runs that step directly, so a failed stop gives false and the reply is cancel.
QCoro::Task<HostQuitReply> VarnelWorkbenchState::quitAnswer()
{
    const LifetimeGuard guard = lifetime_.guard();
    FinishStep stopAgents = [this, guard]() { return guard.alive() ? stopAppAgents() : confirmed(); };
    QCoro::Task<bool> closing = closeWorkspace(std::move(stopAgents), ui::VarnelClosePurpose::quitApp);
    const bool closed = co_await std::move(closing);
    co_return closed ? HostQuitReply::exit : HostQuitReply::cancel;
}

// Hands the path to each editor surface in turn, not just the one showing it. The pointers are
// weak, so a surface destroyed while an earlier one flushes is skipped.
QCoro::Task<void> VarnelWorkbenchState::flushEditorInput(QString pathKey)
{
    const LifetimeGuard guard = lifetime_.guard();
    // A snapshot: surfaces may come and go while one flushes.
    const QList<QPointer<editor_app::VarnelMonacoInteractionController>> controllers = interactionControllers_.values();
    for (const QPointer<editor_app::VarnelMonacoInteractionController>& controller : controllers) {
        if (!controller)
            continue;
        co_await controller->flushPendingInput(pathKey);
        if (!guard.alive())
            co_return;
    }
}

QCoro::Task<core::HumanWriteResult> VarnelWorkbenchState::save(QString pathKey)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Holding the session keeps it alive through the write even if the state drops or replaces its
    // own pointer meanwhile.
    const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_;
    if (!session)
        co_return co_await notOpen();
    const core::HumanWriteResult result = co_await session->saveDocument(pathKey);
    // The status text belongs to a workbench still on screen. The caller gets the result either
    // way, since the write may have happened even if the workbench has gone.
    if (guard.alive() && mounted_) {
        const bool applied = std::holds_alternative<core::HumanWriteApplied>(result);
        saveStatus_ = applied ? savedText : saveFailedText;
        emit changed();
        // Only an applied write changed the disk, so a failed one starts no refresh of the git
        // status.
        if (applied)
            scheduleGitStatusRefresh();
    }
    co_return result;
}

QCoro::Task<void> VarnelWorkbenchState::saveAll()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!editorSession_)
        co_return;
    // Taken once up front, because each save can shorten the session's own list. Documents that
    // become dirty during the loop are not picked up.
    const QList<QString> dirty = editorSession_->state().dirtyPathKeys();
    for (const QString& key : dirty) {
        // A failure is reported through its status; the others are still saved.
        co_await save(key);
        if (!guard.alive())
            co_return;
    }
}

QCoro::Task<void> VarnelWorkbenchState::saveActive()
{
    if (!editorSession_)
        co_return;
    const std::optional<editor_app::EditorTabId> active = editorSession_->state().activeTab();
    if (!active)
        co_return;
    // A tool tab has no document, so saving does nothing when one is active.
    if (const auto* file = std::get_if<editor_app::EditorFileTabId>(&*active))
        co_await save(file->pathKey);
}

// A tool tab closes at once, a file shown in several groups loses only this group's tab, and a
// file's last tab goes through closeFileTab, which may ask about unsaved changes.
QCoro::Task<void> VarnelWorkbenchState::closeTab(editor_app::EditorTabId tab, qint64 groupId)
{
    if (!editorSession_)
        co_return;
    if (std::holds_alternative<editor_app::EditorToolTabId>(tab)) {
        // The preview's placement is kept here, apart from the session's tabs, so both have to be
        // updated or the preview would still count as shown.
        if (previewPlacement_ == PreviewPlacement::tab) {
            previewPlacement_ = PreviewPlacement::hidden;
            showsPreview_ = false;
            emit changed();
        }
        editorSession_->add(editor_app::CloseToolTabRequested{tab, groupId});
        co_return;
    }
    // std::get throws for any alternative but a file tab, so a further kind of tab would need its
    // own branch above.
    const QString pathKey = std::get<editor_app::EditorFileTabId>(tab).pathKey;
    // With the file open in groups 1 and 2 the size is 2 and only `groupId` lets go of it; open in
    // group 1 alone the size is 1, and the close goes on to the question below.
    if (editorSession_->state().layout().groupsOf(editor_app::EditorFileTabId{pathKey}).size() >= 2) {
        // Still open in another group: nothing is lost, so nothing is asked.
        editorSession_->add(editor_app::CloseDocumentRequested{pathKey, false, groupId});
        co_return;
    }
    co_await closeFileTab(pathKey, groupId);
}

// Needs an open session, which closeTab has checked. The actual closing happens in the release
// callback, when the dialog flow calls it.
QCoro::Task<void> VarnelWorkbenchState::closeFileTab(QString pathKey, qint64 groupId)
{
    (void)groupId;
    const LifetimeGuard guard = lifetime_.guard();
    const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_;
    // The name shown in the question: the session's display name, else the buffer's label, else
    // the path key.
    QString label = pathKey;
    if (const editor_app::EditorDocumentSummary* entry = session->state().document(pathKey))
        label = entry->displayName;
    else if (const auto document = buffers_ ? buffers_->find(pathKey) : nullptr)
        label = document->buffer().label.value_or(pathKey);
    // Asked with the document's own state, so an edit typed a moment ago is not closed unasked.
    const bool dirty = session->hasUnsavedChanges(pathKey);
    // Nobody can be asked, so the tab stays open rather than losing its edits.
    if (dirty && !inputs_.dialogs)
        co_return;
    editor_app::DispositionRelease releaseOne = [this, guard](const QString& key, bool discardEdits) {
        if (guard.alive())
            release(key, discardEdits);
    };
    editor_app::DispositionSave saveOne = [this, guard](QString key) { return guard.alive() ? save(std::move(key)) : notOpen(); };
    QCoro::Task<editor_app::TabCloseOutcome> closing =
        editor_app::requestCloseTab(inputs_.dialogs, dirty, label, pathKey, std::move(releaseOne), std::move(saveOne));
    co_await std::move(closing);
}

// No group is named, unlike in closeTab's request for a file open in several groups.
void VarnelWorkbenchState::release(const QString& pathKey, bool discardEdits)
{
    if (editorSession_)
        editorSession_->add(editor_app::CloseDocumentRequested{pathKey, discardEdits, std::nullopt});
}

QCoro::Task<void> VarnelWorkbenchState::closeActiveTab()
{
    if (!editorSession_)
        co_return;
    const editor_app::EditorLayout& layout = editorSession_->state().layout();
    const std::optional<editor_app::EditorTabId> active = layout.activeTab();
    if (!active)
        co_return;
    // Tab and group go by value into closeTab, so a layout that changes while it waits does not
    // alter which tab is being closed.
    co_await closeTab(*active, layout.activeGroupId());
}

} // namespace varnel::app
