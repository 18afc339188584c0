/*
 * Scans git configuration text line by line, remembering which remote section it is in and
 * collecting one URL per remote. The choice between remotes waits until the whole text is read,
 * because "origin" may come after others. The list keeps the order of first appearance, which
 * decides the fallback.
 */
#include "workspace/repository/git_config_remote.h"

#include <QList>
#include <QRegularExpression>
#include <utility>

namespace varnel::workspace {

namespace {

QString unquoted(const QString& value)
{
    const QString trimmed = value.trimmed();
    // The size test stops a lone quote, which both starts and ends the text, from counting as a
    // pair.
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

} // namespace

std::optional<QString> remoteUrlFromGitConfig(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression header(QStringLiteral("^\\[\\s*([A-Za-z0-9.-]+)(?:\\s+\"([^\"]*)\")?\\s*\\]"));
    static const QRegularExpression urlLine(QStringLiteral("^url\\s*=\\s*(.*)$"), QRegularExpression::CaseInsensitiveOption);

    QList<std::pair<QString, QString>> urls;
    std::optional<QString> remote;
    for (const QString& rawLine : text.split(lineEnd)) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (const auto section = header.match(line); section.hasMatch()) {
            const bool isRemote = section.captured(1).toLower() == QLatin1String("remote") && section.hasCaptured(2);
            // A header of another kind clears the current remote, so a "url" under [submodule "x"]
            // is not taken for a remote's. Only the section name ignores case; the quoted name is
            // kept as written.
            remote = isRemote ? std::optional<QString>(section.captured(2)) : std::nullopt;
            continue;
        }
        if (!remote)
            continue;
        const auto url = urlLine.match(line);
        const bool known = std::any_of(urls.begin(), urls.end(), [&](const auto& entry) { return entry.first == *remote; });
        if (url.hasMatch() && !known)
            urls.append({*remote, unquoted(url.captured(1))});
    }
    if (urls.isEmpty())
        return std::nullopt;
    for (const auto& [name, url] : urls)
        if (name == QLatin1String("origin"))
            return url;
    return urls.first().second;
}

} // namespace varnel::workspace
