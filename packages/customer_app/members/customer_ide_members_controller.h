#pragma once
// The roster and pending invitations of one team workspace for one signed-in administrator, and the
// four membership writes. Every write runs through one serialised path that starts only while the
// controller is writable, drops its result once the selected workspace changed under it, then
// refreshes the workspace list and takes the server's new roster, so the page never shows a guess.
// Nothing is stored locally. Listeners are told by `changed`, never after disposal.

#include "base/clock.h"
#include "base/lifetime.h"
#include "customer_app/model/customer_ide_workspace.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerServerService;

class CustomerIdeMembersController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool writable READ writable NOTIFY changed)
    Q_PROPERTY(QString error READ errorValue NOTIFY changed)
    Q_PROPERTY(quint64 revision READ revision NOTIFY changed)

public:
    static inline const QString accessText = QStringLiteral("온라인에서 작업 공간 권한을 다시 확인해 주세요.");
    static inline const QString loadFailedText = QStringLiteral("멤버 정보를 확인하지 못했어요. 다시 확인해 주세요.");
    static inline const QString writeFailedText = QStringLiteral("변경 상태를 확인하지 못했어요. 다시 확인한 뒤 진행해 주세요.");
    static inline const QString memberChangedText = QStringLiteral("멤버 정보가 바뀌었어요. 다시 확인한 뒤 변경해 주세요.");
    static constexpr int maxInviteAddresses = 20;
    static constexpr int maxAddressLength = 254;

    using RefreshWorkspaces = std::function<QCoro::Task<void>()>;

    struct PendingInvite {
        QString requestKey;
        QString fingerprint;
    };

    // `clock` (the system clock when null) must outlive the controller.
    CustomerIdeMembersController(CustomerServerService* service, QString workspaceKey, QString userId,
                                 std::function<std::optional<QString>()> currentUserId, std::function<bool()> canManage,
                                 RefreshWorkspaces refreshWorkspaces, const Clock* clock = nullptr, QObject* parent = nullptr);
    ~CustomerIdeMembersController() override;

    // Never fails; ignored while busy or disposed.
    QCoro::Task<void> load();
    // Each answers whether the server took the change and its roster was accepted; never fails.
    QCoro::Task<bool> invite(QStringList emails, CustomerRole role);
    QCoro::Task<bool> setMember(CustomerIdeMember member, std::optional<CustomerRole> role, std::optional<bool> enabled);
    QCoro::Task<bool> cancel(CustomerIdeInvitation invitation);
    QCoro::Task<bool> resend(CustomerIdeInvitation invitation);

    bool canChange(const CustomerIdeMember& member) const;
    // The invite form's text as 1 to 20 distinct normalised addresses, or none.
    static std::optional<QStringList> emailList(const QString& text);
    // Listens to the workspace controller: losing access drops the roster and whatever is running.
    void accessChanged();
    void dispose();

    // The signed-in user is still the one it was made for and may manage the workspace; a callback
    // that throws counts as no.
    bool live() const;
    bool writable() const { return live() && loaded_ && roster_.has_value() && !busy_; }
    // The server's time estimated from the roster's and the local clock's.
    Timestamp now() const;

    const QString& workspaceKey() const { return workspaceKey_; }
    const QString& userId() const { return userId_; }
    const std::optional<CustomerIdeMembers>& roster() const { return roster_; }
    const std::optional<QString>& error() const { return error_; }
    bool busy() const { return busy_; }
    bool loaded() const { return loaded_; }
    bool disposed() const { return disposed_; }
    quint64 generation() const { return generation_; }
    quint64 revision() const { return revision_; }
    const std::optional<PendingInvite>& pendingInvite() const { return pendingInvite_; }

signals:
    void changed();

private:
    // The service call of a write; gives back the new roster when the call answers with one.
    using Action = std::function<QCoro::Task<std::optional<CustomerIdeMembers>>()>;

    QString errorValue() const { return error_.value_or(QString()); }
    bool current(quint64 generation) const { return generation == generation_ && live(); }
    QCoro::Task<bool> write(Action action);
    // Fails with FormatError "Member scope changed" for another user's or workspace's roster.
    void accept(const CustomerIdeMembers& roster);
    void clearAccess();
    // After a failure: the workspace list first, so lost access shows as such. False once destroyed.
    QCoro::Task<bool> failed(quint64 generation, QString text);
    void finish(quint64 generation);
    void tell();

    CustomerServerService* service_;
    QString workspaceKey_;
    QString userId_;
    std::function<std::optional<QString>()> currentUserId_;
    std::function<bool()> canManage_;
    RefreshWorkspaces refreshWorkspaces_;
    const Clock* clock_;
    std::optional<CustomerIdeMembers> roster_;
    std::optional<Timestamp> receivedAt_;
    std::optional<QString> error_;
    bool busy_ = false;
    bool loaded_ = false;
    bool disposed_ = false;
    quint64 generation_ = 0;
    quint64 revision_ = 0;
    std::optional<PendingInvite> pendingInvite_;
    Lifetime lifetime_{QStringLiteral("the members controller")};
};

} // namespace varnel::customer_app
