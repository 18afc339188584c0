#pragma once
// A notification platform and a preference store for the service's tests: both keep what they were
// asked, and either can be made to refuse or to wait.

#include "base/completer.h"
#include "base/failures.h"
#include "settings_app/notifications/notification_channel.h"
#include "settings_app/notifications/notification_settings.h"

#include <QHash>

namespace varnel::settings_app::testing {

inline Completer<> done()
{
    Completer<> completed;
    completed.complete();
    return completed;
}

// Keeps every text written under the notification key, so a test sees the states the store went through.
class RecordingPreferences final : public core::PreferencesStore {
public:
    std::optional<core::PreferenceValue> value(const QString& key) const override
    {
        const auto it = values.constFind(key);
        return it == values.constEnd() ? std::nullopt : std::optional<core::PreferenceValue>(*it);
    }
    QStringList allKeys() const override { return values.keys(); }
    QCoro::Task<bool> setValue(QString key, core::PreferenceValue value) override
    {
        const Completer<> saved = writeHold;
        co_await saved.future();
        if (refuseWrites)
            co_return false;
        writes.append(parseJson(std::get<QString>(value).toUtf8()));
        values.insert(key, std::move(value));
        co_return true;
    }
    QCoro::Task<bool> remove(QString key) override
    {
        values.remove(key);
        co_return true;
    }
    QCoro::Task<void> reload() override
    {
        ++reloads;
        co_return;
    }

    void store(const Json& document) { values.insert(NotificationSettingsStore::key, QString::fromUtf8(dumpJson(document))); }
    Json stored() const { return parseJson(std::get<QString>(values.value(NotificationSettingsStore::key)).toUtf8()); }

    QHash<QString, core::PreferenceValue> values;
    QList<Json> writes;
    bool refuseWrites = false;
    int reloads = 0;
    // Replaced by a test that wants writes to wait.
    Completer<> writeHold = done();
};

struct Submitted {
    QString id, title, body;
    bool sound;
    std::optional<Timestamp> at;
};

class FakePlatform final : public DesktopNotificationPlatform {
public:
    QCoro::Task<NotificationPermission> permission() override
    {
        ++permissionCalls;
        const Completer<> answer = permissionHold;
        co_await answer.future();
        if (failPermission)
            throw StateError(QStringLiteral("no permission answer"));
        co_return granted;
    }
    QCoro::Task<NotificationPermission> requestPermission() override
    {
        const Completer<> release = hold;
        co_await release.future();
        co_return granted;
    }
    QCoro::Task<bool> submit(QString id, QString title, QString body, bool sound, std::optional<Timestamp> at) override
    {
        submitted.append({id, title, body, sound, at});
        co_return accept;
    }
    QCoro::Task<void> cancelDigest() override
    {
        ++cancels;
        co_return;
    }

    NotificationPermission granted = NotificationPermission::authorized;
    bool accept = true;
    bool failPermission = false;
    int permissionCalls = 0;
    int cancels = 0;
    QList<Submitted> submitted;
    // Replaced by a test that wants the permission calls to wait.
    Completer<> hold = done();
    Completer<> permissionHold = done();
};

} // namespace varnel::settings_app::testing
