#pragma once
// The choice of the account's team workspace: the list from the hosted service, the selected
// workspace, and switching with the running app's consent. Every change is announced by `changed`.
// A minimal form: the members page and the title bar's switcher are not part of it.

#include "customer_app/model/customer_ide_workspace.h"

#include "base/lifetime.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerServerService;

class CustomerIdeWorkspaceController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorTextValue NOTIFY changed)
    Q_PROPERTY(bool accessRevoked READ accessRevoked NOTIFY changed)
    Q_PROPERTY(bool switching READ switching NOTIFY changed)
    Q_PROPERTY(quint64 selectionGeneration READ selectionGeneration NOTIFY changed)

public:
    static inline const QString refreshFailurePrefix = QStringLiteral("작업 공간을 확인하지 못했어요. ");
    static inline const QString refreshFailureFallback = QStringLiteral("연결과 계정 권한을 확인해 주세요.");

    // Answers whether the switch may go on, given the target workspace's name.
    using DepartureHook = std::function<QCoro::Task<bool>(QString targetName)>;

    // The cache scope must be 64 lower-case hex digits (FormatError "Invalid workspace cache scope").
    CustomerIdeWorkspaceController(std::function<bool()> canUseServer, CustomerServerService* service,
                                   std::function<std::optional<QString>()> currentUserId, QString cacheScope, QString userId,
                                   QObject* parent = nullptr);
    ~CustomerIdeWorkspaceController() override;

    // Loads the list once: when not busy, not loaded and not disposed.
    QCoro::Task<void> initialize();
    // Ignored while busy or disposed.
    QCoro::Task<void> refresh();
    // False when nothing changed or the switch failed.
    QCoro::Task<bool> selectWorkspace(QString id);
    // Creates a workspace; answers its id, or none when it failed (the error text says why).
    QCoro::Task<std::optional<QString>> create(QString name);
    void attachDeparture(const void* owner, DepartureHook hook);
    // Forgets the hook only when `owner` attached it.
    void detachDeparture(const void* owner);
    void dispose();

    bool loaded() const { return loaded_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    const CustomerIdeWorkspaces& workspaces() const { return workspaces_; }
    std::optional<QString> selectedId() const;
    const std::optional<CustomerIdeWorkspace>& selected() const { return selected_; }
    bool accessRevoked() const { return accessRevoked_; }
    bool switching() const { return switching_; }
    bool lastDepartureFailed() const { return departureFailed_; }
    quint64 selectionGeneration() const { return generation_; }
    const QString& userId() const { return userId_; }
    const QString& cacheScope() const { return cacheScope_; }
    bool canUseServer() const { return canUseServer_ && canUseServer_(); }
    std::optional<QString> currentUserId() const { return currentUserId_ ? currentUserId_() : std::nullopt; }
    bool disposed() const { return disposed_; }

signals:
    void changed();

private:
    QString errorTextValue() const { return errorText_.value_or(QString()); }
    void take(const CustomerIdeWorkspaces& list);
    void failWith(const std::exception_ptr& failure);

    std::function<bool()> canUseServer_;
    CustomerServerService* service_;
    std::function<std::optional<QString>()> currentUserId_;
    QString cacheScope_;
    QString userId_;
    bool loaded_ = false;
    bool busy_ = false;
    std::optional<QString> errorText_;
    CustomerIdeWorkspaces workspaces_;
    std::optional<CustomerIdeWorkspace> selected_;
    bool accessRevoked_ = false;
    bool switching_ = false;
    bool departureFailed_ = false;
    quint64 generation_ = 0;
    const void* departureOwner_ = nullptr;
    DepartureHook departure_;
    bool disposed_ = false;
    Lifetime lifetime_{QStringLiteral("the team-workspace controller")};
};

} // namespace varnel::customer_app
