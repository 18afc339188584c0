/*
 * Keeps preferences in a public hash that tests can fill and inspect directly. Two flags make
 * writes or removals answer false and leave the hash as it was.
 */
#pragma once
// Preferences held in memory for tests, with switches that make the store refuse writes or removals.

#include "core/contract/preferences_store.h"

#include <QHash>
#include <algorithm>

namespace varnel::core::testing {

class InMemoryPreferencesStore final : public PreferencesStore {
public:
    std::optional<PreferenceValue> value(const QString& key) const override
    {
        const auto it = values.constFind(key);
        return it == values.constEnd() ? std::nullopt : std::optional<PreferenceValue>(*it);
    }
    QStringList allKeys() const override
    {
        QStringList keys = values.keys();
        // QHash gives its keys in no fixed order; sorting makes the result repeatable.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    QCoro::Task<bool> setValue(QString key, PreferenceValue value) override
    {
        if (refuseWrites)
            co_return false;
        values.insert(key, std::move(value));
        co_return true;
    }
    QCoro::Task<bool> remove(QString key) override
    {
        if (refuseRemovals)
            co_return false;
        // Removing an absent key still answers true, since only the flag causes a refusal.
        values.remove(key);
        co_return true;
    }
    // The hash is the only copy, so there is nothing to read again.
    QCoro::Task<void> reload() override { co_return; }

    QHash<QString, PreferenceValue> values;
    bool refuseWrites = false;
    bool refuseRemovals = false;
};

} // namespace varnel::core::testing
