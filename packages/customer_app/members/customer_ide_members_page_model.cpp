/*
 * Turns the members controller's state into strings, colours and row maps for a QML page, and the
 * page's actions into controller calls. The row builders start from `roster`, which yields nothing
 * without access, so they return empty lists then. Actions on a member or invitation look it up
 * again by id, so that the controller receives the current version. The controller's `changed`
 * signal passes through `follow` to the page. Dialogs open through `show`, and a field per dialog
 * keeps it from opening twice until its run has ended.
 */
#include "customer_app/members/customer_ide_members_page_model.h"

#include "base/async.h"
#include "customer_app/views/customer_palette.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QTextBoundaryFinder>

namespace varnel::customer_app {

namespace {

QString roleValue(CustomerRole role) { return customerIdeRoleText(role); }

// Accepts exactly the two lower-case values; other text, including the "Admin" label of the
// invitation rows, gives no role, and the callers then do nothing.
std::optional<CustomerRole> roleOf(const QString& value)
{
    if (value == u"admin")
        return CustomerRole::admin;
    if (value == u"customer")
        return CustomerRole::customer;
    return std::nullopt;
}

// The pill behind a status label: its colour, faint.
QColor tinted(QColor color)
{
    color.setAlphaF(0.16f);
    return color;
}

QCoro::Task<void> dropAnswer(QCoro::Task<bool> call)
{
    co_await std::move(call);
}

} // namespace

CustomerIdeMembersPageModel::CustomerIdeMembersPageModel(CustomerIdeMembersController* controller, QObject* parent)
    : QObject(parent), controller_(controller)
{
    if (controller)
        connect(controller, &CustomerIdeMembersController::changed, this, &CustomerIdeMembersPageModel::follow);
}

void CustomerIdeMembersPageModel::follow()
{
    // Without access, open dialogs are asked to close before the page is told to update. Their
    // fields are not cleared here; that happens when each dialog's run in `show` ends.
    if (!live() && (inviteOpen_ || disabling_ || appsOf_))
        emit dialogsClosed();
    emit changed();
}

// The pointer leads into the controller's own optional and is valid only until the roster is
// replaced or cleared, so it must not be kept across an await or a later event.
const CustomerIdeMembers* CustomerIdeMembersPageModel::roster() const
{
    return live() && controller_->roster() ? &*controller_->roster() : nullptr;
}

std::optional<CustomerIdeMember> CustomerIdeMembersPageModel::member(const QString& userId) const
{
    const CustomerIdeMembers* shown = roster();
    return shown ? shown->find(userId) : std::nullopt;
}

QString CustomerIdeMembersPageModel::headerLine() const
{
    // Without a roster the line reads "팀 · —명", with a dash and not 0, since the number is
    // unknown.
    const CustomerIdeMembers* shown = roster();
    return (shown ? shown->workspaceName : QStringLiteral("팀")) + QStringLiteral(" · ")
           + (shown ? QString::number(shown->members.size()) : QStringLiteral("—")) + QStringLiteral("명");
}

void CustomerIdeMembersPageModel::setTab(int tab)
{
    if (tab < 0 || tab > 2 || tab == tab_)
        return;
    tab_ = tab;
    emit changed();
}

QString CustomerIdeMembersPageModel::body() const
{
    // A roster takes precedence over the spinner, so a reload keeps the list on the page.
    if (roster())
        return QStringLiteral("roster");
    return busy() ? QStringLiteral("spinner") : QStringLiteral("offline");
}

QString CustomerIdeMembersPageModel::avatarOf(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    // Cuts at a grapheme boundary, because taking one QChar could split a surrogate pair or
    // separate a letter from its combining mark.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : name.size());
}

QString CustomerIdeMembersPageModel::lastSeen(std::optional<Timestamp> time, Timestamp now)
{
    using namespace std::chrono;
    if (!time)
        return QStringLiteral("접속 기록 없음");
    const microseconds difference = now - *time;
    // A time slightly ahead of `now` gives a negative difference and also reads as now.
    if (difference < minutes(1))
        return QStringLiteral("지금");
    if (difference < hours(1))
        return QString::number(duration_cast<minutes>(difference).count()) + QStringLiteral("분 전");
    if (difference < days(1))
        return QString::number(duration_cast<hours>(difference).count()) + QStringLiteral("시간 전");
    // The casts truncate: 119 minutes is 1 hour, and 47 hours is 1 day. "어제" therefore means 24 to
    // under 48 hours ago, not the previous calendar day.
    const auto wholeDays = duration_cast<days>(difference).count();
    return wholeDays == 1 ? QStringLiteral("어제") : QString::number(wholeDays) + QStringLiteral("일 전");
}

QString CustomerIdeMembersPageModel::invitationStatus(const CustomerIdeInvitation& invitation, Timestamp now)
{
    // A failed delivery wins over expiry. `invitationStatusColor` tests in the same order, and the
    // two must stay aligned or the label and its colour would disagree.
    if (invitation.deliveryState == CustomerInvitationDelivery::failed)
        return QStringLiteral("전송 실패");
    if (invitation.expired(now))
        return QStringLiteral("만료됨");
    return QString::number(invitation.daysLeft(now)) + QStringLiteral("일 남음");
}

QColor CustomerIdeMembersPageModel::invitationStatusColor(const CustomerIdeInvitation& invitation, Timestamp now)
{
    if (invitation.deliveryState == CustomerInvitationDelivery::failed)
        return CustomerPalette::error();
    if (invitation.expired(now))
        return CustomerPalette::dim();
    return CustomerPalette::info();
}

QVariantList CustomerIdeMembersPageModel::memberRows() const
{
    QVariantList rows;
    const CustomerIdeMembers* shown = roster();
    if (!shown)
        return rows;
    const QString inspected = selected_.value_or(controller_->userId());
    const Timestamp now = controller_->now();
    // The revision is part of the role key, so a write gives the row a new key even when the
    // member's version did not move: user u1 at version 4 and revision 7 gives
    // "ide.members.role.u1.4.7". The three-argument `arg` replaces in one pass, so a percent sign
    // in an id is not taken for a placeholder.
    const QString revision = QString::number(controller_->revision());
    for (const CustomerIdeMember& m : shown->members) {
        // A blocked member shows as off even while `enabled` is true.
        rows.append(QVariantMap{
            {QStringLiteral("userId"), m.userId},
            {QStringLiteral("name"), m.name},
            {QStringLiteral("email"), m.email},
            {QStringLiteral("avatar"), avatarOf(m.name)},
            {QStringLiteral("role"), roleValue(m.role)},
            {QStringLiteral("roleKey"), QStringLiteral("ide.members.role.%1.%2.%3").arg(m.userId, QString::number(m.version), revision)},
            {QStringLiteral("changeable"), controller_->canChange(m)},
            {QStringLiteral("on"), m.enabled && !m.blocked},
            {QStringLiteral("lastSeen"), lastSeen(m.lastSeenAt, now)},
            {QStringLiteral("selected"), m.userId == inspected},
        });
    }
    return rows;
}

QVariantMap CustomerIdeMembersPageModel::inspector() const
{
    // A selected member who is no longer in the roster gives an empty map; there is no fallback to
    // the signed-in user.
    const std::optional<CustomerIdeMember> m = member(selected_.value_or(controller_ ? controller_->userId() : QString()));
    if (!m)
        return {};
    QVariantList permissions;
    for (const CustomerIdePermissionEntry& entry : customerIdePermissionTable()) {
        const bool on = m->has(entry.permission);
        permissions.append(QVariantMap{{QStringLiteral("label"), entry.label},
                                       {QStringLiteral("on"), on},
                                       {QStringLiteral("accessible"), entry.label + QStringLiteral(": ") + (on ? QStringLiteral("허용") : QStringLiteral("제한"))}});
    }
    return {{QStringLiteral("userId"), m->userId},
            {QStringLiteral("avatar"), avatarOf(m->name)},
            {QStringLiteral("title"), m->name + QStringLiteral(" · ") + m->roleLabel()},
            {QStringLiteral("count"), QStringLiteral("%1개 중 %2개 켜짐").arg(permissions.size()).arg(m->enabledPermissions())},
            {QStringLiteral("permissions"), permissions}};
}

QVariantList CustomerIdeMembersPageModel::invitationRows() const
{
    QVariantList rows;
    const CustomerIdeMembers* shown = roster();
    if (!shown)
        return rows;
    const Timestamp now = controller_->now();
    for (const CustomerIdeInvitation& invitation : shown->invitations) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), invitation.id},
            {QStringLiteral("email"), invitation.email},
            {QStringLiteral("role"), invitation.role == CustomerRole::admin ? QStringLiteral("Admin") : QStringLiteral("고객")},
            {QStringLiteral("age"), lastSeen(invitation.createdAt, now)},
            {QStringLiteral("status"), invitationStatus(invitation, now)},
            {QStringLiteral("statusColor"), invitationStatusColor(invitation, now)},
            {QStringLiteral("statusTint"), tinted(invitationStatusColor(invitation, now))},
        });
    }
    return rows;
}

QVariantList CustomerIdeMembersPageModel::customerRows() const
{
    QVariantList rows;
    const CustomerIdeMembers* shown = roster();
    if (!shown)
        return rows;
    for (const CustomerIdeMember& m : shown->members) {
        if (m.role != CustomerRole::customer)
            continue;
        rows.append(QVariantMap{{QStringLiteral("userId"), m.userId},
                                {QStringLiteral("name"), m.businessName.isEmpty() ? m.name : m.businessName},
                                {QStringLiteral("apps"), QStringLiteral("앱 ") + QString::number(m.projects.size())}});
    }
    return rows;
}

void CustomerIdeMembersPageModel::start()
{
    // `started_` records that the first load was asked for, not that it succeeded; repeated calls
    // do nothing, and later reads go through `reload`.
    if (started_ || !controller_)
        return;
    started_ = true;
    detach(controller_->load(), QStringLiteral("reading the team workspace's members"));
}

void CustomerIdeMembersPageModel::reload()
{
    if (controller_ && !controller_->busy())
        detach(controller_->load(), QStringLiteral("reading the team workspace's members"));
}

void CustomerIdeMembersPageModel::select(const QString& userId)
{
    selected_ = userId;
    emit changed();
}

void CustomerIdeMembersPageModel::chooseRole(const QString& userId, const QString& role)
{
    const std::optional<CustomerIdeMember> m = member(userId);
    const std::optional<CustomerRole> chosen = roleOf(role);
    // Choosing the current role sends nothing. `canChange` also covers the controller being busy
    // or without access.
    if (!m || !chosen || m->role == *chosen || !controller_->canChange(*m))
        return;
    detach(dropAnswer(controller_->setMember(*m, chosen, std::nullopt)), QStringLiteral("changing a member's role"));
}

void CustomerIdeMembersPageModel::switchMember(const QString& userId, bool on)
{
    const std::optional<CustomerIdeMember> m = member(userId);
    if (!m || !controller_->canChange(*m))
        return;
    // Enabling is sent at once, whereas disabling only opens the confirmation; the write then
    // comes from `confirmDisable`.
    if (on) {
        detach(dropAnswer(controller_->setMember(*m, std::nullopt, true)), QStringLiteral("enabling a member"));
        return;
    }
    if (disabling_)
        return;
    // Set before `show`, which runs the clearing function at once when it has no component or
    // context; in the other order the field would stay set and block later attempts.
    disabling_ = userId;
    show(disableDialog_, {{QStringLiteral("name"), m->name}}, [this] { disabling_.reset(); });
    emit changed();
}

void CustomerIdeMembersPageModel::resend(const QString& invitationId)
{
    const CustomerIdeMembers* shown = roster();
    if (!shown)
        return;
    // An id that is no longer in the roster sends nothing. The whole invitation is passed on
    // because the controller needs its version as well as its id.
    for (const CustomerIdeInvitation& invitation : shown->invitations)
        if (invitation.id == invitationId)
            detach(dropAnswer(controller_->resend(invitation)), QStringLiteral("resending an invitation"));
}

void CustomerIdeMembersPageModel::cancel(const QString& invitationId)
{
    const CustomerIdeMembers* shown = roster();
    if (!shown)
        return;
    for (const CustomerIdeInvitation& invitation : shown->invitations)
        if (invitation.id == invitationId)
            detach(dropAnswer(controller_->cancel(invitation)), QStringLiteral("cancelling an invitation"));
}

void CustomerIdeMembersPageModel::openInvite()
{
    if (inviteOpen_ || !writable())
        return;
    inviteOpen_ = true;
    show(inviteDialog_, {}, [this] { inviteOpen_ = false; });
    emit changed();
}

void CustomerIdeMembersPageModel::showApps(const QString& userId)
{
    const std::optional<CustomerIdeMember> m = member(userId);
    // Needs only a roster, not write access, since the dialog is given nothing but a heading and
    // project names.
    if (!m || appsOf_)
        return;
    appsOf_ = userId;
    QVariantList projects;
    for (const CustomerIdeMemberProject& project : m->projects)
        projects.append(project.name);
    show(appsDialog_,
         {{QStringLiteral("heading"), (m->businessName.isEmpty() ? m->name : m->businessName) + QStringLiteral(" · 공유 앱")},
          {QStringLiteral("projects"), projects}},
         [this] { appsOf_.reset(); });
    emit changed();
}

void CustomerIdeMembersPageModel::setDialogs(QQmlComponent* invite, QQmlComponent* disable, QQmlComponent* apps, QQuickItem* context)
{
    inviteDialog_ = invite;
    disableDialog_ = disable;
    appsDialog_ = apps;
    context_ = context;
}

// `clear` resets the caller's open-dialog field. It runs when the dialog ends or fails, but not
// once the model is gone, because it captures the model.
void CustomerIdeMembersPageModel::show(QQmlComponent* component, QVariantMap extra, std::function<void()> clear)
{
    if (!component || !context_) {
        clear();
        return;
    }
    extra.insert(QStringLiteral("model"), QVariant::fromValue<QObject*>(this));
    const LifetimeGuard guard = lifetime_.guard();
    // A coroutine lambda with captures would read them from the closure, which dies when `show`
    // returns while the dialog is still up. Passing everything as parameters copies it into the
    // coroutine frame.
    auto run = [](QQmlComponent* component, QVariantMap initial, QQuickItem* context, LifetimeGuard guard,
                  std::function<void()> clear) -> QCoro::Task<void> {
        // The page may have gone with its model while the dialog was up.
        try {
            QCoro::Task<QVariant> shown = vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(component, initial), context,
                                                                    {.barrierDismissible = true});
            co_await std::move(shown);
        } catch (...) {
        }
        if (guard.alive()) {
            clear();
        }
    };
    // The clearing function is wrapped so that the page is told only after the field is empty, and
    // so reads the new state.
    detach(run(component, std::move(extra), context_.data(), guard, [this, clear, guard] {
               clear();
               if (guard.alive())
                   emit changed();
           }),
           QStringLiteral("showing a members dialog"));
}

// Gives 0 for the whole text as soon as one address is invalid, not the number of valid ones.
int CustomerIdeMembersPageModel::inviteCount(const QString& text) const
{
    const std::optional<QStringList> list = CustomerIdeMembersController::emailList(text);
    return list ? int(list->size()) : 0;
}

void CustomerIdeMembersPageModel::submitInvite(const QString& text, const QString& role)
{
    const std::optional<QStringList> list = CustomerIdeMembersController::emailList(text);
    const std::optional<CustomerRole> chosen = roleOf(role);
    if (!list || !chosen || !writable())
        return;
    const LifetimeGuard guard = lifetime_.guard();
    auto run = [](CustomerIdeMembersPageModel* model, QPointer<CustomerIdeMembersController> controller, QStringList list,
                  CustomerRole role, LifetimeGuard guard) -> QCoro::Task<void> {
        QCoro::Task<bool> inviting = controller->invite(list, role);
        const bool ok = co_await std::move(inviting);
        // The model may be destroyed while the invitation is in flight, so `model` is touched only
        // after the guard confirms it.
        if (guard.alive())
            emit model->inviteEnded(ok);
    };
    detach(run(this, controller_, *list, *chosen, guard), QStringLiteral("inviting members"));
}

void CustomerIdeMembersPageModel::confirmDisable()
{
    // Looks the member up at confirmation, so a roster that arrived while the dialog was open
    // supplies the version. If the member has left the roster, nothing is sent and no
    // `disableEnded` follows.
    const std::optional<CustomerIdeMember> m = disabling_ ? member(*disabling_) : std::nullopt;
    if (!m || !writable())
        return;
    const LifetimeGuard guard = lifetime_.guard();
    auto run = [](CustomerIdeMembersPageModel* model, QPointer<CustomerIdeMembersController> controller, CustomerIdeMember m,
                  LifetimeGuard guard) -> QCoro::Task<void> {
        QCoro::Task<bool> disabling = controller->setMember(m, std::nullopt, false);
        const bool ok = co_await std::move(disabling);
        if (guard.alive())
            emit model->disableEnded(ok);
    };
    detach(run(this, controller_, *m, guard), QStringLiteral("disabling a member"));
}

} // namespace varnel::customer_app
