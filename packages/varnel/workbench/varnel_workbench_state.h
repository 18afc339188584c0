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
#include "varnel/workbench/preview_placement.h"
#include "varnel/workbench/shell_close_actions.h"
#include "varnel/workbench/varnel_workbench_inputs.h"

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
#include "workspace/git/git_status_service.h"
#include "workspace/human_edit/human_edit_writer.h"
#include "workspace/human_edit/watcher_expectations.h"
#include "workspace/watch/file_change_watcher.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace varnel::app {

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
    bool shown(const LifetimeGuard& guard) const { return guard.alive() && mounted_; }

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
    varnel::Generation previewGeneration_;
    QHash<QString, QPointer<editor_app::VarnelMonacoInteractionController>> interactionControllers_;
    QString saveStatus_;
    varnel::Lifetime lifetime_{QStringLiteral("the workbench")};
};

} // namespace varnel::app
