#pragma once
// Text and hash helpers shared by the mockup value types, so that every record prints its fields the
// same way ("Name(field: value, ...)", absent values as null) and hashes optional fields alike.

#include "base/number_text.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <concepts>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

namespace varnel::vexa_core::mockup_detail {

// Declared up front so that each overload sees the others whatever the nesting (an optional list).
template <class T>
QString valueText(const std::optional<T>& value);
template <class A, class B>
QString valueText(const std::pair<A, B>& entry);
template <class T>
QString valueText(const QList<T>& items);

inline QString valueText(double value) { return varnel::realText(value); }
inline QString valueText(int value) { return QString::number(value); }
inline QString valueText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString valueText(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

template <class T>
    requires requires(const T& value) {
        { value.toString() } -> std::convertible_to<QString>;
    }
QString valueText(const T& value)
{
    return value.toString();
}

template <class E>
    requires std::is_enum_v<E>
QString valueText(E value)
{
    return toString(value);
}

template <class T>
QString valueText(const std::optional<T>& value)
{
    return value ? valueText(*value) : QStringLiteral("null");
}

template <class A, class B>
QString valueText(const std::pair<A, B>& entry)
{
    return valueText(entry.first) + QStringLiteral(": ") + valueText(entry.second);
}

template <class T>
QString valueText(const QList<T>& items)
{
    QStringList parts;
    for (const T& item : items)
        parts << valueText(item);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// "Name(first: text, second: text)".
inline QString recordText(const char* name, std::initializer_list<std::pair<const char*, QString>> fields)
{
    QStringList parts;
    for (const auto& [field, text] : fields)
        parts << QLatin1String(field) + QStringLiteral(": ") + text;
    return QLatin1String(name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Absent and present values hash apart even when the present value hashes to the seed.
template <class T>
size_t hashOptional(const std::optional<T>& value, size_t seed = 0)
{
    return value ? qHashMulti(seed, 1, *value) : ::qHash(0, seed);
}

} // namespace varnel::vexa_core::mockup_detail
