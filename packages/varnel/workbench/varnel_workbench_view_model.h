#pragma once
// The workbench window's QML face: what `VarnelWorkbench.qml` reads of the workbench state, in QML
// types, refreshed on every change of the state, and the presses it passes back. It keeps the top
// bar's model, the editor groups' controller and, while it is open, the settings page.

#include "varnel/workbench/varnel_workbench_code_panel_model.h"
#include "varnel/workbench/varnel_workbench_hand_offs.h"
#include "varnel/workbench/varnel_workbench_state.h"

#include "agent_team_app/pages/team_verification_pane_model.h"
#include "editor_app/groups/varnel_editor_groups_view_controller.h"
#include "project_builder_app/session/workspace_chat_view.h"
#include "shell_app/sidebar/varnel_sidebar_model.h"
#include "shell_app/top_bar/varnel_shell_top_bar_model.h"
#include "source_control_app/notice/git_write_notice_model.h"

#include <QObject>
#include <QQmlComponent>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::app {

class VarnelWorkbenchViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made over a workbench state.")
    Q_PROPERTY(bool hasRoot READ hasRoot NOTIFY changed)
    Q_PROPERTY(bool chatMode READ chatMode NOTIFY changed)
    Q_PROPERTY(bool previewView READ previewView NOTIFY changed)
    Q_PROPERTY(bool settingsOpen READ settingsOpen NOTIFY changed)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed NOTIFY changed)
    Q_PROPERTY(double sidebarWidth READ sidebarWidth CONSTANT)
    Q_PROPERTY(bool rightPanelShown READ rightPanelShown NOTIFY changed)
    Q_PROPERTY(QVariant layout READ layout NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    // One map per trailing cell: key, text, accessibleLabel, fills.
    Q_PROPERTY(QVariantList statusCells READ statusCells NOTIFY changed)
    Q_PROPERTY(int noticeTooltipDelay READ noticeTooltipDelay CONSTANT)
    Q_PROPERTY(bool codePanelShowsTabs READ codePanelShowsTabs NOTIFY changed)
    Q_PROPERTY(int navigationTab READ navigationTab NOTIFY changed)
    Q_PROPERTY(int changedCount READ changedCount NOTIFY changed)
    Q_PROPERTY(bool hasEditorSession READ hasEditorSession NOTIFY changed)
    Q_PROPERTY(QObject* topBar READ topBar CONSTANT)
    Q_PROPERTY(QObject* groups READ groups CONSTANT)
    Q_PROPERTY(QObject* emptyPage READ emptyPage CONSTANT)
    Q_PROPERTY(QObject* gitNotice READ gitNotice CONSTANT)
    // The code side bar's body; null without a workbench.
    Q_PROPERTY(QObject* codePanel READ codePanel CONSTANT)
    // The terminal pane's controller; null without a workbench.
    Q_PROPERTY(QObject* bottomPane READ bottomPane CONSTANT)
    // The bottom pane's verification log, made when the tab first shows it.
    Q_PROPERTY(QObject* verificationPane READ verificationPane CONSTANT)
    Q_PROPERTY(QObject* sidebar READ sidebar CONSTANT)
    Q_PROPERTY(QObject* settingsPage READ settingsPage NOTIFY settingsPageChanged)
    // The right panel's chat while it is open; null while closed.
    Q_PROPERTY(QObject* chatSidePanel READ chatSidePanel NOTIFY chatSidePanelChanged)
    // The chat area's builder chat: the root's active session's chat; null without a root or a
    // session store.
    Q_PROPERTY(QObject* builderChat READ builderChat NOTIFY builderChatChanged)
    // The root has an active managed conversation: the chat area is the managed chat's (chat mode)
    // or an empty box (code mode), never the builder chat.
    Q_PROPERTY(bool managedChatActive READ managedChatActive NOTIFY changed)
    // The root's active managed conversation's view state (a ManagedAgentChatViewState) while the
    // chat area (chat mode) or the code side panel (code mode) shows it; null otherwise.
    Q_PROPERTY(QObject* managedChat READ managedChat NOTIFY managedChatChanged)
    // The shortcuts dialog's groups: label and entries (label, keyLabel, enabled).
    Q_PROPERTY(QVariantList shortcutGroups READ shortcutGroups NOTIFY changed)
    Q_PROPERTY(QString shortcutsNote READ shortcutsNote CONSTANT)
    Q_PROPERTY(varnel::run_app::EditorPreviewTabInputs* previewPanelInputs READ previewPanelInputs CONSTANT)
    // The effective placement: 0 hidden, 1 docked, 2 the editor's tool tab.
    Q_PROPERTY(int previewPlacement READ previewPlacement NOTIFY changed)

public:
    explicit VarnelWorkbenchViewModel(VarnelWorkbenchState* state, QObject* parent = nullptr);
    ~VarnelWorkbenchViewModel() override;

    bool hasRoot() const { return state_ && state_->root().has_value(); }
    bool chatMode() const { return state_ && state_->mode() == VarnelShellMode::chat; }
    bool previewView() const { return state_ && state_->previewView(); }
    bool settingsOpen() const { return state_ && state_->settingsShown(); }
    bool sidebarCollapsed() const { return state_ && state_->sidebarCollapsed(); }
    double sidebarWidth() const { return app::sidebarWidth; }
    bool rightPanelShown() const { return state_ && state_->rightPanelShown(); }
    QVariant layout() const;
    QString displayName() const { return state_ ? state_->workspaceDisplayName() : newWorkText; }
    QString statusLabel() const { return state_ ? state_->statusBarWorkspaceLabel() : QStringLiteral("varnel"); }
    QVariantList statusCells() const;
    int noticeTooltipDelay() const { return noticeTooltipDelayMs; }
    bool codePanelShowsTabs() const { return !state_ || state_->codeSidePanelShowsTabs(); }
    int navigationTab() const { return state_ ? int(state_->navigationTab()) : 0; }
    int changedCount() const { return state_ ? state_->changedFileCount() : 0; }
    bool hasEditorSession() const { return state_ && state_->editorSession() && state_->buffers(); }
    QObject* topBar() const { return topBar_; }
    QObject* groups() const { return groups_; }
    QObject* emptyPage() const { return emptyPage_; }
    QObject* gitNotice() const { return gitNotice_; }
    QObject* codePanel() const { return codePanel_; }
    QObject* bottomPane() const { return state_ ? state_->bottomPane() : nullptr; }
    QObject* verificationPane();
    QObject* sidebar() const { return sidebar_; }
    QObject* settingsPage() const { return settingsPage_.get(); }
    QObject* chatSidePanel() const { return chatSidePanel_.get(); }
    QObject* builderChat() const { return builderChat_.get(); }
    bool managedChatActive() const { return state_ && state_->managedConversationActive(); }
    QObject* managedChat() const { return managedChat_.get(); }
    QVariantList shortcutGroups() const;
    static QString shortcutsNote();
    run_app::EditorPreviewTabInputs* previewPanelInputs() const { return state_ ? state_->previewPanelInputs() : nullptr; }
    int previewPlacement() const { return state_ ? int(state_->effectivePreviewPlacement()) : 0; }

    Q_INVOKABLE double rightPanelWidth(double available) const;
    Q_INVOKABLE double workAreaMinimumWidth() const;
    Q_INVOKABLE double gitNoticeWidth(double windowWidth) const { return gitWriteNoticeWidthOf(windowWidth); }
    Q_INVOKABLE void resize(const QVariantList& panes, const QVariantList& fractions);
    Q_INVOKABLE void activateGroup(const QString& groupId);
    Q_INVOKABLE void toggleSidebar();
    Q_INVOKABLE void selectCodePanelTab(int tab);
    Q_INVOKABLE void openAgentSettings();
    Q_INVOKABLE void showShortcuts();
    Q_INVOKABLE void addProject();
    // The app sidebar's conversation rows.
    Q_INVOKABLE void selectConversation(const QString& key);
    // Starts and activates a new session of the root; without a root or a store only reads again.
    Q_INVOKABLE void newConversation();
    Q_INVOKABLE void openApps();
    // The window drew a frame.
    Q_INVOKABLE void frameDrawn();
    // The item the window's requests start from.
    Q_INVOKABLE void attachView(QQuickItem* item);
    Q_INVOKABLE void setPreviewToolViews(QQmlComponent* panel, QQmlComponent* offer);
    Q_INVOKABLE void showPreviewTab();
    Q_INVOKABLE void dockPreview();

signals:
    void changed();
    void settingsPageChanged();
    void chatSidePanelChanged();
    void builderChatChanged();
    void managedChatChanged();
    void shortcutsRequested();

private:
    void refresh();
    void refreshTopBar();
    void refreshSidebar();
    void refreshChatSidePanel();
    void refreshSettingsPage();
    void refreshBuilderChat();
    void refreshManagedChat();

    QPointer<VarnelWorkbenchState> state_;
    shell_app::VarnelShellTopBarModel* topBar_;
    editor_app::VarnelEditorGroupsViewController* groups_;
    editor_app::VarnelEditorStackPageController* emptyPage_;
    source_control_app::GitWriteNoticeModel* gitNotice_;
    VarnelWorkbenchCodePanelModel* codePanel_ = nullptr;
    agent_team_app::TeamVerificationPaneModel* verificationPane_ = nullptr;
    shell_app::VarnelSidebarModel* sidebar_;
    QMetaObject::Connection sessionsChanges_;
    std::unique_ptr<settings_app::SettingsPage> settingsPage_;
    std::unique_ptr<VarnelCodeSidePanelModel> chatSidePanel_;
    std::unique_ptr<project_builder_app::WorkspaceChatView> builderChat_;
    // The managed chat, one per conversation while it stays on screen in either panel.
    std::unique_ptr<project_builder_app::ManagedAgentChatViewState> managedChat_;
    QPointer<QQuickItem> viewItem_;
    // The callbacks of the top bar's last inputs; its signals run them.
    shell_app::VarnelShellTopBarInputs bar_;
    QMetaObject::Connection sessionChanges_;
    QMetaObject::Connection problemChanges_;
    bool refreshing_ = false;
};

} // namespace varnel::app
