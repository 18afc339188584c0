#pragma once
// The inbox of team-workspace invitations addressed to the signed-in person, and the dialog that
// shows it. The inbox reads and accepts through the hosted-service client and keeps nothing after
// it closes. It acts only while it is `live` (shown, still the same user, the server usable); a load
// that was overtaken by closing, by the inbox turning not live or by a newer load changes nothing.

#include "base/lifetime.h"
#include "customer_app/model/customer_ide_workspace.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>

class QQmlComponent;
class QQuickItem;

namespace varnel::customer_app {

class CustomerIdeWorkspaceController;
class CustomerServerService;

struct CustomerIdeInvitationInboxInputs {
    CustomerServerService* service = nullptr;
    // The user signed in when the inbox was opened.
    QString userId;
    std::function<std::optional<QString>()> currentUserId;
    std::function<bool()> serverAvailable;
    // Runs after an acceptance, before the list is read again; none when empty.
    std::function<QCoro::Task<void>()> onAccepted;
};

class CustomerIdeInvitationInbox : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(bool listShown READ listShown NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    static inline const QString signInText = QStringLiteral("온라인에서 로그인 정보를 확인해 주세요.");
    static inline const QString failedText = QStringLiteral("초대 상태를 확인하지 못했어요. 다시 확인해 주세요.");
    static inline const QString joinedText = QStringLiteral("작업 공간에 참여했어요. 작업 공간 메뉴에서 선택할 수 있어요.");

    // `listenable` (a controller with a `changed()` signal, or null) makes the inbox look at `live`
    // again whenever it notifies.
    CustomerIdeInvitationInbox(CustomerIdeInvitationInboxInputs inputs, QObject* listenable, QObject* parent = nullptr);

    bool loading() const { return loading_; }
    QString message() const { return message_.value_or(QString()); }
    // Shown, the same user still signed in and the server usable; a callback that throws counts as no.
    bool live() const;
    bool listShown() const { return list_.has_value() && live(); }
    const std::optional<CustomerIdeInvitations>& list() const { return list_; }
    // {id, name, line, open} per invitation in list order; `open` while it had not expired when read.
    QVariantList rows() const;

    // The inbox is shown: it starts reading. `hide` ends it; a running load is ignored from then on.
    void show();
    void hide();
    Q_INVOKABLE void load() { start(std::nullopt); }
    Q_INVOKABLE void accept(const QString& invitationId) { start(invitationId); }
    // Looks at `live` again; also what the listenable's notification runs.
    Q_INVOKABLE void recheck();

signals:
    void changed();

private:
    void start(std::optional<QString> accept);
    QCoro::Task<void> run(std::optional<QString> accept, quint64 generation);
    bool current(quint64 generation) const { return live() && generation == counter_; }
    void finish(quint64 generation);

    CustomerIdeInvitationInboxInputs inputs_;
    std::optional<CustomerIdeInvitations> list_;
    bool loading_ = false;
    std::optional<QString> message_;
    bool mounted_ = false;
    quint64 counter_ = 0;
    // None before the first look.
    std::optional<bool> wasLive_;
    Lifetime lifetime_{QStringLiteral("the invitation inbox")};
};

// "Admin" for an administrator's invitation, "고객" otherwise.
QString inboxRole(CustomerRole role);
// "만료됨", or the days left followed by "일 남음", both at `observedAt`.
QString inboxExpiry(const CustomerIdeInvitation& invitation, Timestamp observedAt);

// Shows the inbox as a dialog that a tap outside does not close, with `content` (made in the
// context it was declared in, given the inbox as `inbox`) above `context`'s root navigator.
// Completes when the dialog is closed.
QCoro::Task<void> showCustomerIdeInvitations(QQmlComponent* content, QQuickItem* context, QObject* listenable,
                                             std::function<bool()> serverAvailable,
                                             CustomerServerService* service,
                                             std::function<std::optional<QString>()> currentUserId, QString userId,
                                             std::function<QCoro::Task<void>()> onAccepted = {});

// The inbox for the user of a team-workspace controller, which it listens to; an acceptance
// refreshes the controller's list (unless it is gone by then), so the joined workspace is listed.
QCoro::Task<void> showCustomerIdeInvitations(QQmlComponent* content, QQuickItem* context, CustomerIdeWorkspaceController* controller);

} // namespace varnel::customer_app
