#pragma once
// The pieces the agent-team file's readers share: an object check and stored enumeration names, both
// failing with FormatError naming the place read.

#include "base/enum_text.h"
#include "base/failures.h"
#include "base/json.h"

#include <QString>
#include <string_view>

namespace varnel::agent_team_app::detail {

void requireJsonObject(const Json& value, const QString& where);

// The value named by the string under `key`; a missing, non-string or unknown name fails.
template <class E>
E jsonEnumField(const Json& object, std::string_view key, const QString& where)
{
    const QString name = jsonField<QString>(object, key, where);
    const std::optional<E> value = parseEnum<E>(name);
    if (!value)
        throw FormatError::at(where, QStringLiteral("필드 `%1` 의 값을 알 수 없다: %2")
                                         .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), name));
    return *value;
}

// A stored integer that must fit an int.
int intFieldValue(qint64 value, std::string_view key, const QString& where);

QString boolText(bool value);

} // namespace varnel::agent_team_app::detail
