/*
 * Reads the number and kind out of a captured screen's file name, and builds the next free name
 * for a kind from the names already there.
 */
#include "store_screenshots_app/capture/screen_file_name.h"

#include <QRegularExpression>

namespace varnel::store_screenshots_app {

std::optional<ScreenFileName> ScreenFileName::tryParse(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)_(phone|tablet|landscape)_.+\\.png$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern accepts any number of digits, so a value too large for qint64 matches but fails
    // here and the name is rejected.
    bool ok = false;
    const qint64 number = match.captured(1).toLongLong(&ok);
    const auto kind = parseEnum<ScreenKind>(match.capturedView(2));
    if (!ok || !kind)
        return std::nullopt;
    return ScreenFileName{number, *kind};
}

// Names that do not parse or have another kind are ignored, and gaps are not filled: phone numbers
// 1 and 3 give "04_phone_store.png".
QString ScreenFileName::next(const QList<QString>& names, ScreenKind kind)
{
    qint64 highest = 0;
    for (const QString& name : names)
        if (const auto parsed = tryParse(name); parsed && parsed->kind == kind)
            highest = std::max(highest, parsed->number);
    return QStringLiteral("%1_%2_store.png").arg(highest + 1, 2, 10, QLatin1Char('0')).arg(screenKindFileWord(kind));
}

} // namespace varnel::store_screenshots_app
