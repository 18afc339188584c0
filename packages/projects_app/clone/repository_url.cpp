/*
 * Accepts an address for cloning exactly when a folder name can be taken from it, so that the
 * check and the suggested name cannot disagree. Both address forms are reduced to a path, whose
 * last segment gives the name.
 */
#include "projects_app/clone/repository_url.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace varnel::projects_app {

std::optional<QString> repositoryNameOf(const QString& address)
{
    const QString text = address.trimmed();
    static const QRegularExpression blank(QStringLiteral("\\s"));
    if (text.isEmpty() || text.contains(blank))
        return std::nullopt;
    static const QRegularExpression scpLike(QStringLiteral("^[A-Za-z0-9._-]+@[A-Za-z0-9.-]+:\\S+$"));
    QString path;
    // Text that is not scp-like is also read as a URL; a bare path such as "/srv/app" is then
    // refused for having no host.
    if (text.contains(u"://") || !scpLike.match(text).hasMatch()) {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            return std::nullopt;
        // Only the transports that authenticate the far end; a local path or file address is not a
        // repository to clone from here.
        if (url.scheme() != u"https" && url.scheme() != u"ssh")
            return std::nullopt;
        path = url.path();
    } else {
        path = text.mid(text.indexOf(u':') + 1);
    }
    // Skipping empty parts lets "/team/app.git/" still give "app".
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    QString name = segments.last();
    if (name.endsWith(u".git"))
        name.chop(4);
    // A segment of just ".git" is empty by now, and "." or ".." would name an existing folder
    // instead of a new one.
    if (name.isEmpty() || name == u"." || name == u"..")
        return std::nullopt;
    return name;
}

bool isCloneableRepositoryUrl(const QString& address)
{
    return repositoryNameOf(address).has_value();
}

} // namespace varnel::projects_app
