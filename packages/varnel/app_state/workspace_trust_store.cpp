/*
 * Forwards to the settings' static trust functions with the held preferences store and keeps no
 * decision of its own, so the key format and the record's layout are settled there alone.
 */
#include "varnel/app_state/workspace_trust_store.h"

namespace varnel::app {

QString WorkspaceTrustStore::keyOf(const core::RepositoryKey& repository)
{
    return settings_app::WorkspaceTrustStore::keyOf(repository);
}

std::optional<core::WorkspaceTrust> WorkspaceTrustStore::recorded(const core::RepositoryKey& repository) const
{
    return settings_app::WorkspaceTrustStore::recordedIn(*preferences_, repository);
}

QCoro::Task<core::WorkspaceTrust> WorkspaceTrustStore::trustOf(core::RepositoryKey repository) const
{
    // Here a missing record becomes `untrusted`; recorded() keeps the two apart for callers that
    // must tell a refusal from a question not yet answered.
    co_return recorded(repository).value_or(core::WorkspaceTrust::untrusted);
}

QCoro::Task<bool> WorkspaceTrustStore::record(core::RepositoryKey repository, core::WorkspaceTrust trust, std::optional<TrustReason> reason)
{
    const bool stored = co_await settings_app::WorkspaceTrustStore::writeIn(preferences_, std::move(repository), trust, reason);
    co_return stored;
}

std::optional<TrustReason> WorkspaceTrustStore::reasonOf(const core::RepositoryKey& repository) const
{
    return settings_app::WorkspaceTrustStore::reasonIn(*preferences_, repository);
}

} // namespace varnel::app
