/*
 * Filters strings before display: a URL loses unsafe characters, then outer blanks, then
 * credentials, and is cut last, while a path keeps its length.
 */
#include "workspace/repository/repository_display.h"

#include <QRegularExpression>

namespace varnel::workspace {

namespace {

constexpr qsizetype kMaxUrlUnits = 300;

bool isUnsafe(QChar c)
{
    const char16_t u = c.unicode();
    return u <= 0x1f || u == 0x7f || u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e)
        || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

QString displayRemoteUrl(const QString& url)
{
    QString text;
    text.reserve(url.size());
    for (const QChar c : url)
        if (!isUnsafe(c))
            text.append(c);
    text = text.trimmed();
    static const QRegularExpression credentials(QStringLiteral("^(https?://)[^/@]*@"), QRegularExpression::CaseInsensitiveOption);
    if (const auto match = credentials.match(text); match.hasMatch())
        text.replace(0, match.capturedLength(0), match.captured(1));
    if (text.size() > kMaxUrlUnits)
        text = text.left(kMaxUrlUnits) + QStringLiteral("…");
    return text;
}

QString displayRepositoryPath(const QString& path)
{
    QString text = path;
    for (QChar& c : text)
        if (isUnsafe(c))
            c = QChar::ReplacementCharacter;
    return text;
}

} // namespace varnel::workspace
