/*
 * Writes the folders of a restricted run as one TOML inline table, with tomlString quoting each
 * path as a key.
 */
#include "core/domain/restricted_agent_flags.h"

namespace varnel::core {

QString RestrictedAgentFlags::codexProjects(const QList<QString>& paths)
{
    QList<QString> seen;
    QStringList pieces;
    for (const QString& path : paths) {
        // TOML refuses a key defined twice, so repeats must go. The comparison is exact: "/r" and
        // "/r/" both stay.
        if (seen.contains(path))
            continue;
        seen.append(path);
        pieces.append(tomlString(path) + QStringLiteral("={trust_level=\"untrusted\"}"));
    }
    return QStringLiteral("projects={") + pieces.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString RestrictedAgentFlags::tomlString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        // Surrogate halves are never below 32 or equal to 127, so a pair passes through unchanged.
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\b': out += QStringLiteral("\\b"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\f': out += QStringLiteral("\\f"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default:
            if (c.unicode() < 32 || c.unicode() == 127)
                out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper();
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

} // namespace varnel::core
