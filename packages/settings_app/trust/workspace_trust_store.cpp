#include "settings_app/trust/workspace_trust_store.h"

#include "base/failures.h"

#include <QDir>

namespace varnel::settings_app {

QString WorkspaceTrustStore::keyOf(const core::RepositoryKey& repository)
{
    return QStringLiteral("workspace_trust.") + repository.key;
}

QString WorkspaceTrustStore::reasonKeyOf(const core::RepositoryKey& repository)
{
    return QStringLiteral("workspace_trust_reason.") + repository.key;
}

core::RepositoryKey WorkspaceTrustStore::repositoryOf(const QString& path) const
{
    return resolver_.locate(path).key;
}

std::optional<core::WorkspaceTrust> WorkspaceTrustStore::recordedIn(const core::PreferencesStore& preferences,
                                                                    const core::RepositoryKey& repository)
{
    const std::optional<QString> stored = preferences.getString(keyOf(repository));
    if (stored == toString(core::WorkspaceTrust::trusted))
        return core::WorkspaceTrust::trusted;
    if (stored == toString(core::WorkspaceTrust::untrusted))
        return core::WorkspaceTrust::untrusted;
    return std::nullopt;
}

std::optional<TrustReason> WorkspaceTrustStore::reasonIn(const core::PreferencesStore& preferences, const core::RepositoryKey& repository)
{
    const std::optional<QString> stored = preferences.getString(reasonKeyOf(repository));
    for (TrustReason reason : {TrustReason::created, TrustReason::cloned, TrustReason::opened, TrustReason::agentRun,
                               TrustReason::settings})
        if (stored == toString(reason))
            return reason;
    return std::nullopt;
}

QCoro::Task<bool> WorkspaceTrustStore::writeIn(core::PreferencesStore* preferences, core::RepositoryKey repository,
                                               core::WorkspaceTrust trust, std::optional<TrustReason> reason)
{
    // Each write awaited as a statement of its own: GCC 12 never frees the frame of a task awaited
    // inside a short-circuit condition.
    if (reason) {
        const bool reasonStored = co_await preferences->setString(reasonKeyOf(repository), toString(*reason));
        if (!reasonStored)
            co_return false;
    }
    const bool stored = co_await preferences->setString(keyOf(repository), toString(trust));
    co_return stored;
}

std::optional<core::WorkspaceTrust> WorkspaceTrustStore::recorded(const QString& path) const
{
    return recordedIn(*preferences_, repositoryOf(path));
}

std::optional<TrustReason> WorkspaceTrustStore::recordedReason(const QString& path) const
{
    return reasonIn(*preferences_, repositoryOf(path));
}

core::WorkspaceTrust WorkspaceTrustStore::trustOf(const core::RepositoryKey& repository) const
{
    return recordedIn(*preferences_, repository).value_or(core::WorkspaceTrust::untrusted);
}

QCoro::Task<void> WorkspaceTrustStore::record(QString path, core::WorkspaceTrust trust, TrustReason reason)
{
    const bool stored = co_await writeIn(preferences_, repositoryOf(path), trust, reason);
    if (!stored)
        throw StateError(QStringLiteral("The workspace trust decision was not stored."));
}

QCoro::Task<void> WorkspaceTrustStore::decide(QString path, core::WorkspaceTrust trust)
{
    co_await record(std::move(path), trust, TrustReason::cloned);
}

QCoro::Task<bool> WorkspaceTrustStore::trustCreated(QString path)
{
    const workspace::LocatedRepository located = resolver_.locate(path);
    if (QDir::cleanPath(located.directory) != QDir::cleanPath(located.key.path))
        co_return false;
    co_await record(std::move(path), core::WorkspaceTrust::trusted, TrustReason::created);
    co_return true;
}

} // namespace varnel::settings_app
