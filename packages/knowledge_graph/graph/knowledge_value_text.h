#pragma once
// The text of an optional member in the values' toString forms: "null" when absent.

#include <QString>
#include <optional>
#include <type_traits>

namespace varnel::knowledge_graph::detail {

template <class T>
QString optionalValueText(const std::optional<T>& value)
{
    if (!value)
        return QStringLiteral("null");
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return QString::number(*value);
}

} // namespace varnel::knowledge_graph::detail
