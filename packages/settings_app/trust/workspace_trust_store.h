#pragma once
// The person's trust decisions per repository, kept in the preference store under the repository's
// key (the same records the app state's access checks read). A repository without a record is
// untrusted. Every write that the store does not confirm raises StateError, so a caller can tell a
// recorded decision from a lost one.

#include "base/enum_text.h"
#include "core/contract/preferences_store.h"
#include "core/domain/repository_key.h"
#include "core/domain/workspace_trust.h"
#include "workspace/repository/repository_resolver.h"

#include <QCoroTask>
#include <optional>

namespace varnel::settings_app {

// Why a decision is asked or recorded.
VARNEL_ENUM(TrustReason, created, cloned, opened, agentRun, settings)

class WorkspaceTrustStore {
public:
    // `preferences` must outlive the store.
    explicit WorkspaceTrustStore(core::PreferencesStore* preferences,
                                 workspace::RepositoryResolver resolver = workspace::RepositoryResolver())
        : preferences_(preferences), resolver_(std::move(resolver)) {}

    static QString keyOf(const core::RepositoryKey& repository);
    static QString reasonKeyOf(const core::RepositoryKey& repository);

    // The records of one repository as every reader of the trust decisions decodes them.
    static std::optional<core::WorkspaceTrust> recordedIn(const core::PreferencesStore& preferences,
                                                          const core::RepositoryKey& repository);
    static std::optional<TrustReason> reasonIn(const core::PreferencesStore& preferences, const core::RepositoryKey& repository);
    // The reason first, so a decision is never stored with another decision's reason; false when the
    // store refused either write.
    static QCoro::Task<bool> writeIn(core::PreferencesStore* preferences, core::RepositoryKey repository,
                                     core::WorkspaceTrust trust, std::optional<TrustReason> reason);

    core::RepositoryKey repositoryOf(const QString& path) const;
    // The decision recorded for the path's repository, or none.
    std::optional<core::WorkspaceTrust> recorded(const QString& path) const;
    std::optional<TrustReason> recordedReason(const QString& path) const;
    core::WorkspaceTrust trustOf(const core::RepositoryKey& repository) const;
    QCoro::Task<void> record(QString path, core::WorkspaceTrust trust, TrustReason reason);
    // The decision a person made while cloning, recorded with reason cloned.
    QCoro::Task<void> decide(QString path, core::WorkspaceTrust trust);
    // Trusted, reason created, when the path is the root of its repository; false and nothing
    // recorded otherwise.
    QCoro::Task<bool> trustCreated(QString path);

private:
    core::PreferencesStore* preferences_;
    workspace::RepositoryResolver resolver_;
};

} // namespace varnel::settings_app
