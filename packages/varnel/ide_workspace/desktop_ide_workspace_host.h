#pragma once
// The gate between sign-in and the app: it loads the account's team workspaces, keeps the choice page
// up until an administrator workspace is selected, then opens that workspace scope's local resources
// in two stages (project registry, root and agent-teams folder; then the session database) and hands
// them to the app builder. An opening that is replaced (a retry, another scope or selection
// generation, the host going away) still completes and then releases its own result, so nothing of
// it is left open; it learns that from its own shared state, never from the host.

#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"
#include "base/lifetime.h"
#include "core/contract/preferences_store.h"
#include "projects_app/registry/project_registry.h"
#include "varnel/ide_workspace/desktop_session_database.h"

#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::customer_app {
class CustomerServerService;
}

namespace varnel::app {

// What the app of one workspace scope is built on.
struct DesktopIdeWorkspaceContext {
    QString scope;
    std::shared_ptr<projects_app::ProjectRegistry> projects;
    std::optional<QString> root;
    std::shared_ptr<DesktopSessionDatabase> database;
    QString agentTeams;
};

struct DesktopIdeWorkspaceHostInputs {
    QUrl apiBase;
    QString userId;
    customer_app::CustomerServerService* service = nullptr;
    std::function<std::optional<QString>()> currentUserId;
    std::function<bool()> canUseServer;
    // The account's state came from the offline stand-in; none counts as online.
    std::function<bool()> offline;
    std::function<std::optional<QString>()> connectionMessage;
    std::function<void()> signOut;
    // Yields the command line's folder the first time it is called, nothing afterwards.
    std::function<std::optional<QString>()> claimLaunchFolder;
    // Yields, the first time it is called, the command line's path that was not a folder.
    std::function<std::optional<QString>()> claimMissingLaunchPath;
    // Builds the app's view; the host owns what it returns, and its view shows it when it is a QQuickItem.
    std::function<QObject*(DesktopIdeWorkspaceContext, customer_app::CustomerIdeWorkspaceController*)> appBuilder;
    // Must outlive the host and every opening it started.
    core::PreferencesStore* preferences = nullptr;
    QString supportFolder;
    // ProjectRegistry::load and DesktopSessionDatabase::open over the two above when empty.
    std::function<QCoro::Task<std::shared_ptr<projects_app::ProjectRegistry>>(QString scope)> loadRegistry;
    std::function<std::shared_ptr<DesktopSessionDatabase>(QString scope)> openDatabase;
};

class DesktopIdeWorkspaceHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(Page page READ page NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool serverUsable READ serverUsable NOTIFY changed)
    Q_PROPERTY(bool customerSelected READ customerSelected NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY changed)
    // Which folder the command line named and was not found, and which opened instead; empty once
    // dismissed, or when the command line's folder opened.
    Q_PROPERTY(QString launchNoticeTitle READ launchNoticeTitle NOTIFY changed)
    Q_PROPERTY(QString launchNoticeText READ launchNoticeText NOTIFY changed)
    Q_PROPERTY(bool listEmpty READ listEmpty NOTIFY changed)
    Q_PROPERTY(QVariantList workspaceRows READ workspaceRows NOTIFY changed)
    Q_PROPERTY(QObject* controller READ controllerObject CONSTANT)
    Q_PROPERTY(QObject* appView READ appView NOTIFY changed)

public:
    enum class Page { choice, openingResources, resourcesFailed, openingLocal, localFailed, app };
    Q_ENUM(Page)

    static inline const QString noConnectionText = QStringLiteral(
        "서버와 연결되지 않아 작업 공간을 불러오거나 만들 수 없어요. 연결을 확인한 뒤에도 그대로면 로그아웃하고 다시 로그인해 주세요.");

    explicit DesktopIdeWorkspaceHost(DesktopIdeWorkspaceHostInputs inputs, QObject* parent = nullptr);
    ~DesktopIdeWorkspaceHost() override;

    Page page() const { return page_; }
    customer_app::CustomerIdeWorkspaceController* controller() const { return controller_.get(); }
    QObject* appView() const { return appView_; }
    const std::optional<DesktopIdeWorkspaceContext>& context() const { return context_; }
    bool busy() const { return controller_->busy(); }
    bool serverUsable() const;
    bool customerSelected() const;
    QString errorText() const { return controller_->error().value_or(QString()); }
    // Empty while the server can be used.
    QString noticeText() const;
    QString launchNoticeTitle() const { return launchNotice_.isEmpty() ? QString() : launchNoticeTitleText; }
    const QString& launchNoticeText() const { return launchNotice_; }
    Q_INVOKABLE void dismissLaunchNotice();
    static inline const QString launchNoticeTitleText = QStringLiteral("폴더를 찾을 수 없어요");
    // What the person is told when the command line named `missing`, which is not a folder, and
    // `opened` (the scope's last folder, or none) opened in its place.
    static QString launchNoticeOf(const QString& missing, const std::optional<QString>& opened);
    bool listEmpty() const { return controller_->ready() && controller_->workspaces() && controller_->workspaces()->workspaces.isEmpty(); }
    // {id, label} per workspace, in list order: "<name> · Admin" or "<name> · 고객".
    QVariantList workspaceRows() const;

    Q_INVOKABLE void selectWorkspace(const QString& id);
    Q_INVOKABLE void refresh();
    // The create dialog over `context`; a created workspace is switched to.
    Q_INVOKABLE void showCreate(QQuickItem* context);
    Q_INVOKABLE void retryResources();
    Q_INVOKABLE void retryLocal();
    Q_INVOKABLE void signOut();
    // Looks at the offline flag again; coming back online refreshes the list.
    void offlineMaybeChanged();
    // The received invitations over `context`, drawn by `content`; an acceptance refreshes the list.
    Q_INVOKABLE void showInvitations(QQmlComponent* content, QQuickItem* context);

    struct ResourcesOpening;
    struct LocalOpening;

signals:
    void changed();

private:
    QObject* controllerObject() const { return controller_.get(); }
    void update();
    void startResources();
    void startLocal();
    void releaseLocal();
    void releaseAll();
    void resourcesSettled(const std::shared_ptr<ResourcesOpening>& opening);
    void localSettled(const std::shared_ptr<LocalOpening>& opening);
    void setPage(Page page);

    std::shared_ptr<const DesktopIdeWorkspaceHostInputs> inputs_;
    std::unique_ptr<customer_app::CustomerIdeWorkspaceController> controller_;
    Page page_ = Page::choice;
    QString key_;
    QString scope_;
    std::shared_ptr<ResourcesOpening> resources_;
    std::shared_ptr<LocalOpening> local_;
    std::optional<DesktopIdeWorkspaceContext> context_;
    QPointer<QObject> appView_;
    QString launchNotice_;
    bool offline_ = false;
    Lifetime lifetime_{QStringLiteral("the IDE-workspace host")};
};

} // namespace varnel::app
