/*
 * Gives each level its Korean label and sorts the level words found in log messages into the five
 * levels.
 */
#include "projects_app/operational_logs/operational_log_level.h"

namespace varnel::projects_app {

QString label(OperationalLogLevel level)
{
    switch (level) {
    case OperationalLogLevel::error:
        return QStringLiteral("오류");
    case OperationalLogLevel::warning:
        return QStringLiteral("경고");
    case OperationalLogLevel::info:
        return QStringLiteral("정보");
    case OperationalLogLevel::debug:
        return QStringLiteral("디버그");
    case OperationalLogLevel::unknown:
        break;
    }
    return QStringLiteral("분류 없음");
}

// Lowercasing first makes "WARN" and "Warn" both `warning`. The whole word must match, with no
// trimming, so " error" is `unknown`.
OperationalLogLevel parseOperationalLogLevel(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == u"error" || lower == u"fatal" || lower == u"critical")
        return OperationalLogLevel::error;
    if (lower == u"warn" || lower == u"warning")
        return OperationalLogLevel::warning;
    if (lower == u"info" || lower == u"information")
        return OperationalLogLevel::info;
    if (lower == u"debug" || lower == u"trace")
        return OperationalLogLevel::debug;
    // Unrecognised or empty text is no failure, so one odd level word does not cost the event.
    return OperationalLogLevel::unknown;
}

} // namespace varnel::projects_app
