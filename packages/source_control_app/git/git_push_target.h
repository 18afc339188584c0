#pragma once
// Where a push of the current branch goes: the remote, the upstream ref (always under refs/heads/)
// and the remote's push URLs (never empty). `githubHost` is the host that `githubUri` recognises; it
// is a setting of the application, kept here so the target answers on its own.

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <ostream>

namespace varnel::source_control_app {

struct GitPushTarget {
    static inline const QString defaultGithubHost = QStringLiteral("github.com");

    QString remote;
    QString merge;
    QList<QString> urls;
    QString githubHost = defaultGithubHost;

    // "origin/main"
    QString label() const;
    // Same remote, upstream ref and URL list; a push acted on under one target is refused under another.
    bool sameAs(const std::optional<GitPushTarget>& other) const;
    // The repository's https web page when its one push URL is on the GitHub host, else none.
    std::optional<QUrl> githubUri() const;

    bool operator==(const GitPushTarget&) const = default;
    // "GitPushTarget(remote: origin, merge: refs/heads/main, urls: [u1, u2])"
    QString toString() const;
};

size_t qHash(const GitPushTarget& target, size_t seed = 0);
void PrintTo(const GitPushTarget& target, std::ostream* out);

} // namespace varnel::source_control_app
