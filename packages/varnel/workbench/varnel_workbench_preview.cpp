// The preview's inspect controllers (one per run target, for the workbench's life), the inspect
// command, and the way annotations leave the preview: onto the clipboard, or into the root's active
// managed conversation or else the workspace chat.

#include "varnel/workbench/varnel_workbench_state.h"

#include "base/async.h"
#include "base/clock.h"
#include "preview_inspector/inspector/project_root.h"
#include "preview_inspector/inspector/vm_service_preview_inspector.h"
#include "project_builder_app/session/builder_session_store.h"
#include "project_builder_app/session/workspace_chat_controller.h"
#include "varnel/managed/managed_workspace_sessions.h"

#include <QClipboard>
#include <QGuiApplication>

namespace varnel::app {

// Each run target id gets its controller on the first request and the same one on later requests.
// The map keeps ownership, so callers hold a plain pointer they must not delete. Without an id, or
// once tornDown_ is set, the answer is null, so asking late cannot create a controller that nobody
// disposes.
run_app::PreviewInspectController* VarnelWorkbenchState::_previewInspectFor(const std::optional<QString>& runTargetId)
{
    if (!runTargetId || tornDown_)
        return nullptr;
    // Looking up an unknown id inserts an empty slot, and the reference lets the new controller be
    // stored without a second lookup.
    std::unique_ptr<run_app::PreviewInspectController>& controller = previewInspectControllers_[*runTargetId];
    if (!controller)
        controller = std::make_unique<run_app::PreviewInspectController>();
    return controller.get();
}

// The controllers are disposed but stay in the map, so a pointer handed out by _previewInspectFor
// does not dangle because of this call.
void VarnelWorkbenchState::disposePreviewInspectControllers()
{
    for (auto& [id, controller] : previewInspectControllers_)
        controller->dispose();
}

void VarnelWorkbenchState::_togglePreviewInspect()
{
    // The preview view takes the request only while it is on screen.
    if (effectivePreviewPlacement() == PreviewPlacement::hidden)
        dockPreview();
    previewInspectRequests_.request();
}

void VarnelWorkbenchState::_openPreviewSource(const preview_inspector::PreviewSourceLocation& location)
{
    // The wrapper drops the bool, since nobody here acts on whether the file opened. It takes the
    // task by value, which keeps it in the coroutine frame, and captures nothing, so the lambda
    // itself may go out of scope while the open is still pending.
    auto opening = [](QCoro::Task<bool> open) -> QCoro::Task<void> { co_await std::move(open); };
    detach(opening(openAtLocation(location.path, location.line, location.column)), QStringLiteral("opening a previewed widget's source"));
}

void VarnelWorkbenchState::_copyAnnotations(const QList<run_app::PreviewAnnotation>& annotations, const PreviewScreenInfo& screen)
{
    QGuiApplication::clipboard()->setText(PreviewFeedbackBridge::text(annotations, screen));
}

// An empty result means the feedback was accepted; otherwise the text says why it was refused. A
// managed conversation for this root takes precedence, and the workspace chat is tried only when
// there is none.
std::optional<QString> VarnelWorkbenchState::_sendAnnotationsToChat(const QList<run_app::PreviewAnnotation>& annotations,
                                                                    const PreviewScreenInfo& screen)
{
    if (!root_)
        return sendNeedsWorkspaceText;
    QList<project_builder::PendingScreenFeedback::Selection> selections;
    // The loop takes a mutable reference so each selection can be moved out of the temporary list
    // into a shared, read-only object.
    for (project_builder::BuilderSelection& selection : PreviewFeedbackBridge::selections(annotations))
        selections.append(std::make_shared<const project_builder::BuilderSelection>(std::move(selection)));
    const project_builder::ScreenFeedbackContext context = PreviewFeedbackBridge::context(screen);

    ManagedWorkspaceSessions* managed = inputs_.managedSessions;
    // Having no managed sessions at all counts the same as having no active conversation: both
    // give null and lead to the else branch.
    if (const ManagedWorkspaceSessions::Conversation conversation = managed ? managed->activeFor(*root_) : nullptr) {
        // An ended session refuses; the workspace chat never takes its feedback instead.
        if (!managed->host().addScreenFeedback(conversation->id(), selections, context))
            return sendSessionEndedText;
    } else {
        project_builder_app::BuilderSessionStore* sessions = inputs_.builderSessions;
        // Without a session store (or once it closed) no chat can take the feedback.
        if (!sessions || sessions->closed())
            return sendNeedsWorkspaceText;
        const project_builder_app::BuilderSession session = sessions->activeFor(*root_);
        sessions->workspaceChatFor(session, launcher_.get())->addFeedback(selections, context);
    }
    // Every refusal has returned by now, so the view switches to the chat only when the feedback
    // really went there.
    selectWorkspaceView(shell_app::VarnelWorkspaceView::chat);
    return std::nullopt;
}

// Without a root the factory is empty, and previewPanelCallbacks tests for that before it offers
// an inspector.
PreviewInspectorFactory VarnelWorkbenchState::_previewInspectorFactory() const
{
    if (!root_)
        return {};
    // The project root is resolved now and captured by value, so a factory keeps the root it was
    // made for even if root_ changes later. The timer source is captured as a bare pointer and has
    // to outlive every use of the factory.
    const QString root = preview_inspector::resolveProjectRoot(*root_);
    varnel::TimerSource* timers = &timers_;
    return [root, timers](const QUrl& debugService) {
        return std::make_unique<preview_inspector::VmServicePreviewInspector>(root, debugService, *timers, SystemClock::instance());
    };
}

// These callbacks may be kept by views that outlive the workbench, so each one tests the QPointer
// first. Once the workbench is gone, sending reports that a workspace is needed, the inspect
// lookup gives null, and copying or opening a source does nothing.
PreviewFeedbackActions VarnelWorkbenchState::previewFeedbackActions()
{
    const QPointer<VarnelWorkbenchState> self(this);
    return PreviewFeedbackActions{
        .sendToChat = [self](const QList<run_app::PreviewAnnotation>& annotations,
                             const PreviewScreenInfo& screen) -> std::optional<QString> {
            if (!self)
                return VarnelWorkbenchState::sendNeedsWorkspaceText;
            return self->_sendAnnotationsToChat(annotations, screen);
        },
        .copy = [self](const QList<run_app::PreviewAnnotation>& annotations, const PreviewScreenInfo& screen) {
            if (self)
                self->_copyAnnotations(annotations, screen);
        },
        .openSource = [self](const preview_inspector::PreviewSourceLocation& location) {
            if (self)
                self->_openPreviewSource(location);
        },
        .inspectFor = [self](const std::optional<QString>& runTargetId) -> run_app::PreviewInspectController* {
            return self ? self->_previewInspectFor(runTargetId) : nullptr;
        },
    };
}

// The set of callbacks depends on the state at the time of the call: run, stop and output exist
// only with a preview target, and the inspector factory only with a root. They capture copies, so
// they must be built again when the target, placement or root changes.
run_app::EditorPreviewTabCallbacks VarnelWorkbenchState::previewPanelCallbacks()
{
    const QPointer<VarnelWorkbenchState> self(this);
    const PreviewFeedbackActions feedback = previewFeedbackActions();
    run_app::EditorPreviewTabCallbacks callbacks{
        .onSelectTarget = [self](const QString& id) {
            if (self)
                self->setPreviewRunTarget(id);
        },
        .onHide = [self] {
            if (self)
                self->hidePreview();
        },
        .onSendToChat = feedback.sendToChat,
        .onCopyAnnotations = feedback.copy,
        .onOpenSource = feedback.openSource,
        .inspectFor = [inspectFor = feedback.inspectFor](const QString& runTargetId) { return inspectFor(runTargetId); },
    };
    if (const std::optional<runner::RunTarget> target = _previewTarget()) {
        callbacks.onRun = [self, target = *target] {
            if (self)
                detach(self->_runPreview(target), QStringLiteral("running the preview"));
        };
        callbacks.onStop = [self, target = *target] {
            if (self)
                detach(self->_stopPreview(target), QStringLiteral("stopping the preview"));
        };
        callbacks.onShowOutput = [self, target = *target] {
            if (self)
                self->_showPreviewOutput(target);
        };
    }
    // Only the move to the other place is offered: a preview in a tab can be docked, a docked one
    // can become a tab, and a hidden one gets neither callback.
    const PreviewPlacement placement = effectivePreviewPlacement();
    if (placement == PreviewPlacement::tab) {
        callbacks.onShowDocked = [self] {
            if (self)
                self->openPreview();
        };
    } else if (placement == PreviewPlacement::dock) {
        callbacks.onShowTab = [self] {
            if (self)
                self->showPreviewTab();
        };
    }
    if (PreviewInspectorFactory inspectors = _previewInspectorFactory()) {
        callbacks.inspectorFactory = [inspectors = std::move(inspectors)](const QUrl& debugService) -> std::unique_ptr<run_app::PreviewInspectorPort> {
            return std::make_unique<run_app::OwningVmServiceInspectorPort>(inspectors(debugService));
        };
    }
    return callbacks;
}

void VarnelWorkbenchState::_refreshPreviewPanel()
{
    // This is the resolved target, not the stored choice. If the chosen id is no longer among the
    // run targets, the panel shows the first preview target instead, and the run state is read for
    // that same one.
    const std::optional<runner::RunTarget> target = _previewTarget();
    // Idle stands in when there is no target or no terminal manager to ask.
    runner::PreviewRunState state = runner::PreviewIdle{};
    if (target && terminals_)
        state = terminals_->previewStateFor(target->previewRunId());
    previewPanelInputs_.setRunTargets(runTargets_);
    previewPanelInputs_.setSelectedTargetId(target ? std::optional(target->id()) : std::nullopt);
    previewPanelInputs_.setRunState(state);
    previewPanelInputs_.setKeepLastGood(previewDisplay_.keepLastGood);
    // Building the callbacks anew on each refresh keeps the target they captured in step with the
    // selected id set above.
    previewPanelInputs_.setCallbacks(previewPanelCallbacks());
}

} // namespace varnel::app
