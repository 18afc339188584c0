#pragma once
// Preferences over another store with a hand on its writes and reloads: writes can be held or
// refused, reloads counted or made to fail once.

#include "base/completer.h"
#include "base/failures.h"
#include "core/contract/preferences_store.h"

#include <QStringList>
#include <optional>
#include <utility>

namespace varnel::settings_app::testing {

class ScriptedPreferences final : public core::PreferencesStore {
public:
    explicit ScriptedPreferences(core::PreferencesStore& inner) : inner_(inner) {}

    std::optional<core::PreferenceValue> value(const QString& key) const override
    {
        log.append(QStringLiteral("read ") + key);
        return inner_.value(key);
    }
    QStringList allKeys() const override { return inner_.allKeys(); }
    QCoro::Task<bool> setValue(QString key, core::PreferenceValue value) override
    {
        log.append(QStringLiteral("write ") + key);
        if (gate)
            co_await gate->future();
        if (refuseWrites)
            co_return false;
        co_return co_await inner_.setValue(key, value);
    }
    QCoro::Task<bool> remove(QString key) override { return inner_.remove(key); }
    QCoro::Task<void> reload() override
    {
        ++reloads;
        if (std::exchange(failNextReload, false))
            throw StateError(QStringLiteral("the disk is gone"));
        co_await inner_.reload();
    }

    std::optional<Completer<>> gate;
    bool refuseWrites = false;
    bool failNextReload = false;
    int reloads = 0;
    // Every read and write, in the order they reached the store.
    mutable QStringList log;

private:
    core::PreferencesStore& inner_;
};

} // namespace varnel::settings_app::testing
