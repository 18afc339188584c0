#pragma once
// The person's trust decisions per repository as the app state's access checks read them, over the
// settings' records of them. A repository without a record is untrusted.
#include "core/contract/preferences_store.h"
#include "core/domain/repository_key.h"
#include "core/domain/workspace_trust.h"
#include "settings_app/trust/workspace_trust_store.h"

#include <QCoroTask>
#include <optional>

namespace varnel::app {

// The settings' records, read by repository key; the workbench's folder admission writes the same.
using TrustReason = settings_app::TrustReason;

class WorkspaceTrustStore {
public:
    // `preferences` must outlive the store.
    explicit WorkspaceTrustStore(core::PreferencesStore* preferences) : preferences_(preferences) {}

    static inline const QString recordFailure = QStringLiteral("저장소 신뢰 설정을 저장하지 못했습니다.");

    static QString keyOf(const core::RepositoryKey& repository);
    // The stored decision, or none without a record.
    std::optional<core::WorkspaceTrust> recorded(const core::RepositoryKey& repository) const;
    QCoro::Task<core::WorkspaceTrust> trustOf(core::RepositoryKey repository) const;
    // False when the store refused the write.
    QCoro::Task<bool> record(core::RepositoryKey repository, core::WorkspaceTrust trust, std::optional<TrustReason> reason = std::nullopt);
    // Why the decision was last recorded, when that was said.
    std::optional<TrustReason> reasonOf(const core::RepositoryKey& repository) const;

private:
    core::PreferencesStore* preferences_;
};

} // namespace varnel::app
