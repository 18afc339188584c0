#pragma once
// Trust is decided per repository, not per folder: any folder (a sub-folder, a linked worktree of
// an agent) is turned into the key of the repository it belongs to, and a repository's remote URL is
// read from its configuration for display beside its trust record.
//
// Every walk is bounded by 128 levels and every file read by a byte limit, so a hostile or broken
// layout cannot make a call unbounded. Synchronous, with blocking file-system queries; no state is
// kept between calls, so one instance serves everybody.

#include "core/contract/environment_map.h"
#include "core/domain/repository_key.h"

#include <QString>
#include <optional>

namespace varnel::workspace {

struct LocatedRepository {
    // The real path of the folder asked about (missing trailing segments kept as given).
    QString directory;
    core::RepositoryKey key;
    bool operator==(const LocatedRepository&) const = default;
};

class RepositoryResolver {
public:
    static constexpr int kMaxLevels = 128;
    static constexpr qint64 kPointerReadLimit = 4096;
    static constexpr qint64 kConfigReadLimit = 262144;

    // Reads the home boundary from this process's environment at each call.
    RepositoryResolver() = default;
    // Reads it from `environment` instead ("HOME", else "USERPROFILE").
    explicit RepositoryResolver(core::EnvironmentMap environment) : environment_(std::move(environment)) {}

    // Never looks at the home folder or above it when the walk starts below it; a folder outside
    // every repository is its own repository. Raises InvalidArgumentError for a blank `directory`,
    // and nothing else.
    LocatedRepository locate(const QString& directory) const;
    // The display form of the repository's remote URL ("origin" first), or none.
    std::optional<QString> remoteUrlOf(const core::RepositoryKey& key) const;

private:
    std::optional<QString> homeBoundary() const;

    std::optional<core::EnvironmentMap> environment_;
};

} // namespace varnel::workspace
