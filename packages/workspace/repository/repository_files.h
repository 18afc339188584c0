#pragma once
// The file-system queries behind the repository resolver. None of them raises: a file-system error
// gives the answer named on each function, so the resolver always answers a key.

#include <QString>
#include <optional>

namespace varnel::workspace::repository {

// The parent folder; "/" is its own parent.
QString parentOf(const QString& path);
// The path absolute and normalised, every link of its existing part resolved and its missing
// trailing segments appended again; the absolute normalised path on an error.
QString realPathOf(const QString& path);
// Equal paths, or two names of the same file; false on an error.
bool isSamePath(const QString& a, const QString& b);
// A regular file (links followed) of at most `limit` bytes, decoded as UTF-8 with malformed
// sequences replaced; none when absent, larger, not regular or unreadable.
std::optional<QString> readBoundedText(const QString& path, qint64 limit);
// Whether the volume holding `path` compares names without regard to case, measured on the first
// level whose name has a case variant; undecided (and unmeasurable) counts as folding.
bool volumeFoldsCase(const QString& path);
// The real path of the git directory a ".git" file points at ("gitdir: …" on its first line).
std::optional<QString> gitdirPointer(const QString& gitFile);
// The main checkout of a linked worktree whose ".git" file is `gitFile`, when its pointers agree
// both ways (worktree to admin folder and back, admin folder to common directory).
std::optional<QString> mainCheckoutOf(const QString& gitFile);
// The git directory of a repository root: its ".git" folder, the target of its ".git" file, or the
// root itself for a bare repository.
std::optional<QString> gitDirectoryOf(const QString& root);

} // namespace varnel::workspace::repository
