#include "varnel/app_state/workspace_trust_store.h"

namespace varnel::app {

QString WorkspaceTrustStore::keyOf(const core::RepositoryKey& repository)
{
    return QStringLiteral("workspace_trust.") + repository.key;
}

std::optional<core::WorkspaceTrust> WorkspaceTrustStore::recorded(const core::RepositoryKey& repository) const
{
    const std::optional<QString> stored = preferences_->getString(keyOf(repository));
    if (stored == toString(core::WorkspaceTrust::trusted))
        return core::WorkspaceTrust::trusted;
    if (stored == toString(core::WorkspaceTrust::untrusted))
        return core::WorkspaceTrust::untrusted;
    return std::nullopt;
}

QCoro::Task<core::WorkspaceTrust> WorkspaceTrustStore::trustOf(core::RepositoryKey repository) const
{
    co_return recorded(repository).value_or(core::WorkspaceTrust::untrusted);
}

QCoro::Task<bool> WorkspaceTrustStore::record(core::RepositoryKey repository, core::WorkspaceTrust trust, std::optional<TrustReason> reason)
{
    if (reason && !co_await preferences_->setString(keyOf(repository) + QStringLiteral(".reason"), toString(*reason)))
        co_return false;
    const bool stored = co_await preferences_->setString(keyOf(repository), toString(trust));
    co_return stored;
}

std::optional<TrustReason> WorkspaceTrustStore::reasonOf(const core::RepositoryKey& repository) const
{
    const std::optional<QString> stored = preferences_->getString(keyOf(repository) + QStringLiteral(".reason"));
    for (const TrustReason reason : {TrustReason::created, TrustReason::cloned, TrustReason::opened, TrustReason::agentRun, TrustReason::settings})
        if (stored == toString(reason))
            return reason;
    return std::nullopt;
}

} // namespace varnel::app
