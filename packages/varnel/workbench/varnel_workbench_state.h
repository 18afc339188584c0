#pragma once
// The development window of one workspace folder, without its views: it creates every service of
// the folder when it is first shown, answers the close protocol and the application's quit request,
// saves documents and closes tabs, and drops everything again at tear-down.
//
// Lifecycle: constructed -> `start` (shown) -> services opening -> open -> closing -> closed ->
// `tearDown` (also run by the destructor). "Still shown" is `mounted()`; every coroutine takes a
// guard of this object before its first wait and checks it, then `mounted()`, after each wait.
//
// Stops and disposals are idempotent: a service already stopped by a completed close is left
// alone by tear-down, and every pointer is dropped once its service is disposed.

#include "varnel/app_state/varnel_workbench_port.h"
#include "varnel/workbench/host_quit_request.h"
#include "editor/webeditor/varnel_monaco_history_handoff.h"
#include "update_app/dialog/varnel_update_dialog.h"
#include "run_app/preview/editor_preview_tab_inputs.h"
#include "run_app/preview/preview_placement.h"
#include "varnel/workbench/preview_feedback_bridge.h"
#include "varnel/workbench/shell_close_actions.h"
#include "varnel/workbench/varnel_workbench_hand_offs.h"
#include "varnel/workbench/varnel_workbench_inputs.h"
#include "varnel/workbench/varnel_workbench_explorer_parts.h"
#include "varnel/workbench/varnel_workbench_view_parts.h"

#include "base/async.h"
#include "base/lifetime.h"
#include "editor/buffer/document_buffer_registry.h"
#include "editor/diagnostics/varnel_diagnostics_sink.h"
#include "editor/lsp/editor_document_source.h"
#include "editor_app/bloc/editor_session_bloc.h"
#include "editor_app/monaco/varnel_monaco_interaction_controller.h"
#include "language_app/problems/problems_bloc.h"
#include "language_app/server/language_server_service.h"
#include "search_app/explorer/explorer_functions.h"
#include "shell_app/scope/workspace_scope.h"
#include "source_control_app/badges/change_badges.h"
#include "source_control_app/git/git_workspace_controller.h"
#include "terminal_app/bottom_pane/bottom_pane_tab.h"
#include "terminal_app/session/terminal_session_manager.h"
#include "ui/shell/varnel_shell_layout.h"
#include "agent_team_app/resource_manager/agent_team_views.h"
#include "shell_app/menu/native_shell_menu.h"
#include "terminal_app/bottom_pane/varnel_bottom_pane_controller.h"
#include "preview_inspector/selection/preview_source_location.h"
#include "run_app/inspect/preview_inspect_controller.h"
#include "runner/targets/run_target.h"
#include "ui/command/varnel_command_registry.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "workspace/git/git_status_service.h"
#include "workspace/human_edit/human_edit_writer.h"
#include "workspace/human_edit/watcher_expectations.h"
#include "workspace/watch/file_change_watcher.h"
#include "workspace/watch/workspace_folder_watch.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>

namespace varnel::preview_inspector {
class VmServicePreviewInspector;
}

namespace varnel::app {

using editor::VarnelMonacoHistoryHandoff;

using run_app::PreviewPlacement;

using UpdateCount = update_app::UpdateCount;
// Opens the update check with what would hold an install back: unsaved documents, running sessions.
using UpdateDialog = std::function<void(UpdateCount unsavedDocuments, UpdateCount runningSessions)>;

// Where a command sends the keyboard focus.
VARNEL_ENUM(WorkbenchFocusTarget, editorBody, navigation, explorerFindField)

// The inspector the preview attaches for a debug-service address.
using PreviewInspectorFactory = std::function<std::unique_ptr<preview_inspector::VmServicePreviewInspector>(const QUrl& debugService)>;

// What the preview view is handed to reach the workbench with its annotations. Once the workbench is
// gone, copying and opening do nothing, sending answers that no workspace is open, and there is no
// controller.
struct PreviewFeedbackActions {
    std::function<std::optional<QString>(const QList<run_app::PreviewAnnotation>&, const PreviewScreenInfo&)> sendToChat;
    std::function<void(const QList<run_app::PreviewAnnotation>&, const PreviewScreenInfo&)> copy;
    std::function<void(const preview_inspector::PreviewSourceLocation&)> openSource;
    std::function<run_app::PreviewInspectController*(const std::optional<QString>& runTargetId)> inspectFor;
};

// The run control's operations the commands and the bottom pane reach; an absent one does nothing.
struct WorkbenchRunOperations {
    std::function<void()> runPrimary;
    std::function<void()> rerunActive;
    std::function<void()> stopActiveRun;
    std::function<void(QString id)> runTargetById;
    std::function<void(runner::RunTarget target)> run;
    std::function<void()> openPreview;
    std::function<void()> togglePreviewInspect;
};

class VarnelWorkbenchState : public QObject, public VarnelWorkbenchPort {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds gitRefreshDelay{400};
    static inline const QString savedText = QStringLiteral("저장됨");
    static inline const QString saveFailedText = QStringLiteral("저장 실패");
    static inline const QString noWorkspaceText = QStringLiteral("워크스페이스가 열려 있지 않습니다");

    explicit VarnelWorkbenchState(VarnelWorkbenchStateInputs inputs, QObject* parent = nullptr);
    ~VarnelWorkbenchState() override;

    // Start-up, once, when the workbench is first shown. A diagnostics sink in the registry that is
    // not the editor's fails it (StateError) as a broken set-up.
    void start();
    // Tear-down, once; later calls do nothing. Saves nothing and asks nothing.
    void tearDown();
    // A new root from the app state: a different absolute path drops the git workspace controller.
    void setRoot(std::optional<QString> root);

    // The services; each null until made and again once disposed.
    const std::optional<QString>& root() const { return root_; }
    workspace::HumanEditWriter* writer() const { return writer_.get(); }
    shell_app::WorkspaceScope* scope() const { return scope_.get(); }
    editor::DocumentBufferRegistry* buffers() const { return buffers_.get(); }
    editor_app::EditorSessionBloc* editorSession() const { return editorSession_.get(); }
    workspace::FileChangeWatcher* watcher() const { return watcher_.get(); }
    terminal_app::TerminalSessionManager* terminals() const { return terminals_.get(); }
    // Null until loaded.
    const settings_app::TerminalShellProfile* terminalProfile() const { return terminalProfile_.get(); }
    language_app::LanguageServerService* languageServer() const { return languageServer_.get(); }
    editor::EditorDocumentSource* documentSource() const { return documentSource_.get(); }
    language_app::ProblemsBloc* problems() const { return problems_.get(); }
    const std::shared_ptr<editor::VarnelDiagnosticsSink>& diagnostics() const { return diagnostics_; }

    // Window state.
    const ui::VarnelShellLayout& layout() const { return layout_; }
    const QString& saveStatus() const { return saveStatus_; }
    search_app::NavigationTab navigationTab() const { return navigationTab_; }
    void setNavigationTab(search_app::NavigationTab tab);
    search_app::ExplorerFindMode explorerFindMode() const { return explorerFindMode_; }
    void setExplorerFindMode(search_app::ExplorerFindMode mode);
    terminal_app::BottomPaneTab bottomTab() const { return bottomTab_; }
    void setBottomTab(terminal_app::BottomPaneTab tab);
    // The app state hears of every change.
    bool sidebarCollapsed() const { return sidebarCollapsed_; }
    void setSidebarCollapsed(bool collapsed);
    bool settingsShown() const { return settingsShown_; }
    void setSettingsShown(bool shown);
    PreviewPlacement previewPlacement() const { return previewPlacement_; }
    void setPreviewPlacement(PreviewPlacement placement);
    // Whether the main area shows the preview view.
    bool showsPreview() const { return showsPreview_; }
    const settings_app::PreviewDisplayPreferences& previewDisplay() const { return previewDisplay_; }

    // Git: the tree reading hands over the status service and the panel's service.
    void attachGit(std::shared_ptr<workspace::GitStatusService> status,
                   std::unique_ptr<source_control_app::GitWorkspaceService> workspace);
    source_control_app::GitWorkspaceController* gitController() const { return gitController_.get(); }
    const std::optional<workspace::GitStatus>& gitStatus() const { return gitStatus_; }
    const std::optional<QString>& gitBranch() const { return gitBranch_; }
    // The explorer's change marks of the last stored status.
    const source_control_app::ChangeBadges& changeBadges() const { return changeBadges_; }
    bool gitLoading() const { return gitLoading_; }
    // One status read 400 ms after the last of a burst of calls.
    void scheduleGitStatusRefresh();
    QCoro::Task<void> refreshGitStatus(bool refreshWrites = true);

    // The live web-editor surfaces, flushed before documents are judged.
    void addInteractionController(const QString& id, editor_app::VarnelMonacoInteractionController* controller);
    void removeInteractionController(const QString& id);

    // Close protocol (see `closeWorkspace` below), quit and saving.
    QCoro::Task<HostQuitReply> quitAnswer();
    QCoro::Task<bool> stopAppAgents();
    QCoro::Task<void> flushEditorInput(QString pathKey);
    QCoro::Task<core::HumanWriteResult> save(QString pathKey);
    QCoro::Task<void> saveAll();
    QCoro::Task<void> saveActive();
    QCoro::Task<void> closeTab(editor_app::EditorTabId tab, qint64 groupId);
    QCoro::Task<void> closeActiveTab();
    void release(const QString& pathKey, bool discardEdits);
    // The name the disposition dialog shows: the project's display name, else the root's last segment.
    QString workspaceName() const;

    // VarnelWorkbenchPort. `closeWorkspace`: `finish` stops the agents that must end before the
    // services; true when the workspace was let go (or nothing was open).
    QCoro::Task<bool> closeWorkspace(FinishStep finish, ui::VarnelClosePurpose purpose,
                                     std::optional<QString> targetProjectName = std::nullopt) override;
    QCoro::Task<bool> admitFolder(QString path, projects_app::ProjectSource source) override;
    VarnelShellMode mode() const override { return mode_; }
    bool mounted() const override { return mounted_; }
    QCoro::Task<void> servicesOpened() override;
    QCoro::Task<void> _requireManagedEditable() override;
    bool gitWriteRunning() const override;
    QQuickItem* dialogContext() const override { return inputs_.dialogContext; }

    // ---- Commands, menu dispatch and the view actions behind them --------------------------------
    // (varnel_workbench_navigation.cpp, varnel_workbench_commands.cpp, varnel_workbench_bottom_pane.cpp)
public:
    // In one rebuild: the sidebar expanded (the app state told), the preview view left, code mode,
    // `tab` selected and, when given, the explorer's find mode.
    void showCodePanel(search_app::NavigationTab tab,
                       std::optional<search_app::ExplorerFindMode> explorerMode = std::nullopt);
    // Folds or unfolds the sidebar (the app state told) and leaves the preview view.
    void toggleSidebar();
    // The code panel on the explorer in name-find mode; after the next frame the navigation's focus
    // node takes the focus while a view holds it, else the explorer's find field.
    void focusExplorer();
    // The code panel on the explorer in content-find mode; after the next frame the find field
    // takes the focus.
    void showWorkspaceSearch();
    // Opens `path` (a path key) at a 1-based position, preferring a tab that already shows it, while
    // the workbench is shown, no later call came and `isCurrent` (when given) holds. After the next
    // frame the editor body takes the focus if all that still holds and the file is the active tab
    // of the active group. True when the document was opened.
    QCoro::Task<bool> openAtLocation(QString path, int line, int column, std::function<bool()> isCurrent = {});
    QCoro::Task<bool> openProblem(language_app::ProblemEntryRef entry, std::function<bool()> isCurrent = {});
    // The frame clock the focus hand-offs wait on; default one of the workbench's own. Not owned.
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler);
    vexa_kit::FrameScheduler* frameScheduler();
    // The navigation view reports whether its focus node is attached.
    void setNavigationFocusAttached(bool attached) { navigationFocusAttached_ = attached; }

    // The shell's commands with this workbench's handlers, built on first use. Every command is
    // enabled while it has a handler and `localCommandAllowed` holds for its id.
    const ui::VarnelCommandRegistry& commands();
    // Any id while local work is allowed; else only saving, closing, quitting, the update check
    // and stopping what runs.
    bool localCommandAllowed(const QString& id) const;
    // The native menu's selections and shortcuts. Ids not allowed, unknown or disabled do nothing.
    void onNativeMenuSelected(const QString& id);
    QList<shell_app::NativeMenu> nativeMenus();
    void showBottomPane(terminal_app::BottomPaneTab tab);
    // Keeps the tab.
    void hideBottomPane();
    // The terminal pane is not hidden, and the main area does not show the preview.
    bool bottomPaneVisible() const { return !layout_.hidden().contains(ui::VarnelPaneId::terminal) && !showsPreview_; }
    // The active tab beside its group, on the right; a file tab's undo history is handed over first.
    QCoro::Task<void> splitActiveRight();
    // Each does nothing without a terminal manager.
    QCoro::Task<void> openTerminal();
    QCoro::Task<void> closeActiveTerminal();
    QCoro::Task<void> killActiveTerminal();
    // Holds the absence reason the restart ended with, none for any other outcome.
    QCoro::Task<void> restartLanguageServer();
    const std::optional<QString>& restartFailure() const { return restartFailure_; }
    // Task marks do not exist here, so there is never a file to show.
    void showFirstMarkedTask() {}
    // Asks the application to end through the quit request; it ends with status 0 only when the
    // answer is exit.
    QCoro::Task<void> requestQuit();
    // Ends the application; default QCoreApplication::exit.
    void setApplicationExit(std::function<void(int status)> exit) { applicationExit_ = std::move(exit); }

    // Running and previewing. Until the run control is given, each does nothing.
    void setRunOperations(WorkbenchRunOperations operations) { runOperations_ = std::move(operations); }
    const QList<runner::RunTarget>& runTargets() const { return runTargets_; }
    const QString& runStatusText() const { return runStatusText_; }
    void setRunStatusText(QString text);
    void runPrimary();
    void rerunActive();
    void stopActiveRun();
    void runTargetById(const QString& id);
    void run(const runner::RunTarget& target);
    // The preview, docked beside the editor.
    void openPreview();
    void togglePreviewInspect();

    // ---- Run and preview control (varnel_workbench_run.cpp) ----
    static inline const QString noRunTargetText = QStringLiteral("실행할 대상을 찾지 못했습니다 (pubspec.yaml)");
    static inline const QString runFailedPrefix = QStringLiteral("실행할 수 없습니다: ");
    static inline const QString previewFailedPrefix = QStringLiteral("프리뷰를 실행할 수 없습니다: ");
    static constexpr std::chrono::seconds runPreflightTimeout{10};
    // Replaces the run targets with those found under `root`, while the workbench is in the window.
    QCoro::Task<void> _detectRunTargets(QString root);
    QCoro::Task<void> _refreshRunTargets();
    QCoro::Task<void> _runPrimary();
    QCoro::Task<void> _runTargetById(QString id);
    QCoro::Task<void> _run(runner::RunTarget target);
    QCoro::Task<void> _runPreview(runner::RunTarget target);
    QCoro::Task<void> _rerunActive();
    QCoro::Task<void> _stopActiveRun();
    QCoro::Task<void> _stopPreview(runner::RunTarget target);
    void _showPreviewOutput(const runner::RunTarget& target);
    // The preview target that is shown, else the first one detected.
    std::optional<runner::RunTarget> _previewTarget() const;
    static QString _reasonOf(std::exception_ptr error);
    // Whether the automatic preview start has had its one chance.
    bool chatPreviewStarted() const { return chatPreviewStarted_; }

    // Hands a file's undo history to the next editor surface; default none to hand over. Must
    // outlive the workbench.
    void setHistoryHandoff(VarnelMonacoHistoryHandoff* handoff) { historyHandoff_ = handoff; }
    // Shows the update check; default `showVarnelUpdateDialog` over the dialog context.
    void setUpdateDialog(UpdateDialog dialog) { updateDialog_ = std::move(dialog); }
    // What the update dialog is told: unsaved documents and running terminal sessions.
    int unsavedDocumentCount() const;
    int runningSessionCount() const;

    // The bottom pane's inputs, made anew on every rebuild.
    terminal_app::VarnelBottomPaneFields bottomPaneFields();
    // Kept in step with every rebuild and every change of the problems state.
    terminal_app::VarnelBottomPaneController* bottomPane();
    void setTeamVerificationPane(agent_team_app::TeamVerificationPane pane) { verificationPane_ = std::move(pane); }
    const agent_team_app::TeamVerificationPane& teamVerificationPane() const { return verificationPane_; }
    static ui::VarnelServerStatusKind serverStatusKindOf(const core::LanguageServerStatus& status);
    // The absent reason, or the exit code in decimals; none otherwise.
    static std::optional<QString> statusDetailOf(const core::LanguageServerStatus& status);

signals:
    // A view should take the keyboard focus.
    void focusRequested(varnel::app::WorkbenchFocusTarget target);
    // The explorer was asked for by the keyboard in the given find mode; the explorer makes sure the
    // file index exists when its name filter has text.
    void explorerFindRequested(varnel::search_app::ExplorerFindMode mode);

private:
    void focusAfterFrame(WorkbenchFocusTarget target);

    QPointer<vexa_kit::FrameScheduler> frameScheduler_;
    std::unique_ptr<vexa_kit::FrameScheduler> ownFrameScheduler_;
    bool navigationFocusAttached_ = false;
    varnel::Generation openLocationGeneration_;
    std::optional<ui::VarnelCommandRegistry> commands_;
    std::optional<QString> restartFailure_;
    std::function<void(int status)> applicationExit_;
    WorkbenchRunOperations ownRunOperations();
    terminal_app::TerminalPreflight runPreflight(const runner::RunTarget& target);
    bool rootIsTrusted() const;
    void checkAutomaticPreviewStart();

    WorkbenchRunOperations runOperations_;
    QList<runner::RunTarget> runTargets_;
    bool chatPreviewStarted_ = false;
    QString runStatusText_;
    // One per workspace, as every editor group's surface of it shares the registry and the mailbox.
    VarnelMonacoHistoryHandoff ownHistoryHandoff_;
    VarnelMonacoHistoryHandoff* historyHandoff_ = &ownHistoryHandoff_;
    UpdateDialog updateDialog_;
    agent_team_app::TeamVerificationPane verificationPane_;
    terminal_app::VarnelBottomPaneController* bottomPane_ = nullptr;
    QPointer<language_app::ProblemsBloc> followedProblems_;
    // ---- end of commands and view actions ----------------------------------------------------------

public:
    // ---- The preview's inspect controllers and its annotations' way into a chat ----
    // (varnel_workbench_preview.cpp)
    static inline const QString sendNeedsWorkspaceText = QStringLiteral("작업 공간을 열어야 채팅에 담을 수 있어요.");
    static inline const QString sendSessionEndedText =
        QStringLiteral("이 세션은 끝나서 요청을 담을 수 없어요. 새 세션을 시작한 뒤 다시 담아 주세요.");
    // The preview view takes these and toggles inspect mode.
    run_app::PreviewInspectRequests* previewInspectRequests() { return &previewInspectRequests_; }
    // The run target's controller, made on first use and kept, so its annotations outlive the
    // preview view; none for no id and after tear-down.
    run_app::PreviewInspectController* _previewInspectFor(const std::optional<QString>& runTargetId);
    // "preview.inspect": a hidden preview is docked first, then the preview view is asked to toggle.
    void _togglePreviewInspect();
    // Opens the picked widget's source (root-relative) at its line and column.
    void _openPreviewSource(const preview_inspector::PreviewSourceLocation& location);
    void _copyAnnotations(const QList<run_app::PreviewAnnotation>& annotations, const PreviewScreenInfo& screen);
    // Adds the annotations to the root's active managed conversation, else to the workspace chat's
    // active session, and switches to the chat; a text is the failure to show, nothing was added.
    std::optional<QString> _sendAnnotationsToChat(const QList<run_app::PreviewAnnotation>& annotations,
                                                  const PreviewScreenInfo& screen);
    // Inspectors over the symlink-resolved root; none without a root.
    PreviewInspectorFactory _previewInspectorFactory() const;
    PreviewFeedbackActions previewFeedbackActions();
    // What the one preview view reads: renewed on every change of the workbench, its terminals
    // included, so the run state it shows stays current.
    run_app::EditorPreviewTabInputs* previewPanelInputs() { return &previewPanelInputs_; }
    void _refreshPreviewPanel();

private:
    void disposePreviewInspectControllers();
    run_app::EditorPreviewTabCallbacks previewPanelCallbacks();

    run_app::EditorPreviewTabInputs previewPanelInputs_;

    run_app::PreviewInspectRequests previewInspectRequests_;
    // Disposed at tear-down and deleted with the workbench, as a preview view may still hold one.
    std::map<QString, std::unique_ptr<run_app::PreviewInspectController>> previewInspectControllers_;

public:
    // ---- Managed editing hand-offs, adding projects and folder trust ----
    // (varnel_workbench_managed.cpp, varnel_workbench_projects.cpp)
    void setProjectServices(VarnelWorkbenchProjectServices services) { projectServices_ = services; }
    // Default: no surface yields a snapshot.
    void setEditSnapshotCapture(ManagedEditSnapshotCapture capture) { editSnapshotCapture_ = std::move(capture); }
    // The active file tab's selection with the disk, history and buffer state it was taken from;
    // none for a tool tab. Refusals are StateErrors carrying the person's text.
    QCoro::Task<std::optional<project_builder_app::ManagedEditorContext>> _captureManagedEditorContext();
    QCoro::Task<void> _validateManagedEditorContext(project_builder_app::ManagedEditorContext context);
    // `context`: the item the panel stands in, through which task pages and navigation are reached.
    VarnelCodeSidePanel _chatSidePanel(QQuickItem* context, bool rightPanelShown);
    project_builder_app::ManagedAgentChatView _managedChat(ManagedWorkspaceSessions& sessions,
                                                           std::shared_ptr<project_builder_app::ManagedAgentConversation> conversation,
                                                           QQuickItem* context, bool codePanel = false,
                                                           bool rightPanelShown = false);
    // True only when the person chose to build an app by chat.
    QCoro::Task<bool> _runAddProjectDialog(std::optional<projects_app::AddProjectMethod> method = std::nullopt);
    void _openAddProjectDialog(std::optional<projects_app::AddProjectMethod> method = std::nullopt);
    // A failing write is logged under "varnel.workspace_trust" and goes no further.
    QCoro::Task<void> _writeTrust(std::function<QCoro::Task<void>()> write);
    QCoro::Task<void> _onProjectPicked(QString path);
    QCoro::Task<void> _onRemoveProjectRequested(QString path);
    std::optional<projects_app::ProjectEntry> _projectOf(const QString& path) const;

private:
    bool captureStillCurrent(const LifetimeGuard& guard, const QString& root,
                             const std::shared_ptr<editor_app::EditorSessionBloc>& session,
                             const std::shared_ptr<editor::DocumentBufferRegistry>& registry,
                             const std::shared_ptr<editor::EditorDocument>& document, qint64 groupId) const;
    bool localAccessAllowed() const { return !inputs_.localAllowed || inputs_.localAllowed(); }
    void openManagedReview(QPointer<QQuickItem> context, std::shared_ptr<project_builder_app::ManagedAgentConversation> conversation,
                           std::shared_ptr<project_builder_app::ManagedAgentFileBridge> bridge,
                           project_builder_app::ManagedAgentChatView::PresentedCallback presented);

    VarnelWorkbenchProjectServices projectServices_;
    ManagedEditSnapshotCapture editSnapshotCapture_;
    // One key per conversation id for the workbench's life.
    QHash<QString, std::shared_ptr<const project_builder_app::ManagedChatViewKey>> managedChatKeys_;

public:
    // ---- end of managed editing hand-offs, adding projects and folder trust ----

signals:
    // Anything the views show changed.
    void changed();

private:
    QCoro::Task<void> createService(shell_app::WorkspaceScopeService service);
    QCoro::Task<void> openTerminals();
    void openLanguageServer();
    void syncWatchedDocuments();
    QCoro::Task<void> loadPreviewDisplay();
    QCoro::Task<void> gitRefreshAfterDelay(quint64 timer);
    QCoro::Task<shell_app::WorkspaceCloseDecision> askDisposition(shell_app::WorkspaceClosePrompt prompt,
                                                                  ui::VarnelClosePurpose purpose,
                                                                  std::optional<QString> targetProjectName);
    QCoro::Task<void> closeFileTab(QString pathKey, qint64 groupId);
    void dropGitController();
    QString pathKeyOfUri(const QString& uri) const;

    VarnelWorkbenchStateInputs inputs_;
    varnel::TimerSource& timers_;
    std::optional<QString> root_;
    VarnelShellMode mode_;
    ui::VarnelShellLayout layout_;
    bool started_ = false;
    bool mounted_ = false;
    bool tornDown_ = false;

    std::shared_ptr<core::ProcessLauncher> launcher_;
    std::shared_ptr<editor::VarnelDiagnosticsSink> diagnostics_;
    std::shared_ptr<core::SemanticTokenSink> tokens_;
    std::unique_ptr<workspace::WatcherExpectations> expectations_;
    std::unique_ptr<workspace::HumanEditWriter> writer_;
    std::shared_ptr<editor::DocumentBufferRegistry> buffers_;
    std::shared_ptr<editor_app::EditorSessionBloc> editorSession_;
    std::shared_ptr<workspace::FileChangeWatcher> watcher_;
    QMetaObject::Connection watcherChanges_;
    QMetaObject::Connection registrySync_;
    std::shared_ptr<const settings_app::TerminalShellProfile> terminalProfile_;
    std::unique_ptr<terminal_app::TerminalSessionManager> terminals_;
    std::unique_ptr<editor::EditorDocumentSource> documentSource_;
    std::shared_ptr<language_app::LanguageServerService> languageServer_;
    std::shared_ptr<language_app::ProblemQuickFixUseCase> quickFixes_;
    std::unique_ptr<language_app::ProblemsBloc> problems_;
    std::shared_ptr<ShellCloseActions> closeActions_;
    std::unique_ptr<shell_app::WorkspaceScope> scope_;
    varnel::SharedOperation<void> opening_;

    std::shared_ptr<workspace::GitStatusService> gitStatusService_;
    std::unique_ptr<source_control_app::GitWorkspaceController> gitController_;
    std::optional<workspace::GitStatus> gitStatus_;
    std::optional<QString> gitBranch_;
    source_control_app::ChangeBadges changeBadges_;
    bool gitLoading_ = false;
    varnel::Generation gitGeneration_;
    // Each scheduled refresh carries the number it was started with; a newer one or a cancel overtakes it.
    varnel::Generation gitTimer_;

    search_app::NavigationTab navigationTab_ = search_app::NavigationTab::explore;
    search_app::ExplorerFindMode explorerFindMode_ = search_app::ExplorerFindMode::name;
    terminal_app::BottomPaneTab bottomTab_ = terminal_app::BottomPaneTab::terminal;
    bool sidebarCollapsed_ = false;
    bool settingsShown_ = false;
    PreviewPlacement previewPlacement_ = PreviewPlacement::hidden;
    bool showsPreview_ = false;
    settings_app::PreviewDisplayPreferences previewDisplay_;
    // Over `inputs_.preferences`, which the inputs keep alive.
    settings_app::PreviewSettingsStore previewSettings_;
    settings_app::TerminalSettingsStore terminalSettings_;
    varnel::Generation previewGeneration_;
    QHash<QString, QPointer<editor_app::VarnelMonacoInteractionController>> interactionControllers_;
    QString saveStatus_;
    varnel::Lifetime lifetime_{QStringLiteral("the workbench")};

    // ---- Explorer tree, file actions, find in files and the source-control panel ----
public:
    static constexpr std::chrono::seconds treeLoadTimeout{15};
    static inline const QString treeTimeoutText = QStringLiteral("15초 안에 읽기를 마치지 못했습니다");

    // Reads the tree of the root again (start-up and retry); the newest load wins.
    QCoro::Task<void> openWorkspaceTree(QString root);
    const std::optional<QString>& treeError() const { return treeError_; }
    // True once a load has shown its tree (its last step ran).
    bool treeLoaded() const { return treeLoaded_; }
    const std::shared_ptr<ui::VarnelTreeOutline>& outline() const { return outline_; }
    workspace::IgnoreMatcher* ignoreMatcher() const { return ignoreMatcher_.get(); }
    bool ignoreFallback() const;
    search_app::TreeOrderStore* treeOrder() const { return treeOrder_.get(); }
    const workspace::WorkspaceScanner* scanner() const { return scanner_.get(); }
    const std::optional<QString>& selectedPath() const { return selectedPath_; }
    const std::optional<QStringList>& fileIndex() const { return fileIndex_; }
    bool fileIndexLoading() const { return fileIndexLoading_; }
    const std::optional<QString>& explorerNotice() const { return explorerNotice_; }
    bool explorerNoticeIsError() const { return explorerNoticeIsError_; }
    bool fileActionBusy() const { return fileActionBusy_; }

    QCoro::Task<QList<ui::VarnelTreeNode>> loadTreeChildren(QString path);
    bool findsNames() const;
    void ensureFileIndex();
    void invalidateFileIndex();
    const QString& findText() const { return findText_; }
    void onFindChanged(QString text);
    void setExplorerMode(search_app::ExplorerFindMode mode);
    void onNodeSelected(const ui::VarnelTreeNode& node);
    QCoro::Task<void> openTreeNodeInEditor(ui::VarnelTreeNode node);
    bool canPlaceNode(const ui::VarnelTreeNode& node, const ui::VarnelTreePlacement& target) const;
    QCoro::Task<void> placeTreeNode(ui::VarnelTreeNode node, ui::VarnelTreePlacement target);
    QCoro::Task<void> renameTreeNode(ui::VarnelTreeNode node, QString newName);
    QCoro::Task<void> addFiles(QList<vexa_kit::FileDropItem> files, ui::VarnelTreePlacement target);
    QCoro::Task<void> pickExplorerFiles();
    QCoro::Task<void> refreshExplorer();
    void collapseTree();
    void retryTreeLoad();
    VarnelTreeBadge treeBadge(const ui::VarnelTreeNode& node) const;
    // Both must outlive the workbench; none: the desktop's picker / nothing to carry.
    void setFilePicker(ExplorerFilePicker* picker) { filePicker_ = picker; }

    // Find in files: none before the first tree load.
    search_app::SearchBloc* searchBloc() const { return searchBloc_.get(); }
    void onSearchEvent(const search_app::SearchEvent& event);
    QCoro::Task<bool> openSearchHit(workspace::SearchHit hit);
    QCoro::Task<bool> searchHitExists(QString relativePath) const;
    const QString& replaceText() const { return replaceText_; }
    void setReplaceText(const QString& text) { replaceText_ = text; }
    QCoro::Task<void> replaceAll();
    const QList<search_app::ReplaceSaveFailure>& replaceFailures() const { return replaceFailures_; }
    void dismissReplaceFailures();

    // Source control.
    bool hasGitStatusService() const { return gitStatusService_ != nullptr; }
    // The app state's open-folder action for the explorer without a root; empty when none was given.
    const std::function<void()>& openFolderAction() const { return inputs_.openFolder; }
    void selectCodePanelTab(search_app::NavigationTab tab);
    // Entries of a list of changes, else 0.
    int changeCount() const;
    // Open documents with unsaved changes; 0 without a buffer registry.
    int unsavedCount() const;

private:
    QCoro::Task<void> readWorkspaceTree(QString root, quint64 load);
    QCoro::Task<void> treeLoadTimer(quint64 load, quint64 timer);
    void failTreeLoad(quint64 load, const QString& message);
    bool isCurrentTreeLoad(quint64 load) const { return mounted_ && treeLoadGeneration_.isCurrent(load); }
    QCoro::Task<std::shared_ptr<ui::VarnelTreeOutline>> loadTreeRoot();
    QCoro::Task<void> loadFileIndex(quint64 generation);
    QCoro::Task<void> captureHistoryForRename(QString from, QString to);
    QCoro::Task<void> refreshTreeAfterFileAction(std::optional<std::pair<QString, QString>> moved,
                                                 std::optional<QString> revealDirectory);
    void setExplorerNotice(const QString& text, bool isError);
    // Ends a rename, move or add: clears the busy flag and, when it failed, drops the tree.
    void endFileAction(bool failed);
    void makeGitObjects(const QString& root);
    // Start-up: the keyboard's explorer requests reach the file index.
    void followExplorerRequests();
    void closeExplorer();
    // The tree and the file index follow what other programs create, delete and move: every folder
    // the explorer lists, and every folder of the file index, is watched.
    void followTreeOnDisk(const QString& root);
    void watchIndexFolders(const QStringList& files);
    QCoro::Task<void> onDiskEntriesChanged(QSet<QString> folders, bool ignoreRulesChanged);

    varnel::Generation treeLoadGeneration_;
    varnel::Generation treeTimer_;
    std::optional<QString> treeError_;
    bool treeLoaded_ = false;
    std::shared_ptr<workspace::IgnoreMatcher> ignoreMatcher_;
    std::shared_ptr<search_app::TreeOrderStore> treeOrder_;
    std::shared_ptr<const workspace::WorkspaceScanner> scanner_;
    std::shared_ptr<ui::VarnelTreeOutline> outline_;
    std::optional<QString> selectedPath_;
    std::optional<QStringList> fileIndex_;
    bool fileIndexLoading_ = false;
    varnel::Generation fileIndexGeneration_;
    std::optional<QString> explorerNotice_;
    bool explorerNoticeIsError_ = false;
    bool fileActionBusy_ = false;
    QString findText_;
    ExplorerFilePicker* filePicker_ = nullptr;
    std::shared_ptr<workspace::WorkspaceSearch> workspaceSearch_;
    std::shared_ptr<search_app::SearchBloc> searchBloc_;
    QString replaceText_;
    QList<search_app::ReplaceSaveFailure> replaceFailures_;
    std::unique_ptr<workspace::WorkspaceFolderWatch> folderWatch_;
    varnel::Generation diskRefreshGeneration_;
    // ---- end of explorer tree, file actions, find in files and the source-control panel ----
    // ---- What the window shows and where: layout and panes, editor area, settings page ----
public:
    // The preview view fills the main area (the top bar's view switch).
    bool previewView() const { return showsPreview_; }
    bool hasRightPanel() const { return mode_ == VarnelShellMode::code; }
    // Never in chat mode; in code mode the code mode's stored flag.
    bool rightPanelShown() const;
    bool rightPanelStoredFor(VarnelShellMode mode) const { return rightPanelByMode_.value(mode, false); }
    ui::VarnelShellLayout effectiveLayout() const;
    PreviewPlacement effectivePreviewPlacement() const;
    QString workspaceDisplayName() const;
    QString statusBarWorkspaceLabel() const;
    WorkbenchSaveState topBarSaveState() const;
    QList<StatusBarCell> statusBarCells() const;
    shell_app::VarnelWorkspaceView currentView() const;
    bool activeTabIsPreview() const;
    shell_app::VarnelShellTopBarInputs topBarInputs();
    shell_app::VarnelWorkspaceIdentityInputs topBarTitle(bool inSidebar = false);
    // The identity sits in the top bar rather than in the code side bar.
    bool identityInTopBar() const;
    // Only without a root or on the task list does the code side bar show its tab strip.
    bool codeSidePanelShowsTabs() const;
    // Entries of a status with changes, 0 for any other status.
    int changedFileCount() const;
    // The run notice of the status bar; none until the run control reports one.
    const std::optional<QString>& runNotice() const { return runNotice_; }
    void setRunNotice(std::optional<QString> notice);

    // The scaffold's resize report.
    void storeResize(const QList<ui::VarnelPaneId>& panes, const QList<double>& fractions);
    void toggleRightPanel();
    void selectWorkspaceView(shell_app::VarnelWorkspaceView view);
    void openAgentSettings();
    // The preview's placements: as the editor's tool tab, docked beside the work area, or hidden.
    void showPreviewTab();
    void dockPreview();
    void hidePreview();
    // The top bar's preview toggle.
    void togglePreview();
    // The run target whose preview the tool tab follows; none until run control detects one.
    const std::optional<QString>& previewRunTarget() const { return previewRunTarget_; }
    void setPreviewRunTarget(std::optional<QString> targetId);
    // After each frame: the native menus (sent only when they changed) and what waits for a frame.
    void afterFrame();
    // The shortcuts dialog's groups: the main window's three shortcuts and the menus' keys.
    QList<ui::VarnelShortcutGroup> shortcutGroups();

    // Editor area.
    // One per group id, kept for the workbench's life.
    editor_app::VarnelMonacoInteractionController* interactionControllerFor(qint64 groupId);
    editor_app::EditorTabData toolTabOf(const editor_app::EditorToolTabId& id, qint64 groupId) const;
    QString previewToolTabLabel() const;
    PreviewToolBody previewToolBodyFor(qint64 groupId) const;
    QHash<QString, editor::VarnelGutterDiagnostics> gutterDiagnostics() const;
    // The files the root's responding managed sessions are writing; none while the preference that
    // shows agent files is off, without a root or without managed sessions.
    std::optional<QList<ui::VarnelAgentFileActivityEntry>> agentActivity() const;
    // The page of one group; the page of an empty stack without a session.
    editor_app::VarnelEditorStackPageFields editorGroupPageFields(const editor_app::EditorGroup& group);
    editor_app::VarnelEditorStackPageFields emptyEditorStackFields();
    // `zone` given: a drop on the body; else a drop on the tab strip at `index` (none: the end).
    QCoro::Task<void> dropTab(editor_app::EditorTabDrag drag, qint64 groupId, std::optional<qsizetype> index,
                              std::optional<editor_app::EditorDropZone> zone, bool copy);
    // A pointer press in a group, before the press itself is handled.
    void activateGroup(qint64 groupId);

    // Settings page.
    std::unique_ptr<settings_app::SettingsPage> settingsPage(SettingsPageRequest request = {});
    // The account destination's section; may stay unset.
    void setAccountSection(QObject* section) { accountSection_ = section; }
    project_builder_app::BuilderSessionStore* builderSessions() const { return inputs_.builderSessions; }
    // The builder chat runs its processes through the workbench's launcher; null before start-up.
    core::ProcessLauncher* processLauncher() const { return launcher_.get(); }
    // While it has an active conversation for the root, the chat area is the managed chat's.
    ManagedWorkspaceSessions* managedSessions() const { return inputs_.managedSessions; }
    // The root has an active managed conversation, which takes the chat area from the builder chat.
    bool managedConversationActive() const;
    // The root's active managed conversation where it is shown now: the chat area in chat mode, the
    // code side panel while that is shown in code mode; empty otherwise. `context` as for
    // `_chatSidePanel`.
    VarnelCodeSidePanel shownManagedChat(QQuickItem* context);
    // A settings page's about section: the state of that page's about view, over the workbench's
    // one desktop about section.
    settings_app::AboutSection* makeAboutSection(QObject* parent);
    // The item the window's requests start from (the workbench's view); the dialog context without one.
    void setViewItem(QQuickItem* item) { viewItem_ = item; }
    // Sends the main window a destination up the item tree.
    bool navigate(renewal_app::RenewalDestination destination);
    void showShortcuts() { emit shortcutsRequested(); }
    // The preview tool tab's bodies, set by the window: the preview itself, and the offer to show it.
    void setPreviewToolViews(QQmlComponent* panel, QQmlComponent* offer);

signals:
    void shortcutsRequested();

private:
    QHash<VarnelShellMode, bool> rightPanelByMode_;
    std::optional<QString> runNotice_;
    std::optional<QString> previewRunTarget_;
    std::map<qint64, std::unique_ptr<editor_app::VarnelMonacoInteractionController>> groupControllers_;
    QPointer<QObject> accountSection_;
    std::unique_ptr<DesktopAboutSection> desktopAbout_;
    QPointer<QQuickItem> viewItem_;
    QPointer<QQmlComponent> previewPanelView_;
    QPointer<QQmlComponent> previewOfferView_;
    // ---- end of what the window shows ----
};

} // namespace varnel::app
