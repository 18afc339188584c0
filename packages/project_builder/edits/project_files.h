#pragma once
// How the workspace chat finds and reads a project file by its project-relative path, the same way
// for proposing and for applying: never through a symbolic link and never outside the real root.

#include <QString>

namespace varnel::project_builder::detail {

// The real path of the file at `relative` under the real root `root`. WorkspaceEditFailure for an
// absolute path, a ".." segment or a real path outside the root (refusals::outsideProject) and for a
// symbolic link at any level (refusals::linkedFile); FileSystemError when the file cannot be resolved.
QString projectFile(const QString& root, const QString& relative);

// The file's text; FileSystemError when it cannot be read, FormatError when it is not UTF-8.
QString readUtf8(const QString& path);

} // namespace varnel::project_builder::detail
