#pragma once
// The choice of the account's team workspace for one signed-in user: the list from the hosted
// service, the selected workspace with the role it had when chosen, switching with the running work's
// consent, creating, and an offline copy of the list in the preferences so that the last choice
// opens without a connection. Every await is followed by an access check, so an answer that arrives
// after disposal, after another sign-in or while the server is unusable changes nothing. Listeners
// are told by `changed`, never after disposal.

#include "customer_app/model/customer_ide_workspace.h"

#include "base/lifetime.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

namespace varnel::core {
class PreferencesStore;
}

namespace varnel::customer_app {

class CustomerServerService;

class CustomerIdeWorkspaceController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool switching READ switching NOTIFY changed)
    Q_PROPERTY(bool offline READ offline NOTIFY changed)
    Q_PROPERTY(QString error READ errorValue NOTIFY changed)
    Q_PROPERTY(bool accessRevoked READ accessRevoked NOTIFY changed)
    Q_PROPERTY(quint64 epoch READ epoch NOTIFY changed)

public:
    static inline const QString cacheKeyPrefix = QStringLiteral("varnel.ide-workspaces.v1.");
    static constexpr qsizetype maxCacheLength = 131072;
    static constexpr qsizetype maxNameLength = 80;
    static inline const QString accessUnavailable = QStringLiteral("WORKSPACE_ACCESS_UNAVAILABLE");
    static inline const QString identityChanged = QStringLiteral("WORKSPACE_IDENTITY_CHANGED");

    static inline const QString cacheOpenFailedText = QStringLiteral("이 계정의 작업 공간 기록을 열지 못했어요. 연결 후 다시 확인해 주세요.");
    static inline const QString refreshFailurePrefix = QStringLiteral("작업 공간을 확인하지 못했어요. ");
    static inline const QString refreshFailureFallback = QStringLiteral("연결과 계정 권한을 확인해 주세요.");
    static inline const QString refreshCacheFailedText = QStringLiteral("작업 공간은 확인했지만 오프라인 기록을 저장하지 못했어요.");
    static inline const QString departureFailedText = QStringLiteral("실행 중인 작업의 종료를 확인하지 못했어요. 전환을 다시 시도해 주세요.");
    static inline const QString switchFailurePrefix = QStringLiteral("작업 공간을 바꾸지 못했어요. ");
    static inline const QString switchFailureSuffix = QStringLiteral("기존 작업 기록을 다시 엽니다.");
    static inline const QString switchCacheFailedText = QStringLiteral("작업 공간은 바뀌었지만 오프라인 기록을 저장하지 못했어요.");
    static inline const QString nameRuleText = QStringLiteral("작업 공간 이름을 1~80자로 입력해 주세요.");
    static inline const QString createFailurePrefix = QStringLiteral("작업 공간을 만들지 못했어요. ");
    static inline const QString createFailureFallback = QStringLiteral("같은 이름으로 재시도하면 같은 요청을 확인합니다.");
    static inline const QString createCacheFailedText = QStringLiteral("작업 공간은 만들었지만 오프라인 기록을 저장하지 못했어요.");

    // Answers, given the target workspace's name, whether the running work was finished and the
    // current workspace released; may fail.
    using DepartureHook = std::function<QCoro::Task<bool>(QString targetName)>;

    // `cacheScope` must be 64 lower-case hex digits (FormatError "Invalid workspace cache scope").
    // `preferences` holds the offline copy and must outlive the controller.
    CustomerIdeWorkspaceController(std::function<bool()> serverAvailable, CustomerServerService* service,
                                   std::function<std::optional<QString>()> currentUserId, QString cacheScope, QString userId,
                                   core::PreferencesStore* preferences, QObject* parent = nullptr);
    ~CustomerIdeWorkspaceController() override;

    // The first load: from the offline copy with `offline`, else from the service. Ignored while
    // busy, once ready, or after disposal.
    QCoro::Task<void> initialize(bool offline);
    // Ignored while busy or disposed.
    QCoro::Task<void> refresh();
    // True when the switch happened.
    QCoro::Task<bool> selectWorkspace(QString id);
    // The created workspace, or none (the error says why). The selection does not change.
    QCoro::Task<std::optional<CustomerIdeWorkspace>> createWorkspace(QString name);
    void attachDeparture(const void* owner, DepartureHook hook);
    // Forgets the hook only when `owner` attached it.
    void detachDeparture(const void* owner);
    void dispose();

    bool ready() const { return ready_; }
    bool busy() const { return busy_; }
    bool switching() const { return switching_; }
    bool departureFailed() const { return departureFailed_; }
    bool offline() const { return offline_; }
    quint64 epoch() const { return epoch_; }
    bool disposed() const { return disposed_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<CustomerIdeWorkspaces>& workspaces() const { return workspaces_; }
    const std::optional<QString>& selectedId() const { return selectedId_; }
    const std::optional<CustomerIdeWorkspace>& selected() const { return selected_; }
    // Worked out on every read: the selection is established but the accepted list no longer holds
    // it, or holds it with another role than the one seen when it was selected.
    bool accessRevoked() const;
    QString cacheKey() const { return cacheKeyPrefix + cacheScope_; }
    const QString& userId() const { return userId_; }
    const QString& cacheScope() const { return cacheScope_; }
    CustomerServerService* service() const { return service_; }
    // A callback that throws counts as no.
    bool serverAvailable() const;
    std::optional<QString> currentUserId() const;

    // The reason shown after a failure's general text; empty when there is none for it.
    static QString reasonOf(const std::exception_ptr& failure);

signals:
    void changed();

private:
    QString errorValue() const { return error_.value_or(QString()); }
    // Fails with StateError WORKSPACE_ACCESS_UNAVAILABLE when the work that noted `generation` must stop.
    void check(quint64 generation, bool remote) const;
    void accept(const CustomerIdeWorkspaces& list, quint64 generation);
    // Writes the offline copy; false when it could not be written.
    QCoro::Task<bool> cache(quint64 generation, LifetimeGuard guard);
    void tell();

    std::function<bool()> serverAvailable_;
    CustomerServerService* service_;
    std::function<std::optional<QString>()> currentUserId_;
    QString cacheScope_;
    QString userId_;
    core::PreferencesStore* preferences_;
    std::optional<CustomerIdeWorkspaces> workspaces_;
    std::optional<QString> selectedId_;
    std::optional<CustomerIdeWorkspace> selected_;
    std::optional<QString> error_;
    bool ready_ = false;
    bool busy_ = false;
    bool switching_ = false;
    bool departureFailed_ = false;
    bool offline_ = false;
    quint64 epoch_ = 0;
    quint64 generation_ = 0;
    bool disposed_ = false;
    const void* departureOwner_ = nullptr;
    DepartureHook departure_;
    std::optional<QString> pendingCreateName_;
    std::optional<QString> pendingCreateKey_;
    Lifetime lifetime_{QStringLiteral("the team-workspace controller")};
};

} // namespace varnel::customer_app
