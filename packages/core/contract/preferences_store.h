#pragma once
// The application's typed key-value preferences. Text, booleans, integers, reals and text lists are
// kept apart: a value written as one type never reads as another. A write or removal reports whether
// the store confirmed it, because callers must be able to tell a refused write from a stored one.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace varnel::core {

using PreferenceValue = std::variant<QString, bool, qint64, double, QStringList>;

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual std::optional<PreferenceValue> value(const QString& key) const = 0;
    // Every stored key, sorted.
    virtual QStringList allKeys() const = 0;
    // True when the store confirmed the write or the removal.
    virtual QCoro::Task<bool> setValue(QString key, PreferenceValue value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
    // Reads the store's backing again, dropping what this process has cached.
    virtual QCoro::Task<void> reload() = 0;

    bool containsKey(const QString& key) const { return value(key).has_value(); }
    std::optional<QString> getString(const QString& key) const { return typed<QString>(key); }
    std::optional<bool> getBool(const QString& key) const { return typed<bool>(key); }
    std::optional<qint64> getInt(const QString& key) const { return typed<qint64>(key); }
    std::optional<double> getReal(const QString& key) const { return typed<double>(key); }
    std::optional<QStringList> getStringList(const QString& key) const { return typed<QStringList>(key); }
    QCoro::Task<bool> setString(QString key, QString text) { return setValue(std::move(key), PreferenceValue(std::move(text))); }

private:
    template <class T>
    std::optional<T> typed(const QString& key) const
    {
        const auto stored = value(key);
        if (!stored || !std::holds_alternative<T>(*stored))
            return std::nullopt;
        return std::get<T>(*stored);
    }
};

} // namespace varnel::core
