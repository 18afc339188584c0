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

std::optional<core::WorkspaceTrust> WorkspaceTrustStore::recorded(const QString& path) const
{
    const std::optional<QString> stored = preferences_->getString(keyOf(repositoryOf(path)));
    if (stored == toString(core::WorkspaceTrust::trusted))
        return core::WorkspaceTrust::trusted;
    if (stored == toString(core::WorkspaceTrust::untrusted))
        return core::WorkspaceTrust::untrusted;
    return std::nullopt;
}

std::optional<TrustReason> WorkspaceTrustStore::recordedReason(const QString& path) const
{
    const std::optional<QString> stored = preferences_->getString(reasonKeyOf(repositoryOf(path)));
    for (TrustReason reason : {TrustReason::created, TrustReason::cloned, TrustReason::opened, TrustReason::agentRun,
                               TrustReason::settings})
        if (stored == toString(reason))
            return reason;
    return std::nullopt;
}

core::WorkspaceTrust WorkspaceTrustStore::trustOf(const core::RepositoryKey& repository) const
{
    const std::optional<QString> stored = preferences_->getString(keyOf(repository));
    return stored == toString(core::WorkspaceTrust::trusted) ? core::WorkspaceTrust::trusted
                                                             : core::WorkspaceTrust::untrusted;
}

QCoro::Task<void> WorkspaceTrustStore::record(QString path, core::WorkspaceTrust trust, TrustReason reason)
{
    const core::RepositoryKey repository = repositoryOf(path);
    core::PreferencesStore* preferences = preferences_;
    const bool reasonStored = co_await preferences->setString(reasonKeyOf(repository), toString(reason));
    const bool stored = reasonStored && co_await preferences->setString(keyOf(repository), toString(trust));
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
