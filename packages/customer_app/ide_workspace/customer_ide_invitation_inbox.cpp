/*
 * Runs the invitation dialog: it reads the invitations, accepts one on request, and turns them
 * into rows for QML. Loading and accepting both go through one coroutine, which notes a counter
 * value at its start and compares it after its awaits, so that an overtaken run leaves the list
 * and message alone. Closing the dialog or losing access raises the counter. The dialog function
 * keeps the inbox in its own coroutine frame, shows it before the dialog opens and hides it when
 * the dialog ends or fails.
 */
#include "customer_app/ide_workspace/customer_ide_invitation_inbox.h"

#include "base/async.h"
#include "base/failures.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QMetaMethod>
#include <QPointer>
#include <QQmlEngine>

namespace varnel::customer_app {

QString inboxRole(CustomerRole role) { return role == CustomerRole::admin ? QStringLiteral("Admin") : QStringLiteral("고객"); }

QString inboxExpiry(const CustomerIdeInvitation& invitation, Timestamp observedAt)
{
    if (invitation.expired(observedAt))
        return QStringLiteral("만료됨");
    return QString::number(invitation.daysLeft(observedAt)) + QStringLiteral("일 남음");
}

CustomerIdeInvitationInbox::CustomerIdeInvitationInbox(CustomerIdeInvitationInboxInputs inputs, QObject* listenable, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs))
{
    if (!listenable)
        return;
    // The signal is found by name at run time, so any QObject type can be passed. One without
    // `changed()` is left unconnected, and the inbox then looks again only when shown, loaded or
    // asked to.
    const QMetaObject* meta = listenable->metaObject();
    const int signal = meta->indexOfSignal("changed()");
    if (signal >= 0)
        connect(listenable, meta->method(signal), this, metaObject()->method(metaObject()->indexOfMethod("recheck()")));
}

bool CustomerIdeInvitationInbox::live() const
{
    if (!mounted_)
        return false;
    try {
        const std::optional<QString> current = inputs_.currentUserId ? inputs_.currentUserId() : std::nullopt;
        // An absent user id never equals `userId`, so a missing callback or a signed-out user
        // makes the inbox not live, as does a missing `serverAvailable`.
        return current == inputs_.userId && inputs_.serverAvailable && inputs_.serverAvailable();
    } catch (...) {
        return false;
    }
}

QVariantList CustomerIdeInvitationInbox::rows() const
{
    QVariantList rows;
    if (!listShown())
        return rows;
    // Expiry is judged at the list's own `observedAt` rather than the present clock, so the text
    // and `open` of a row agree however often the rows are read.
    for (const CustomerIdeInvitation& invitation : list_->invitations)
        rows.append(QVariantMap{
            {QStringLiteral("id"), invitation.id},
            // The server sends the name with every inbox entry; the key is only a last resort.
            {QStringLiteral("name"), invitation.workspaceName.value_or(invitation.workspaceId)},
            {QStringLiteral("line"), inboxRole(invitation.role) + QStringLiteral(" · ") + inboxExpiry(invitation, list_->observedAt)},
            {QStringLiteral("open"), !invitation.expired(list_->observedAt)},
        });
    return rows;
}

void CustomerIdeInvitationInbox::show()
{
    // Must be set before `recheck` and `load`, since both ask `live`, which is false while
    // unmounted.
    mounted_ = true;
    recheck();
    load();
}

void CustomerIdeInvitationInbox::hide()
{
    mounted_ = false;
    // A run still waiting on the service holds the previous number and fails `current` when it
    // resumes.
    ++counter_;
    wasLive_ = false;
    emit changed();
}

void CustomerIdeInvitationInbox::recheck()
{
    const bool now = live();
    // An empty `wasLive_` also differs from false, so a first look that finds the inbox not live
    // shows the sign-in text too. Later looks that stay not live skip this block and do not raise
    // the counter again.
    if (!now && wasLive_ != false) {
        ++counter_;
        list_.reset();
        loading_ = false;
        message_ = signInText;
    }
    wasLive_ = now;
    emit changed();
}

void CustomerIdeInvitationInbox::start(std::optional<QString> accept)
{
    // The callbacks may have changed their answers without a notification.
    recheck();
    if (loading_ || !live())
        return;
    // The number is taken after the increment: with the counter at 4 this run gets 5, and it stays
    // current until something raises the counter to 6.
    const quint64 generation = ++counter_;
    loading_ = true;
    message_.reset();
    emit changed();
    detach(run(std::move(accept), generation), QStringLiteral("reading the invitation inbox"));
}

QCoro::Task<void> CustomerIdeInvitationInbox::run(std::optional<QString> accept, quint64 generation)
{
    // The guard tells whether the inbox still exists. It has to be asked after each await before
    // any member is touched, because `current` and `finish` read members themselves.
    const LifetimeGuard guard = lifetime_.guard();
    // Copied so that the call can finish after the inbox is gone.
    CustomerServerService* service = inputs_.service;
    const std::function<QCoro::Task<void>()> onAccepted = inputs_.onAccepted;
    bool failed = false;
    try {
        if (accept) {
            QCoro::Task<void> accepting = service->acceptIdeInvitation(*accept);
            co_await std::move(accepting);
            if (!guard.alive())
                co_return;
            if (!current(generation)) {
                finish(generation);
                co_return;
            }
            // Runs only after the service has accepted and while this run is still current; the
            // list is read afterwards, so it reflects the acceptance.
            if (onAccepted) {
                QCoro::Task<void> following = onAccepted();
                co_await std::move(following);
                if (!guard.alive())
                    co_return;
            }
        }
        if (!current(generation)) {
            finish(generation);
            co_return;
        }
        QCoro::Task<CustomerIdeInvitations> reading = service->ideInvitations();
        CustomerIdeInvitations list = co_await std::move(reading);
        if (!guard.alive())
            co_return;
        if (!current(generation)) {
            finish(generation);
            co_return;
        }
        // A list for another user is refused before it is stored; the throw lands in the catch
        // below and ends as the general failure message.
        if (list.userId != inputs_.userId)
            throw FormatError(QStringLiteral("Inbox identity changed"));
        list_ = std::move(list);
        if (accept)
            message_ = joinedText;
    } catch (...) {
        failed = true;
    }
    if (!guard.alive())
        co_return;
    // A failure of an overtaken run is dropped, as its message would overwrite the state of the
    // newer one.
    if (failed && current(generation)) {
        list_.reset();
        message_ = failedText;
    }
    finish(generation);
}

void CustomerIdeInvitationInbox::finish(quint64 generation)
{
    // Only the run that owns the latest number may clear the flag; otherwise an old run ending
    // late would let a second load start beside the newer one.
    if (mounted_ && generation == counter_)
        loading_ = false;
    emit changed();
}

QCoro::Task<void> showCustomerIdeInvitations(QQmlComponent* content, QQuickItem* context, QObject* listenable,
                                             std::function<bool()> serverAvailable,
                                             CustomerServerService* service,
                                             std::function<std::optional<QString>()> currentUserId, QString userId,
                                             std::function<QCoro::Task<void>()> onAccepted)
{
    CustomerIdeInvitationInbox inbox({.service = service,
                                      .userId = std::move(userId),
                                      .currentUserId = std::move(currentUserId),
                                      .serverAvailable = std::move(serverAvailable),
                                      .onAccepted = std::move(onAccepted)},
                                     listenable);
    // The inbox is a local of this coroutine, so the QML engine must never take ownership and
    // delete it.
    QQmlEngine::setObjectOwnership(&inbox, QQmlEngine::CppOwnership);
    const QVariantMap initial{{QStringLiteral("inbox"), QVariant::fromValue<QObject*>(&inbox)}};
    inbox.show();
    try {
        QCoro::Task<QVariant> shown = vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(content, initial), context,
                                                                {.barrierDismissible = false, .name = QStringLiteral("ide.invitations.inbox")});
        co_await std::move(shown);
    } catch (...) {
        // Hidden on this path as well, so that runs in progress turn stale before the exception
        // leaves and the inbox is destroyed.
        inbox.hide();
        throw;
    }
    inbox.hide();
}

namespace {

QCoro::Task<void> refreshIfThere(QPointer<CustomerIdeWorkspaceController> controller)
{
    // The pointer is taken by value and tested when the refresh is due, which may be long after
    // the dialog opened.
    if (!controller)
        co_return;
    QCoro::Task<void> refreshing = controller->refresh();
    co_await std::move(refreshing);
}

} // namespace

QCoro::Task<void> showCustomerIdeInvitations(QQmlComponent* content, QQuickItem* context, CustomerIdeWorkspaceController* controller)
{
    // Copies, as the dialog may outlive the controller.
    const QPointer<CustomerIdeWorkspaceController> owner = controller;
    // The service and user id are read from the controller now, while it exists. The callbacks go
    // through the guarded pointer, so once the controller is gone the server counts as unavailable
    // and no user is reported, which makes the inbox not live.
    QCoro::Task<void> shown = showCustomerIdeInvitations(
        content, context, controller, [owner] { return owner && owner->serverAvailable(); }, controller->service(),
        [owner] { return owner ? owner->currentUserId() : std::nullopt; }, controller->userId(),
        [owner] { return refreshIfThere(owner); });
    co_await std::move(shown);
}

} // namespace varnel::customer_app
