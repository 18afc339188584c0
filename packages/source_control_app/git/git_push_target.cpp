/*
 * Derives a label, a comparison and a GitHub page from a push destination. The page is found by
 * bringing the push URL into one form, checking its parts and building a new URL from host and
 * path.
 */
#include "source_control_app/git/git_push_target.h"

#include <QHash>
#include <QRegularExpression>

namespace varnel::source_control_app {

// Skips the 11 characters of "refs/heads/", so "refs/heads/feature/x" on origin gives
// "origin/feature/x".
QString GitPushTarget::label() const { return remote + QLatin1Char('/') + merge.mid(11); }

bool GitPushTarget::sameAs(const std::optional<GitPushTarget>& other) const
{
    if (!other)
        return false;
    const QChar lineFeed(u'\n');
    // Unlike operator==, this leaves out githubHost; the order of the URLs still counts.
    return remote == other->remote && merge == other->merge && urls.join(lineFeed) == other->urls.join(lineFeed);
}

namespace {

// "git@host:owner/repo.git": the scp-like address git takes for ssh, read as the https page.
std::optional<QString> githubShortFormAsHttps(const QString& url, const QString& host)
{
    static const QRegularExpression shortForm(QStringLiteral(R"(^git@([^:]+):(\S+)$)"));
    const QRegularExpressionMatch match = shortForm.match(url);
    // Only the captured host is lowered here, so the caller must pass host in lower case.
    if (!match.hasMatch() || match.captured(1).toLower() != host)
        return std::nullopt;
    return QStringLiteral("https://") + host + QLatin1Char('/') + match.captured(2);
}

} // namespace

std::optional<QUrl> GitPushTarget::githubUri() const
{
    if (urls.size() != 1)
        return std::nullopt;
    const QString host = githubHost.toLower();
    const QString address = githubShortFormAsHttps(urls.first(), host).value_or(urls.first());
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().toLower() != host || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("ssh"))
        return std::nullopt;
    QString path = url.path(QUrl::FullyEncoded);
    if (path.endsWith(QLatin1String(".git")))
        path.chop(4);
    // Exactly two segments may remain: "/owner/repo" matches, while "/owner", a trailing slash or
    // a percent escape does not.
    static const QRegularExpression ownerAndRepository(QStringLiteral(R"(^/[A-Za-z0-9_.\-]+/[A-Za-z0-9_.\-]+$)"));
    if (!ownerAndRepository.match(path).hasMatch())
        return std::nullopt;
    // Built anew, so a user name or port in the push URL is dropped and an ssh address also yields
    // https.
    return QUrl(QStringLiteral("https://") + host + path);
}

QString GitPushTarget::toString() const
{
    // One arg call fills all three places, so a "%2" inside a value is not replaced in turn.
    return QStringLiteral("GitPushTarget(remote: %1, merge: %2, urls: [%3])")
        .arg(remote, merge, urls.join(QLatin1String(", ")));
}

size_t qHash(const GitPushTarget& target, size_t seed)
{
    // Covers the same four fields as operator==, so equal targets hash alike.
    return qHashMulti(seed, target.remote, target.merge, target.urls, target.githubHost);
}

void PrintTo(const GitPushTarget& target, std::ostream* out) { *out << target.toString().toStdString(); }

} // namespace varnel::source_control_app
