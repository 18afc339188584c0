#pragma once
// The application's preferences: one JSON document under the user's configuration folder, written
// atomically (temporary file, flush, rename) on every change, so a crash leaves the old or the new
// document and never half of one. Each value keeps its type beside it.

#include "core/contract/preferences_store.h"

#include <QHash>

namespace varnel::core {

class JsonFilePreferencesStore final : public PreferencesStore {
public:
    // <XDG config>/varnel/preferences.json
    static QString defaultPath();

    // Reads the document now; a missing file is an empty store, an unreadable one is set aside as
    // "<path>.unreadable" and the store starts empty.
    explicit JsonFilePreferencesStore(QString path = defaultPath());

    std::optional<PreferenceValue> value(const QString& key) const override;
    QStringList allKeys() const override;
    QCoro::Task<bool> setValue(QString key, PreferenceValue value) override;
    QCoro::Task<bool> remove(QString key) override;
    QCoro::Task<void> reload() override;

private:
    void load();
    bool save(const QHash<QString, PreferenceValue>& values) const;

    QString path_;
    QHash<QString, PreferenceValue> values_;
};

} // namespace varnel::core
