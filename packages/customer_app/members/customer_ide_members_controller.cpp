/*
 * Keeps a workspace's member roster in step with the server through coroutines that may outlive
 * the controller or the user's access. `load` and `write` each take a new generation number, raise
 * the busy flag, await the service and accept the answer only while that number is still the
 * latest and access still holds; otherwise the roster is cleared. Failures pass through `failed`,
 * and `finish` lowers the busy flag. The membership changes wrap their service call in an action
 * and hand it to `write`. After an await, a lifetime guard is checked before members are touched
 * again.
 */
#include "customer_app/members/customer_ide_members_controller.h"

#include "base/failures.h"
#include "customer_app/data/customer_server_service.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace varnel::customer_app {

namespace {

QStringList distinct(const QStringList& addresses)
{
    QStringList kept;
    for (const QString& address : addresses)
        if (!kept.contains(address))
            kept.append(address);
    return kept;
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x1f || c.unicode() == 0x7f; });
}

// 12 bytes from the secure generator as 24 lower-case hexadecimal digits.
QString inviteRequestKey()
{
    QByteArray bytes(12, '\0');
    // The count is in 32-bit words: 3 words of 4 bytes fill the 12 bytes exactly, and a larger
    // count would write past the array.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 3);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

CustomerIdeMembersController::CustomerIdeMembersController(CustomerServerService* service, QString workspaceKey, QString userId,
                                                           std::function<std::optional<QString>()> currentUserId,
                                                           std::function<bool()> canManage, RefreshWorkspaces refreshWorkspaces,
                                                           const Clock* clock, QObject* parent)
    : QObject(parent), service_(service), workspaceKey_(std::move(workspaceKey)), userId_(std::move(userId)),
      currentUserId_(std::move(currentUserId)), canManage_(std::move(canManage)), refreshWorkspaces_(std::move(refreshWorkspaces)),
      clock_(clock ? clock : &SystemClock::instance())
{
}

CustomerIdeMembersController::~CustomerIdeMembersController() = default;

bool CustomerIdeMembersController::live() const
{
    if (disposed_)
        return false;
    try {
        return currentUserId_ && currentUserId_() == userId_ && canManage_ && canManage_();
    } catch (...) {
        return false;
    }
}

Timestamp CustomerIdeMembersController::now() const
{
    // Only the time elapsed since receipt comes from the local clock, so a wrong local setting
    // cancels out. With `observedAt` 12:00:00, receipt at local 12:03:00 and a local time of
    // 12:03:10, the result is 12:00:10.
    if (roster_ && receivedAt_)
        return roster_->observedAt + (clock_->now() - *receivedAt_);
    return clock_->now();
}

void CustomerIdeMembersController::tell()
{
    if (!disposed_)
        emit changed();
}

void CustomerIdeMembersController::accept(const CustomerIdeMembers& roster)
{
    // Thrown before any field changes, so the old roster survives; `load` and `write` catch it and
    // take the failure path.
    if (roster.userId != userId_ || roster.workspaceId != workspaceKey_)
        throw FormatError(QStringLiteral("Member scope changed"));
    roster_ = roster;
    receivedAt_ = clock_->now();
    loaded_ = true;
}

void CustomerIdeMembersController::clearAccess()
{
    roster_.reset();
    receivedAt_.reset();
    loaded_ = false;
    error_ = accessText;
}

void CustomerIdeMembersController::finish(quint64 generation)
{
    // A run whose generation was overtaken must not lower `busy_`, which may by now belong to a
    // newer run.
    if (disposed_ || generation != generation_)
        return;
    busy_ = false;
    ++revision_;
    tell();
}

QCoro::Task<bool> CustomerIdeMembersController::failed(quint64 generation, QString text)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Blocks further writes through `writable` until a roster is accepted again, while the old
    // roster itself can stay on display.
    loaded_ = false;
    if (live()) {
        try {
            QCoro::Task<void> refreshing = refreshWorkspaces_();
            co_await std::move(refreshing);
        } catch (...) {
        }
        if (!guard.alive())
            co_return false;
    }
    // The refresh may have ended access, or a newer run may have started, so this is asked after
    // the await and not before.
    if (current(generation))
        error_ = text;
    else
        clearAccess();
    co_return true;
}

QCoro::Task<void> CustomerIdeMembersController::load()
{
    if (disposed_ || busy_)
        co_return;
    if (!live()) {
        clearAccess();
        tell();
        co_return;
    }
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = ++generation_;
    busy_ = true;
    error_.reset();
    tell();
    // C++ forbids `co_await` inside a catch block, so the handler only records the failure and
    // recovery runs after it.
    bool failure = false;
    try {
        QCoro::Task<CustomerIdeMembers> reading = service_->ideMembers(workspaceKey_);
        const CustomerIdeMembers roster = co_await std::move(reading);
        if (!guard.alive())
            co_return;
        if (current(generation))
            accept(roster);
        else
            clearAccess();
    } catch (...) {
        failure = true;
    }
    if (!guard.alive())
        co_return;
    if (failure) {
        QCoro::Task<bool> recovering = failed(generation, loadFailedText);
        const bool alive = co_await std::move(recovering);
        if (!alive)
            co_return;
    }
    finish(generation);
}

// True means the action ran and a roster was accepted afterwards. If the service call succeeds but
// the workspace refresh or the second read throws, the answer is still false.
QCoro::Task<bool> CustomerIdeMembersController::write(Action action)
{
    if (!writable())
        co_return false;
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = ++generation_;
    busy_ = true;
    error_.reset();
    // Raised at the start and again in `finish`, so anything keyed by the revision changes even if
    // the write fails and the member versions stay the same.
    ++revision_;
    tell();
    bool result = false;
    bool failure = false;
    try {
        // `action` is a parameter and so lives in this coroutine's frame; the action's own
        // coroutine reads its captures from there for as long as it is suspended.
        QCoro::Task<std::optional<CustomerIdeMembers>> acting = action();
        std::optional<CustomerIdeMembers> roster = co_await std::move(acting);
        if (!guard.alive())
            co_return false;
        if (current(generation)) {
            // The list may have changed too, for example after a self-demotion.
            QCoro::Task<void> refreshing = refreshWorkspaces_();
            co_await std::move(refreshing);
            if (!guard.alive())
                co_return false;
        }
        // Access is asked again because the refresh may have ended it. Actions that return no
        // roster need this extra read; invite and resend bring their own.
        if (current(generation) && !roster) {
            QCoro::Task<CustomerIdeMembers> reading = service_->ideMembers(workspaceKey_);
            roster = co_await std::move(reading);
            if (!guard.alive())
                co_return false;
        }
        if (current(generation)) {
            accept(*roster);
            result = true;
        } else {
            clearAccess();
        }
    } catch (...) {
        failure = true;
    }
    if (!guard.alive())
        co_return false;
    if (failure) {
        QCoro::Task<bool> recovering = failed(generation, writeFailedText);
        const bool alive = co_await std::move(recovering);
        if (!alive)
            co_return false;
    }
    finish(generation);
    co_return result;
}

QCoro::Task<bool> CustomerIdeMembersController::setMember(CustomerIdeMember member, std::optional<CustomerRole> role,
                                                          std::optional<bool> enabled)
{
    if (!writable())
        co_return false;
    // The version check catches a member that changed after the caller copied it, before anything
    // is sent; `loaded_` is left alone, so writing remains possible.
    const std::optional<CustomerIdeMember> shown = roster_->find(member.userId);
    if (!shown || shown->version != member.version) {
        error_ = memberChangedText;
        tell();
        co_return false;
    }
    CustomerServerService* service = service_;
    const QString workspaceKey = workspaceKey_;
    // The service call takes both values, so the one not given is filled from the roster:
    // disabling an enabled customer sends customer and false.
    const CustomerRole newRole = role.value_or(shown->role);
    const bool newEnabled = enabled.value_or(shown->enabled);
    Action action = [=]() -> QCoro::Task<std::optional<CustomerIdeMembers>> {
        QCoro::Task<void> setting = service->setIdeMember(workspaceKey, member.userId, member.version, newRole, newEnabled);
        co_await std::move(setting);
        co_return std::nullopt;
    };
    QCoro::Task<bool> writing = write(std::move(action));
    const bool done = co_await std::move(writing);
    co_return done;
}

QCoro::Task<bool> CustomerIdeMembersController::cancel(CustomerIdeInvitation invitation)
{
    CustomerServerService* service = service_;
    const QString workspaceKey = workspaceKey_;
    Action action = [=]() -> QCoro::Task<std::optional<CustomerIdeMembers>> {
        QCoro::Task<void> cancelling = service->cancelIdeInvitation(workspaceKey, invitation.id, invitation.version);
        co_await std::move(cancelling);
        co_return std::nullopt;
    };
    QCoro::Task<bool> writing = write(std::move(action));
    const bool done = co_await std::move(writing);
    co_return done;
}

QCoro::Task<bool> CustomerIdeMembersController::resend(CustomerIdeInvitation invitation)
{
    CustomerServerService* service = service_;
    const QString workspaceKey = workspaceKey_;
    Action action = [=]() -> QCoro::Task<std::optional<CustomerIdeMembers>> {
        QCoro::Task<CustomerIdeMembers> resending = service->resendIdeInvitation(workspaceKey, invitation.id, invitation.version);
        CustomerIdeMembers roster = co_await std::move(resending);
        co_return roster;
    };
    QCoro::Task<bool> writing = write(std::move(action));
    const bool done = co_await std::move(writing);
    co_return done;
}

QCoro::Task<bool> CustomerIdeMembersController::invite(QStringList emails, CustomerRole role)
{
    QStringList normalised;
    for (const QString& address : emails)
        normalised.append(address.trimmed().toLower());
    normalised = distinct(normalised);
    // The fingerprint covers the role and the addresses in order, so the same input reuses the
    // request key after a failed attempt, while another role or order gets a new key.
    const QString fingerprint = customerIdeRoleText(role) + u'|' + normalised.join(u',');
    if (!pendingInvite_ || pendingInvite_->fingerprint != fingerprint)
        pendingInvite_ = PendingInvite{inviteRequestKey(), fingerprint};
    const QString requestKey = pendingInvite_->requestKey;
    const LifetimeGuard guard = lifetime_.guard();
    CustomerServerService* service = service_;
    const QString workspaceKey = workspaceKey_;
    Action action = [=]() -> QCoro::Task<std::optional<CustomerIdeMembers>> {
        QCoro::Task<CustomerIdeMembers> inviting = service->inviteIdeMembers(workspaceKey, normalised, role, requestKey);
        CustomerIdeMembers roster = co_await std::move(inviting);
        co_return roster;
    };
    QCoro::Task<bool> writing = write(std::move(action));
    const bool done = co_await std::move(writing);
    if (done && guard.alive())
        pendingInvite_.reset();
    co_return done;
}

// Protects the last active administrator: with two enabled administrators of whom one is blocked,
// the count is 1 and the other cannot be changed. Customers and disabled administrators are not
// part of that count, so changing them is allowed whatever it is.
bool CustomerIdeMembersController::canChange(const CustomerIdeMember& member) const
{
    if (!writable() || member.blocked)
        return false;
    if (member.role != CustomerRole::admin || !member.enabled)
        return true;
    const auto active = std::count_if(roster_->members.begin(), roster_->members.end(), [](const CustomerIdeMember& m) {
        return m.role == CustomerRole::admin && m.enabled && !m.blocked;
    });
    return active > 1;
}

std::optional<QStringList> CustomerIdeMembersController::emailList(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    // The limit counts pieces before duplicates are removed, so 21 copies of one address are
    // refused. Empty text splits into one empty piece and fails below, as does a trailing comma.
    const QStringList pieces = text.split(u',');
    if (pieces.size() < 1 || pieces.size() > maxInviteAddresses)
        return std::nullopt;
    QStringList addresses;
    for (const QString& piece : pieces) {
        const QString address = piece.trimmed().toLower();
        if (address.isEmpty() || address.size() > maxAddressLength || hasControlCharacter(address) || !pattern.match(address).hasMatch())
            return std::nullopt;
        addresses.append(address);
    }
    return distinct(addresses);
}

// Acts only on loss of access; regained access does not start a load here. The new generation
// makes running calls stale, and because `finish` ignores stale runs, `busy_` has to be lowered
// here.
void CustomerIdeMembersController::accessChanged()
{
    if (disposed_ || live())
        return;
    ++generation_;
    busy_ = false;
    pendingInvite_.reset();
    clearAccess();
    tell();
}

// Setting `disposed_` makes `live` false and silences `tell`; running calls find their generation
// stale when they resume.
void CustomerIdeMembersController::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ++generation_;
    roster_.reset();
    receivedAt_.reset();
    pendingInvite_.reset();
}

} // namespace varnel::customer_app
