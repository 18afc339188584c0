#pragma once
// The notification preferences and the digest collected during quiet hours, and the store that keeps
// both as one JSON document in the application's preferences.

#include "base/iso_time.h"
#include "base/json.h"
#include "core/contract/preferences_store.h"
#include "settings_app/notifications/desktop_attention.h"

#include <QCoroTask>
#include <QList>
#include <functional>
#include <optional>

namespace varnel::settings_app {

VARNEL_ENUM(NotificationPreference, approval, failure, limit, sound, quietHours)

VARNEL_ENUM(NotificationDelivery, muted, unavailable, duplicate, queued, submitted, failed)

struct NotificationPreferences {
    bool approval = true;
    bool failure = true;
    bool limit = true;
    bool sound = false;
    bool quietHours = true;

    bool allows(DesktopAttentionKind kind) const;
    bool value(NotificationPreference preference) const;
    NotificationPreferences withValue(NotificationPreference preference, bool value) const;

    Json toJson() const;
    // FormatError unless all five flags are booleans.
    static NotificationPreferences fromJson(const Json& json);
    bool operator==(const NotificationPreferences&) const = default;
};

class NotificationSnapshot {
public:
    NotificationSnapshot() = default;
    // InvalidArgumentError when pending kinds come without `due` or together with `cancelDigest`.
    NotificationSnapshot(NotificationPreferences preferences, QList<DesktopAttentionKind> pending, std::optional<Timestamp> due,
                         bool cancelDigest);

    const NotificationPreferences& preferences() const { return preferences_; }
    // In the order the kinds were first queued; a kind appears once.
    const QList<DesktopAttentionKind>& pending() const { return pending_; }
    const std::optional<Timestamp>& due() const { return due_; }
    bool cancelDigest() const { return cancelDigest_; }

    struct Changes {
        std::optional<NotificationPreferences> preferences;
        std::optional<QList<DesktopAttentionKind>> pending;
        // Set: `due` becomes its value (which may be none).
        std::optional<std::optional<Timestamp>> due;
        std::optional<bool> cancelDigest;
        // Empties `pending` and `due`; given ones are then ignored.
        bool clearPending = false;
    };
    NotificationSnapshot copyWith(const Changes& changes) const;

    Json toJson() const;
    // FormatError for another version, a wrong type, an unknown kind or a broken invariant.
    static NotificationSnapshot fromJson(const Json& json);
    bool operator==(const NotificationSnapshot&) const = default;

private:
    NotificationPreferences preferences_;
    QList<DesktopAttentionKind> pending_;
    std::optional<Timestamp> due_;
    bool cancelDigest_ = false;
};

class NotificationSettingsStore {
public:
    static inline const QString key = QStringLiteral("varnel.notifications.v1");

    // `preferences` must outlive the store.
    explicit NotificationSettingsStore(core::PreferencesStore& preferences) : preferences_(preferences) {}

    // The default snapshot when nothing is stored; FormatError for a stored text that does not read.
    QCoro::Task<NotificationSnapshot> load();
    // Reads, transforms and writes; StateError "Could not save notification preferences" when the
    // preference store refuses the write.
    QCoro::Task<NotificationSnapshot> update(std::function<NotificationSnapshot(const NotificationSnapshot&)> transform);

private:
    QCoro::Task<NotificationSnapshot> read();
    QCoro::Task<NotificationSnapshot> write(std::function<NotificationSnapshot(const NotificationSnapshot&)> transform);

    core::PreferencesStore& preferences_;
    // A failed write may leave the store's cache ahead of its file: the next operation reads it again.
    bool reloadBeforeNext_ = false;
};

} // namespace varnel::settings_app
