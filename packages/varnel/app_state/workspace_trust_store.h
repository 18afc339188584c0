#pragma once
// The person's trust decisions per repository, kept in the preference store. A repository without a
// record is untrusted.
#include "core/contract/preferences_store.h"
#include "core/domain/repository_key.h"
#include "core/domain/workspace_trust.h"

#include <QCoroTask>
#include <optional>

namespace varnel::app {

VARNEL_ENUM(TrustReason, opened, agentStart)

class WorkspaceTrustStore {
public:
    // `preferences` must outlive the store.
    explicit WorkspaceTrustStore(core::PreferencesStore* preferences) : preferences_(preferences) {}

    static QString keyOf(const core::RepositoryKey& repository);
    // The stored decision, or none without a record.
    std::optional<core::WorkspaceTrust> recorded(const core::RepositoryKey& repository) const;
    QCoro::Task<core::WorkspaceTrust> trustOf(core::RepositoryKey repository) const;
    // False when the store refused the write.
    QCoro::Task<bool> record(core::RepositoryKey repository, core::WorkspaceTrust trust);

private:
    core::PreferencesStore* preferences_;
};

} // namespace varnel::app
