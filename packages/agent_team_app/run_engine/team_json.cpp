/*
 * Guards for reading stored JSON: a value of the wrong shape or size becomes a FormatError that
 * names the place it was read from.
 */
#include "agent_team_app/run_engine/team_json.h"

#include <limits>

namespace varnel::agent_team_app::detail {

void requireJsonObject(const Json& value, const QString& where)
{
    if (!value.is_object())
        throw FormatError::at(where, QStringLiteral("객체가 아니다: %1").arg(jsonTypeName(value)));
}

int intFieldValue(qint64 value, std::string_view key, const QString& where)
{
    // Compared while still 64 bits wide, because the cast below would silently change a number
    // that does not fit: 2147483647 passes, 2147483648 is refused.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw FormatError::at(where, QStringLiteral("필드 `%1` 의 값이 범위를 벗어난다: %2")
                                         .arg(QString::fromUtf8(key.data(), qsizetype(key.size())))
                                         .arg(value));
    return int(value);
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace varnel::agent_team_app::detail
