#pragma once
// What is on disk at one path: nothing, something that is not a regular file, or a regular file with
// the hash of its bytes. Recovery judges journal records by comparing these with the recorded hashes.

#include "core/domain/content_hash.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::workspace {

class PathState {
public:
    static PathState absent() { return PathState(Kind::absent, std::nullopt); }
    static PathState notRegular() { return PathState(Kind::notRegular, std::nullopt); }
    static PathState regular(core::ContentHash hash) { return PathState(Kind::regular, std::move(hash)); }

    bool isAbsent() const { return kind_ == Kind::absent; }
    bool isNotRegular() const { return kind_ == Kind::notRegular; }
    bool isRegular() const { return kind_ == Kind::regular; }
    // The content hash of a regular file; none otherwise.
    const std::optional<core::ContentHash>& hash() const { return hash_; }

    // "PathState.absent", "PathState.notRegular" or "PathState(sha256:<hex>)"
    QString toString() const;
    bool operator==(const PathState&) const = default;

private:
    enum class Kind { absent, notRegular, regular };
    PathState(Kind kind, std::optional<core::ContentHash> hash) : kind_(kind), hash_(std::move(hash)) {}
    Kind kind_;
    std::optional<core::ContentHash> hash_;
};

inline size_t qHash(const PathState& state, size_t seed = 0)
{
    return qHashMulti(seed, state.isAbsent(), state.isNotRegular(), state.hash() ? state.hash()->hex() : QString());
}
void PrintTo(const PathState& state, std::ostream* out);

// Looks at the entry without following a final symbolic link (a link is `notRegular`). With `exact`,
// a path that exists only under another spelling below `exactFrom` counts as absent: on a volume that
// folds case, a.txt would otherwise be found through A.txt.
QCoro::Task<PathState> probePathState(QString absolutePath, bool exact = false, QString exactFrom = {});

// True when every segment of `absolutePath` below `from` is listed in its folder under exactly that
// spelling (code unit for code unit).
bool exactSpellingExists(const QString& absolutePath, const QString& from);

} // namespace varnel::workspace
