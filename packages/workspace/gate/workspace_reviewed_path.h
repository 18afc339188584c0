#pragma once
// One path of a review as the gate saw it: where it resolved to, the file's bytes at that moment and
// the observation a reviewed apply compares against.

#include "core/contract/path_observation.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace varnel::workspace {

struct WorkspaceReviewedPath {
    // As the operation named it.
    QString requestedPath;
    QString relativePath;
    // The real absolute path.
    QString absolutePath;
    // The file's bytes at review time; none when the path was absent.
    std::optional<QByteArray> content;
    core::PathObservation observation;

    bool operator==(const WorkspaceReviewedPath&) const = default;
};

} // namespace varnel::workspace
