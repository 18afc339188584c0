#pragma once
// What the members page shows and does, read from the members controller on every change: the
// header, the tab, the alert, the roster rows with their inspector, the invitations and the customer
// accounts, and which of the three dialogs is open. The roster counts only while the controller is
// live. The QML view only lays out and paints.

#include "customer_app/members/customer_ide_members_controller.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQuickItem;

namespace varnel::customer_app {

class CustomerIdeMembersPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CustomerIdeMembersWorkspacePage")
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(bool writable READ writable NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QVariantList memberRows READ memberRows NOTIFY changed)
    Q_PROPERTY(QVariantMap inspector READ inspector NOTIFY changed)
    Q_PROPERTY(QVariantList invitationRows READ invitationRows NOTIFY changed)
    Q_PROPERTY(QVariantList customerRows READ customerRows NOTIFY changed)

public:
    static inline const QString offlineText = QStringLiteral("온라인에서 멤버 정보를 확인해 주세요.");
    static inline const QString inviteFailedText = QStringLiteral("초대 상태를 확인해 주세요. 다시 확인 후 재시도할 수 있어요.");

    explicit CustomerIdeMembersPageModel(CustomerIdeMembersController* controller, QObject* parent = nullptr);

    CustomerIdeMembersController* controller() const { return controller_; }
    QString headerLine() const;
    bool writable() const { return controller_ && controller_->writable(); }
    bool busy() const { return controller_ && controller_->busy(); }
    bool live() const { return controller_ && controller_->live(); }
    QString error() const { return controller_ ? controller_->error().value_or(QString()) : QString(); }
    int tab() const { return tab_; }
    void setTab(int tab);
    // "spinner", "offline" or "roster".
    QString body() const;
    // {userId, name, email, avatar, role, roleKey, changeable, on, lastSeen, selected} per member.
    QVariantList memberRows() const;
    // {userId, avatar, title, count, permissions: [{label, on, accessible}]}, or empty.
    QVariantMap inspector() const;
    // {id, email, role, age, status, statusColor, statusTint} per invitation.
    QVariantList invitationRows() const;
    // {userId, name, apps} per customer account.
    QVariantList customerRows() const;

    // The first time the page shows a controller.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void select(const QString& userId);
    Q_INVOKABLE void chooseRole(const QString& userId, const QString& role);
    // On changes the member at once; off asks first.
    Q_INVOKABLE void switchMember(const QString& userId, bool on);
    Q_INVOKABLE void resend(const QString& invitationId);
    Q_INVOKABLE void cancel(const QString& invitationId);
    Q_INVOKABLE void openInvite();
    Q_INVOKABLE void showApps(const QString& userId);
    // The page's dialog contents and the item their routes go above; set once by the view.
    Q_INVOKABLE void setDialogs(QQmlComponent* invite, QQmlComponent* disable, QQmlComponent* apps, QQuickItem* context);

    // The invite dialog's rules.
    Q_INVOKABLE int inviteCount(const QString& text) const;
    // Answers through `inviteEnded(ok)`.
    Q_INVOKABLE void submitInvite(const QString& text, const QString& role);
    // Answers through `disableEnded(ok)`.
    Q_INVOKABLE void confirmDisable();

    bool inviteOpen() const { return inviteOpen_; }
    const std::optional<QString>& memberToDisable() const { return disabling_; }
    const std::optional<QString>& membersAppsShown() const { return appsOf_; }

    // No time: "접속 기록 없음"; otherwise whole minutes, hours or days before `now`.
    static QString lastSeen(std::optional<Timestamp> time, Timestamp now);
    static QString invitationStatus(const CustomerIdeInvitation& invitation, Timestamp now);
    static QColor invitationStatusColor(const CustomerIdeInvitation& invitation, Timestamp now);
    static QString avatarOf(const QString& name);

signals:
    void changed();
    void inviteEnded(bool ok);
    void disableEnded(bool ok);
    // Every open dialog closes: the controller is no longer live.
    void dialogsClosed();

private:
    const CustomerIdeMembers* roster() const;
    std::optional<CustomerIdeMember> member(const QString& userId) const;
    // Shows `component` with the page model as `model` and `extra`; `clear` runs when the route goes.
    void show(QQmlComponent* component, QVariantMap extra, std::function<void()> clear);
    void follow();

    QPointer<CustomerIdeMembersController> controller_;
    bool started_ = false;
    int tab_ = 0;
    std::optional<QString> selected_;
    bool inviteOpen_ = false;
    std::optional<QString> disabling_;
    std::optional<QString> appsOf_;
    QPointer<QQmlComponent> inviteDialog_;
    QPointer<QQmlComponent> disableDialog_;
    QPointer<QQmlComponent> appsDialog_;
    QPointer<QQuickItem> context_;
    Lifetime lifetime_{QStringLiteral("the members page")};
};

} // namespace varnel::customer_app
