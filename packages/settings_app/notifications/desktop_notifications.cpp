/*
 * Decides whether a notice goes to the host now, joins the morning digest or is turned away, and
 * keeps the stored settings and the host's digest in line with each other. The public operations
 * queue a private coroutine on `chain_`, so that one finishes before the next touches the shared
 * snapshot, permission and list of recent ids. A change to the collected notices is written to the
 * store first, and `syncDigest` then carries it to the host. `setPreference` needs a snapshot,
 * which a successful `refresh` provides.
 */
#include "settings_app/notifications/desktop_notifications.h"

#include "base/failures.h"

#include <QDateTime>

namespace varnel::settings_app {

namespace {

// Every digest goes out under this one id, whichever notices it collects.
const QString digestId = QStringLiteral("digest");
const QString digestTitle = QStringLiteral("확인할 일이 있어요");

// `limit` leaves the switch for the return at the end, so that the switch names all three kinds
// without a default and a compiler can warn when a fourth is added.
QString pendingLabel(DesktopAttentionKind kind)
{
    switch (kind) {
    case DesktopAttentionKind::approval:
        return QStringLiteral("승인 요청");
    case DesktopAttentionKind::failure:
        return QStringLiteral("실패한 작업");
    case DesktopAttentionKind::limit:
        break;
    }
    return QStringLiteral("사용 한도");
}

// Counted in UTF-16 units: stricter than the host's grapheme count, so what passes here passes there.
bool acceptable(const DesktopAttention& attention)
{
    // The title needs more than white space, yet its length is counted untrimmed: 118 letters and
    // 3 spaces make 121 and are turned down. An empty body passes.
    return !attention.id.isEmpty() && attention.id.size() <= 160 && !attention.title.trimmed().isEmpty()
        && attention.title.size() <= 120 && attention.body.size() <= 500;
}

// Edits the snapshot that the store hands to its update, not the copy in `snapshot_`.
NotificationSnapshot clearedPending(const NotificationSnapshot& snapshot)
{
    return snapshot.copyWith({.clearPending = true});
}

} // namespace

QCoro::Task<void> withoutDelivery(QCoro::Task<NotificationDelivery> delivery)
{
    // The task is move-only, and awaiting it here keeps it alive until the delivery has ended.
    co_await std::move(delivery);
}

DesktopNotifications::DesktopNotifications(std::unique_ptr<DesktopNotificationPlatform> platform, core::PreferencesStore& preferences,
                                           const Clock& clock, QTimeZone zone, QObject* parent)
    : QObject(parent), platform_(std::move(platform)), store_(preferences), clock_(clock), zone_(std::move(zone))
{
}

DesktopNotifications::~DesktopNotifications() = default;

std::optional<Timestamp> DesktopNotifications::digestTime(Timestamp now) const
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(epochMicros(now) / 1000, zone_);
    const int hour = local.time().hour();
    QDate day = local.date();
    if (hour >= 22)
        day = day.addDays(1);
    else if (hour >= 8)
        return std::nullopt;
    // Built from the wall clock in `zone_` instead of by adding hours, so that it is still 08:00
    // after a night in which the clocks change.
    const QDateTime eight(day, QTime(8, 0), zone_);
    return timestampFromEpochMicros(eight.toMSecsSinceEpoch() * 1000);
}

QString DesktopNotifications::digestBody(const QList<DesktopAttentionKind>& pending)
{
    QStringList labels;
    for (DesktopAttentionKind kind : pending)
        labels.append(pendingLabel(kind));
    return labels.join(QStringLiteral(" · ")) + QStringLiteral(" 알림을 앱에서 확인해 주세요.");
}

QCoro::Task<NotificationDelivery> DesktopNotifications::emit_(DesktopAttention attention)
{
    // The lambda holds its own copy of the attention, since it may wait behind other operations
    // after the caller's has gone.
    return chain_.run<NotificationDelivery>([this, attention]() { return deliver(attention); });
}

QCoro::Task<void> DesktopNotifications::refresh()
{
    return chain_.run<void>([this]() { return reload(); });
}

QCoro::Task<void> DesktopNotifications::clearPending()
{
    return chain_.run<void>([this]() { return dropPending(); });
}

QCoro::Task<bool> DesktopNotifications::setPreference(NotificationPreference preference, bool value)
{
    // The refusals below come from coroutines without captures: the lambda object is gone at the
    // end of the statement, and a captured value would go with it.
    if (busy_ || !snapshot_)
        return []() -> QCoro::Task<bool> { co_return false; }();
    // Set before queueing, not inside `savePreference`, so that a second press is refused even
    // while the first still waits on the chain.
    busy_ = true;
    error_.clear();
    emit changed();
    return chain_.run<bool>([this, preference, value]() { return savePreference(preference, value); });
}

QCoro::Task<void> DesktopNotifications::requestPermission()
{
    if (busy_)
        return []() -> QCoro::Task<void> { co_return; }();
    busy_ = true;
    emit changed();
    return chain_.run<void>([this]() { return askPermission(); });
}

// `recentOrder_` and `recent_` hold the same ids, so both change together. With 256 ids kept, a
// 257th new one drops the first in the order.
void DesktopNotifications::remember(const QString& id, Timestamp at)
{
    // A repeat after the window keeps its place: the oldest first delivery goes first.
    if (!recent_.contains(id))
        recentOrder_.append(id);
    recent_.insert(id, at);
    while (recentOrder_.size() > recentLimit)
        recent_.remove(recentOrder_.takeFirst());
}

QCoro::Task<NotificationDelivery> DesktopNotifications::deliver(DesktopAttention attention)
{
    const Timestamp now = clock_.now();
    const auto last = recent_.constFind(attention.id);
    // The window counts from the last delivery, and a dropped repeat does not extend it. After a
    // delivery at 12:00:00 the same id is dropped at 12:04:59 and goes on at 12:05:00.
    if (last != recent_.constEnd() && now - *last < repeatWindow)
        co_return NotificationDelivery::duplicate;
    if (!acceptable(attention))
        co_return NotificationDelivery::failed;
    bool queued = false;
    try {
        const NotificationSnapshot stored = co_await store_.load();
        if (!stored.preferences().allows(attention.kind))
            co_return NotificationDelivery::muted;
        // Asked anew for each notice, because the user can change it in the system's settings
        // while the app runs.
        permission_ = co_await platform_->permission();
        if (permission_ != NotificationPermission::authorized)
            co_return NotificationDelivery::unavailable;
        const std::optional<Timestamp> digestAt = stored.preferences().quietHours ? digestTime(now) : std::nullopt;
        if (!digestAt) {
            const bool accepted = co_await platform_->submit(attention.id, attention.title, attention.body, stored.preferences().sound, std::nullopt);
            if (!accepted)
                throw StateError(QStringLiteral("Notification not accepted"));
        } else {
            const DesktopAttentionKind kind = attention.kind;
            const Timestamp due = *digestAt;
            snapshot_ = co_await store_.update([kind, due](const NotificationSnapshot& current) {
                // Notices at 23:10 and at 07:30 the next morning share one due time and so one
                // digest. Kinds left over from another due time are replaced, not carried along.
                QList<DesktopAttentionKind> pending = current.due() == due ? current.pending() : QList<DesktopAttentionKind>();
                pending.append(kind);
                // A new digest is wanted now, so a cancellation still outstanding must not remove
                // it in `syncDigest`.
                return current.copyWith({.pending = pending, .due = std::optional<Timestamp>(due), .cancelDigest = false});
            });
            const NotificationSnapshot collected = *snapshot_;
            co_await syncDigest(collected);
            queued = true;
        }
    } catch (const std::exception& failure) {
        qWarning("desktop notification %s not delivered: %s", qUtf8Printable(attention.id), failure.what());
        error_ = notification_texts::deliveryFailed;
        emit changed();
        co_return NotificationDelivery::failed;
    }
    // Reached only after a delivery or a queued digest: a muted, unavailable or failed notice is
    // not remembered, and its id can be tried again at once.
    remember(attention.id, now);
    error_.clear();
    emit changed();
    co_return queued ? NotificationDelivery::queued : NotificationDelivery::submitted;
}

// Takes the snapshot by value because it replaces `snapshot_` itself while it runs. An outstanding
// cancellation comes first and ends the call; otherwise the pending kinds are submitted, or
// cleared once their time has passed.
QCoro::Task<void> DesktopNotifications::syncDigest(NotificationSnapshot snapshot)
{
    if (snapshot.cancelDigest()) {
        co_await platform_->cancelDigest();
        // Cleared only after the host has cancelled. If that call throws, the flag stays stored
        // and the next sync tries again.
        snapshot_ = co_await store_.update([](const NotificationSnapshot& current) { return current.copyWith({.cancelDigest = false}); });
        co_return;
    }
    if (permission_ != NotificationPermission::authorized || snapshot.pending().isEmpty())
        co_return;
    const std::optional<Timestamp> digestAt = snapshot.preferences().quietHours ? snapshot.due() : std::nullopt;
    // With quiet hours off there is no time to wait for, and the collected notices go out at once.
    // A digest due at 08:00 and looked at by 08:05 is not submitted again, only cleared.
    if (!digestAt || *digestAt > clock_.now()) {
        const QString body = digestBody(snapshot.pending());
        const bool accepted = co_await platform_->submit(digestId, digestTitle, body, snapshot.preferences().sound, digestAt);
        if (!accepted)
            throw StateError(QStringLiteral("Digest not accepted"));
        // A timed digest stays pending until it is due: the host shows it then.
        if (digestAt)
            co_return;
    }
    snapshot_ = co_await store_.update(clearedPending);
}

QCoro::Task<void> DesktopNotifications::reload()
{
    try {
        NotificationSnapshot stored = co_await store_.load();
        // Drops a digest whose time has passed before `syncDigest` sees it. With quiet hours off,
        // that method would otherwise submit the old notices at once.
        if (stored.due() && *stored.due() <= clock_.now())
            stored = co_await store_.update(clearedPending);
        const NotificationPermission permission = co_await platform_->permission();
        // Assigned only when both the store and the platform have answered, so a failed read never
        // leaves a new snapshot beside an old permission.
        snapshot_ = stored;
        permission_ = permission;
        error_.clear();
    } catch (const std::exception& failure) {
        qWarning("notification settings not read: %s", failure.what());
        snapshot_.reset();
        error_ = notification_texts::readFailed;
        emit changed();
        co_return;
    }
    // Tried apart from the read: when only the digest fails, the snapshot stays and the settings
    // remain usable beside the error text.
    try {
        const NotificationSnapshot current = *snapshot_;
        co_await syncDigest(current);
    } catch (const std::exception& failure) {
        qWarning("notification digest not brought in line: %s", failure.what());
        error_ = notification_texts::readDigestFailed;
    }
    emit changed();
}

QCoro::Task<void> DesktopNotifications::dropPending()
{
    snapshot_ = co_await store_.update([](const NotificationSnapshot& current) {
        // The cancellation is stored before the host is asked, so that it survives a failing host
        // call and the next `reload` carries it out.
        return current.copyWith({.cancelDigest = true, .clearPending = true});
    });
    co_await platform_->cancelDigest();
    snapshot_ = co_await store_.update([](const NotificationSnapshot& current) { return current.copyWith({.cancelDigest = false}); });
    // Forgotten ids may be delivered again at once, without waiting for the window to end.
    recent_.clear();
    recentOrder_.clear();
    emit changed();
}

QCoro::Task<bool> DesktopNotifications::savePreference(NotificationPreference preference, bool value)
{
    try {
        snapshot_ = co_await store_.update([preference, value](const NotificationSnapshot& current) {
            const NotificationPreferences preferences = current.preferences().withValue(preference, value);
            QList<DesktopAttentionKind> kept;
            // Kinds the new preferences mute leave the digest. With approval and failure pending,
            // turning failure off keeps approval, and the digest is submitted again with the
            // shorter text.
            for (DesktopAttentionKind kind : current.pending()) {
                if (preferences.allows(kind))
                    kept.append(kind);
            }
            if (kept.isEmpty()) {
                // The host is asked to cancel only if something was pending or an earlier
                // cancellation is still open.
                const bool cancel = !current.pending().isEmpty() || current.cancelDigest();
                return current.copyWith({.preferences = preferences, .cancelDigest = cancel, .clearPending = true});
            }
            return current.copyWith({.preferences = preferences, .pending = kept, .cancelDigest = false});
        });
    } catch (const std::exception& failure) {
        qWarning("notification preference not saved: %s", failure.what());
        error_ = notification_texts::saveFailed;
        busy_ = false;
        emit changed();
        co_return false;
    }
    // The preference is stored by now, so a failure from here on changes the status text but not
    // the result, which stays true.
    try {
        permission_ = co_await platform_->permission();
        const NotificationSnapshot saved = *snapshot_;
        co_await syncDigest(saved);
    } catch (const std::exception& failure) {
        qWarning("notification digest not updated after a preference: %s", failure.what());
        error_ = notification_texts::savedDigestFailed;
    }
    busy_ = false;
    emit changed();
    co_return true;
}

QCoro::Task<void> DesktopNotifications::askPermission()
{
    try {
        permission_ = co_await platform_->requestPermission();
        error_.clear();
        // Notices stored while permission was missing can go out now. Without a snapshot there is
        // nothing to bring in line.
        if (permission_ == NotificationPermission::authorized && snapshot_) {
            const NotificationSnapshot current = *snapshot_;
            co_await syncDigest(current);
        }
    } catch (const std::exception& failure) {
        qWarning("notification permission not asked: %s", failure.what());
        error_ = notification_texts::permissionFailed;
    }
    busy_ = false;
    emit changed();
}

} // namespace varnel::settings_app
