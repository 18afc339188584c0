#pragma once
// What a reviewer saw at one path, so that a later apply can tell whether the path changed since.

#include <QHash>
#include <QString>
#include <optional>

namespace varnel::core {

struct PathObservation {
    // "sha256:<hex>" of the regular file at the path; none when no regular file is there.
    std::optional<QString> contentHash;
    // False when something other than a regular file is there; true for a regular file or nothing.
    bool isRegularFile = true;
    // The last record of the path's version chain; none when the path has no history.
    std::optional<QString> lastSnapshotId;

    bool operator==(const PathObservation&) const = default;
    // "PathObservation(<hash>|부재|정규 파일 아님, last=<id>|없음)"
    QString toString() const;
};

size_t qHash(const PathObservation& observation, size_t seed = 0);
void PrintTo(const PathObservation& observation, std::ostream* out);

} // namespace varnel::core
