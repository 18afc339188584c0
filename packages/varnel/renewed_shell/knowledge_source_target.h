#pragma once
// Where a knowledge document's source reference points, if it stays inside the project. The target
// counts as inside only when it lies inside the root with symbolic links resolved on both sides, so
// a link inside the project cannot hand the editor a file outside the workspace; a target that does
// not exist yet is judged by its nearest existing parent.

#include <QString>
#include <optional>

namespace varnel::app {

// The normalised target, or none when it is not inside `root`.
std::optional<QString> knowledgeSourceTarget(const QString& root, const QString& relativePath);

} // namespace varnel::app
