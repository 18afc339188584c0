/*
 * An insertion-ordered map kept as a flat list and searched linearly. set is the only way in for
 * entries and keeps names unique, which value and operator== rely on. Names match exactly,
 * including case.
 */
#include "core/contract/environment_map.h"

#include <ostream>

namespace varnel::core {

EnvironmentMap::EnvironmentMap(std::initializer_list<Entry> entries)
{
    // Going through set folds duplicates: {A:1, B:2, A:3} ends as {A:3, B:2}.
    for (const Entry& entry : entries)
        set(entry.first, entry.second);
}

void EnvironmentMap::set(const QString& name, const QString& value)
{
    for (Entry& entry : entries_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    entries_.append({name, value});
}

void EnvironmentMap::remove(const QString& name)
{
    entries_.removeIf([&](const Entry& entry) { return entry.first == name; });
}

std::optional<QString> EnvironmentMap::value(const QString& name) const
{
    for (const Entry& entry : entries_)
        if (entry.first == name)
            return entry.second;
    return std::nullopt;
}

bool EnvironmentMap::contains(const QString& name) const { return value(name).has_value(); }

bool EnvironmentMap::operator==(const EnvironmentMap& other) const
{
    // With equal sizes and unique names, finding each of our entries in other is enough; other
    // cannot hold an extra one.
    if (size() != other.size())
        return false;
    // A name that other lacks gives nullopt, which differs even from an empty value.
    for (const Entry& entry : entries_)
        if (other.value(entry.first) != entry.second)
            return false;
    return true;
}

QString EnvironmentMap::toString() const
{
    QStringList parts;
    for (const Entry& entry : entries_)
        parts.append(entry.first + QStringLiteral(": ") + entry.second);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

size_t qHash(const EnvironmentMap& environment, size_t seed)
{
    // Order-free, to agree with operator==.
    size_t sum = 0;
    // Each pair is hashed with the fixed seed 0 and added, so {A:1, B:2} and {B:2, A:1} reach the
    // same sum. The caller's seed enters only in the final mix.
    for (const auto& entry : environment)
        sum += qHashMulti(0, entry.first, entry.second);
    return qHashMulti(seed, sum, environment.size());
}

void PrintTo(const EnvironmentMap& environment, std::ostream* out) { *out << environment.toString().toStdString(); }

} // namespace varnel::core
